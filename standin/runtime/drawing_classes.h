// The managed wrapper classes of the root drawing model that have behaviour
// of their own, with the managed types of their objects:
//
//     Matrix    Graphics    Region    TransparencySupporter <- Pen
//     DisposableObject <- Brush <- Brushes.SolidBrush
//
// Graphics, Pen and SolidBrush objects are the generated model's, their state
// its fields (runtime/drawing_entries.h); matrices and regions are the
// objects below.
#ifndef ZORVIK_STANDIN_RUNTIME_DRAWING_CLASSES_H
#define ZORVIK_STANDIN_RUNTIME_DRAWING_CLASSES_H

#include <cstdint>
#include <memory>

#include "standin/runtime/affine.h"
#include "standin/runtime/disposable_object.h"
#include "standin/runtime/image_classes.h"
#include "standin/runtime/rect_set.h"
#include "standin_managed_classes.h"

namespace zstandin {

// clang-format off
inline constexpr ManagedClass kMatrixClass = kManaged_A642C68D;
inline constexpr ManagedClass kGraphicsClass = kManaged_20782F27;
inline constexpr ManagedClass kRegionClass = kManaged_FD179D05;
inline constexpr ManagedClass kTransparencySupporterClass = kManaged_156569FF;
inline constexpr ManagedClass kPenClass = kManaged_46CC5D23;
inline constexpr ManagedClass kBrushClass = kManaged_7B6438D3;
inline constexpr ManagedClass kSolidBrushClass = kManaged_BE2F8AFB;
// clang-format on

class MatrixObject : public ManagedObject {
  public:
    explicit MatrixObject(const Affine &affine = {}) : affine(affine) {}

    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kMatrixClass); }
    bool equals(const ManagedObject &other) const override;
    int32_t hash_code() const override;

    Affine affine;
};

class RegionObject : public ManagedObject {
  public:
    explicit RegionObject(RectSet area = RectSet::infinite()) : area(std::move(area)) {}

    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kRegionClass); }

    RectSet area;
};

} // namespace zstandin

#endif
