// The managed wrapper class of PixelDataFormat: the formats of the stand-in's
// images and what they tell.
#include "standin/runtime/image_entries.h"
#include "standin/runtime/int32_array.h"
#include "standin/runtime/py_text.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kPixelDataFormatClass.name;

void *predefined(const ManagedCall &call, const PixelLayout &layout) {
    return call.intercepted() ? nullptr : handles().add(std::make_shared<PixelDataFormat>(layout));
}

template <typename Read> auto on_format(const ManagedCall &call, const void *self, Read read) {
    return guarded([&] { return read(instance_of<PixelDataFormat>(call, self, kPixelDataFormatClass)->layout); });
}

void *getsa_Rgba32Bpp() {
    ManagedCall call(kClass, __func__);
    return predefined(call, kRgba32Bpp);
}

void *getsa_Rgb24Bpp() {
    ManagedCall call(kClass, __func__);
    return predefined(call, kRgb24Bpp);
}

void *getsa_Grayscale() {
    ManagedCall call(kClass, __func__);
    return predefined(call, kGrayscale8Bpp);
}

int32_t get_PixelFormat(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_format(call, self, [](const PixelLayout &layout) { return layout.pixel_format; }));
}

int32_t get_BitsPerPixel(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_format(call, self, [](const PixelLayout &layout) { return bits_per_pixel(layout); }));
}

int32_t get_ChannelsCount(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_format(call, self, [](const PixelLayout &layout) { return layout.channel_count; }));
}

void *get_ChannelBits(void *self) {
    ManagedCall call(kClass, __func__);
    return new_handle(on_format(call, self, [](const PixelLayout &layout) {
        return new_int32_array(std::vector<int32_t>(static_cast<size_t>(layout.channel_count), kChannelBits));
    }));
}

PyObject *get_Caption(void *self) {
    ManagedCall call(kClass, __func__);
    std::optional<PyObject *> caption =
        on_format(call, self, [](const PixelLayout &layout) { return new_py_str(layout.caption); });
    return or_default(caption);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, get_PixelFormat),       ZSTANDIN_METHOD(kClass, get_BitsPerPixel),
    ZSTANDIN_METHOD(kClass, get_ChannelsCount),     ZSTANDIN_METHOD(kClass, get_ChannelBits),
    ZSTANDIN_METHOD(kClass, get_Caption),           ZSTANDIN_METHOD(kClass, getsa_Rgb24Bpp),
    ZSTANDIN_METHOD(kClass, getsa_Rgba32Bpp),       ZSTANDIN_METHOD(kClass, getsa_Grayscale),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
