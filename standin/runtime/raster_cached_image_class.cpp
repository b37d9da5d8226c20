// The managed wrapper class of RasterCachedImage: its own forms of the
// operations of its bases.
#include "standin/runtime/image_entries.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kRasterCachedImageClass.name;
using CachedEntries = SharedImageEntries<kRasterCachedImageClass>;

void call_000_Resize(void *self, int32_t new_width, int32_t new_height, int32_t resize_type) {
    ManagedCall call(kClass, __func__);
    resize_image(call, self, kRasterCachedImageClass, new_width, new_height, resize_type);
}

void call_001_Resize(void *self, int32_t new_width, int32_t new_height, void *settings) {
    ManagedCall call(kClass, __func__);
    resize_image_by_settings(call, self, kRasterCachedImageClass, new_width, new_height, settings);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_000_Resize),
    ZSTANDIN_METHOD(kClass, call_001_Resize),
    ZSTANDIN_ENTRY_OF(CachedEntries, call_000_Crop),
    ZSTANDIN_ENTRY_OF(CachedEntries, call_000_CacheData),
    ZSTANDIN_ENTRY_OF(CachedEntries, call_000_RotateFlip),
    ZSTANDIN_ENTRY_OF(CachedEntries, get_IsCached),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
