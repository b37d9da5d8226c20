// The masks made from a shape (runtime/opacity_mask.h): a circle, a
// rectangle, and a mask of a size with nothing selected.  They answer
// ImageMask's entries, and declare again what its derived classes do.
#include "standin/runtime/mask_entries.h"
#include "standin/runtime/method_registry.h"

namespace zstandin {

namespace {

// A new mask of the class made by `make`, unless the call was intercepted.
template <const ManagedClass &C, typename Make> void *new_shape_mask(const char *entry, Make make) {
    ManagedCall call(C.name, entry);
    return call.intercepted() ? nullptr : new_mask_handle(guarded([&] { return make(call); }), C);
}

void *ctor_000_CircleMask(int32_t x, int32_t y, int32_t radius) {
    return new_shape_mask<kCircleMaskClass>(__func__, [=](const ManagedCall &) {
        return OpacityMask::circle({x, y}, radius);
    });
}

void *ctor_001_CircleMask(const VariantArg *centre, int32_t radius) {
    return new_shape_mask<kCircleMaskClass>(__func__, [=](const ManagedCall &call) {
        return OpacityMask::circle(structure_argument<Point>(call, centre), radius);
    });
}

void *ctor_000_RectangleMask(int32_t x, int32_t y, int32_t width, int32_t height) {
    return new_shape_mask<kRectangleMaskClass>(__func__, [=](const ManagedCall &) {
        return OpacityMask::rectangle({x, y, width, height});
    });
}

void *ctor_001_RectangleMask(const VariantArg *area) {
    return new_shape_mask<kRectangleMaskClass>(__func__, [=](const ManagedCall &call) {
        return OpacityMask::rectangle(structure_argument<Rectangle>(call, area));
    });
}

void *ctor_000_EmptyImageMask(int32_t width, int32_t height) {
    return new_shape_mask<kEmptyImageMaskClass>(__func__,
                                                [=](const ManagedCall &) { return OpacityMask(width, height); });
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kCircleMaskClass.name, ctor_000_CircleMask),
    ZSTANDIN_METHOD(kCircleMaskClass.name, ctor_001_CircleMask),
    ZSTANDIN_DERIVED_MASK_MEMBERS(kCircleMaskClass),
    ZSTANDIN_METHOD(kRectangleMaskClass.name, ctor_000_RectangleMask),
    ZSTANDIN_METHOD(kRectangleMaskClass.name, ctor_001_RectangleMask),
    ZSTANDIN_DERIVED_MASK_MEMBERS(kRectangleMaskClass),
    ZSTANDIN_METHOD(kEmptyImageMaskClass.name, ctor_000_EmptyImageMask),
    ZSTANDIN_DERIVED_MASK_MEMBERS(kEmptyImageMaskClass),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
