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

namespace zstandin {

#define ZSTANDIN_MASKS_NS "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_MagicWand.WrpNs_ImageMasks."
#define ZSTANDIN_MASKS_TYPE "Zorvik.Imaging.MagicWand.ImageMasks."
// clang-format off
inline constexpr ManagedClass kImageMaskClass{ZSTANDIN_MASKS_NS "WrpCs_ImageMas_A6357EED", ZSTANDIN_MASKS_TYPE "ImageMask"};
inline constexpr ManagedClass kImageBitMaskClass{ZSTANDIN_MASKS_NS "WrpCs_ImageBit_990B3B39", ZSTANDIN_MASKS_TYPE "ImageBitMask", &kImageMaskClass};
inline constexpr ManagedClass kCircleMaskClass{ZSTANDIN_MASKS_NS "WrpCs_CircleMa_BB008BDB", ZSTANDIN_MASKS_TYPE "CircleMask", &kImageMaskClass};
inline constexpr ManagedClass kRectangleMaskClass{ZSTANDIN_MASKS_NS "WrpCs_Rectangl_B863193B", ZSTANDIN_MASKS_TYPE "RectangleMask", &kImageMaskClass};
inline constexpr ManagedClass kEmptyImageMaskClass{ZSTANDIN_MASKS_NS "WrpCs_EmptyIma_E32754D3", ZSTANDIN_MASKS_TYPE "EmptyImageMask", &kImageMaskClass};
inline constexpr ManagedClass kGrayscaleMaskClass{ZSTANDIN_MASKS_NS "WrpCs_ImageGra_DBE1D4A5", ZSTANDIN_MASKS_TYPE "ImageGrayscaleMask"};
inline constexpr ManagedClass kFeatheringSettingsClass{ZSTANDIN_MASKS_NS "WrpCs_Featheri_99F2B0B0", ZSTANDIN_MASKS_TYPE "FeatheringSettings"};
// clang-format on
#undef ZSTANDIN_MASKS_TYPE
#undef ZSTANDIN_MASKS_NS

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
