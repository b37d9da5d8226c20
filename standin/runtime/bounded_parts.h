// Objects with bounds: figures hold shapes and paths hold figures, in order,
// each as a list in the model's field "Parts"; the list is copied wherever
// its holder is.  The stand-in's own shape, Zorvik.Standin.BoxShape, is a
// rectangle: the only shape with bounds until the shapes are built.  The
// bounds of a holder are those of its parts together (empty: all zero);
// transforming it transforms each part, a box becoming the bounds of its
// transformed corners.
#ifndef ZORVIK_STANDIN_RUNTIME_BOUNDED_PARTS_H
#define ZORVIK_STANDIN_RUNTIME_BOUNDED_PARTS_H

#include <memory>
#include <vector>

#include "standin/runtime/drawing_classes.h"
#include "standin/runtime/model_object.h"

namespace zstandin {

// clang-format off
inline constexpr ManagedClass kObjectWithBoundsClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ObjectWi_239D4F89", "Zorvik.Imaging.ObjectWithBounds"};
inline constexpr ManagedClass kShapeClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Shape_6AE2979B", "Zorvik.Imaging.Shape", &kObjectWithBoundsClass};
inline constexpr ManagedClass kFigureClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Figure_977073E9", "Zorvik.Imaging.Figure", &kObjectWithBoundsClass};
inline constexpr ManagedClass kGraphicsPathClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Graphics_05FC72F6", "Zorvik.Imaging.GraphicsPath", &kObjectWithBoundsClass};
inline constexpr ManagedClass kBoxShapeClass{"", "Zorvik.Standin.BoxShape", &kShapeClass};
// clang-format on

class BoxShape : public ManagedObject {
  public:
    explicit BoxShape(const RectangleF &box) : box(box) {}

    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kBoxShapeClass); }

    RectangleF box;
};

class PartList : public ManagedObject {
  public:
    std::shared_ptr<RuntimeType> runtime_type() const override {
        return runtime_type_named("Zorvik.Standin.PartList");
    }
    std::shared_ptr<ManagedObject> boxed_copy() const override { return std::make_shared<PartList>(*this); }

    std::vector<std::shared_ptr<ManagedObject>> parts;
};

// The parts of a holder (made empty when it has none yet).
std::vector<std::shared_ptr<ManagedObject>> &parts_of(ModelObject &holder);
RectangleF bounds_of(const ManagedObject &object);
void transform_object(ManagedObject &object, const Affine &matrix);

} // namespace zstandin

#endif
