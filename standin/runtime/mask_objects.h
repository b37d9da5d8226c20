// The managed classes of the masks and their objects: an opacity mask
// (runtime/opacity_mask.h) of one of the mask classes, with the image it was
// made over, if any.
#ifndef ZORVIK_STANDIN_RUNTIME_MASK_OBJECTS_H
#define ZORVIK_STANDIN_RUNTIME_MASK_OBJECTS_H

#include <memory>
#include <optional>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/opacity_mask.h"
#include "standin/runtime/raster_image.h"
#include "standin_managed_classes.h"

namespace zstandin {

inline constexpr ManagedClass kImageMaskClass = kManaged_A6357EED;
inline constexpr ManagedClass kImageBitMaskClass = kManaged_990B3B39;
inline constexpr ManagedClass kCircleMaskClass = kManaged_BB008BDB;
inline constexpr ManagedClass kRectangleMaskClass = kManaged_B863193B;
inline constexpr ManagedClass kEmptyImageMaskClass = kManaged_E32754D3;
inline constexpr ManagedClass kGrayscaleMaskClass = kManaged_DBE1D4A5;
inline constexpr ManagedClass kFeatheringSettingsClass = kManaged_99F2B0B0;

class MaskObject : public ManagedObject {
  public:
    MaskObject(OpacityMask mask, const ManagedClass &owner, std::shared_ptr<RasterImage> source)
        : mask(std::move(mask)), source(std::move(source)), owner_(&owner) {}

    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(*owner_); }
    const ManagedClass &owner() const { return *owner_; }

    OpacityMask mask;
    std::shared_ptr<RasterImage> source; // null: made over no image

  private:
    const ManagedClass *owner_;
};

// A new handle to a new mask of that class; null for none.
inline void *new_mask_handle(const std::optional<OpacityMask> &mask, const ManagedClass &owner,
                             std::shared_ptr<RasterImage> source = nullptr) {
    return mask ? handles().add(std::make_shared<MaskObject>(*mask, owner, std::move(source))) : nullptr;
}

} // namespace zstandin

#endif
