// Objects with bounds: figures hold shapes and paths hold figures, in order,
// each as a list in the model's field "Parts"; the list is copied wherever
// its holder is.  The stand-in's own shape, Zorvik.Standin.BoxShape, is a
// rectangle: the one shape the stand-in gives bounds of its own.  The
// bounds of a holder are those of its parts together (empty: all zero);
// transforming it transforms each part, a box becoming the bounds of its
// transformed corners.  Their areas are those of their boxes.
#ifndef ZORVIK_STANDIN_RUNTIME_BOUNDED_PARTS_H
#define ZORVIK_STANDIN_RUNTIME_BOUNDED_PARTS_H

#include <memory>
#include <vector>

#include "standin/runtime/drawing_classes.h"
#include "standin/runtime/model_object.h"
#include "standin_managed_classes.h"

namespace zstandin {

// clang-format off
inline constexpr ManagedClass kObjectWithBoundsClass = kManaged_239D4F89;
inline constexpr ManagedClass kShapeClass = kManaged_6AE2979B;
inline constexpr ManagedClass kFigureClass = kManaged_977073E9;
inline constexpr ManagedClass kGraphicsPathClass = kManaged_05FC72F6;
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
    // Copied as a value, it compares as one: equal parts in the same order.
    bool equals(const ManagedObject &other) const override;
    int32_t hash_code() const override;

    std::vector<std::shared_ptr<ManagedObject>> parts;
};

// The parts of a holder (made empty when it has none yet).
std::vector<std::shared_ptr<ManagedObject>> &parts_of(ModelObject &holder);
RectangleF bounds_of(const ManagedObject &object);
// The area a shape or holder covers: a box its rectangle, a holder its
// parts' areas by the even-odd rule (where two overlap, neither covers);
// the stand-in knows no other shape's outline, so one covers nothing.
RectSet covered_area(const ManagedObject &object);
void transform_object(ManagedObject &object, const Affine &matrix);

} // namespace zstandin

#endif
