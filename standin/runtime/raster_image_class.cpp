// The managed wrapper class of RasterImage: making raster images, their
// pixels and their pixel format.
#include "standin/runtime/image_entries.h"
#include "standin/runtime/int32_array.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kRasterImageClass.name;

std::vector<int32_t> array_values(const ManagedCall &call, const VariantArg *array, const char *parameter) {
    std::optional<std::shared_ptr<ItemCollection>> collection = int32_array_argument(call, array);
    if (!collection) {
        throw AlreadyRaised{};
    }
    if (!*collection) {
        throw ManagedFault{"System.ArgumentNullException",
                           std::string("Value cannot be null. (Parameter '") + parameter + "')"};
    }
    std::optional<std::vector<int32_t>> values = int32_values(**collection);
    if (!values) {
        throw AlreadyRaised{};
    }
    return *values;
}

void *new_raster_image(const ManagedCall &call, int32_t width, int32_t height, const VariantArg *argb_32_pixels) {
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        check_image_size(width, height);
        auto image = std::make_shared<RasterImage>(Pixels(width, height), kRgba32Bpp);
        if (argb_32_pixels != nullptr) {
            image->set_area_pixels(image->bounds(), array_values(call, argb_32_pixels, "argb32Pixels"));
        }
        return image;
    }));
}

void *call_000_Create(int32_t width, int32_t height) {
    ManagedCall call(kClass, __func__);
    return new_raster_image(call, width, height, nullptr);
}

void *call_001_Create(int32_t width, int32_t height, const VariantArg *argb_32_pixels) {
    ManagedCall call(kClass, __func__);
    return new_raster_image(call, width, height, argb_32_pixels);
}

void call_000_Save(void *self, const VariantArg *stream, void *options_base, const VariantArg *bounds_rectangle) {
    ManagedCall call(kClass, __func__);
    save_to_stream(call, self, kRasterImageClass, stream, options_base, bounds_rectangle);
}

void call_000_Resize(void *self, int32_t new_width, int32_t new_height, void *settings) {
    ManagedCall call(kClass, __func__);
    resize_image_by_settings(call, self, kRasterImageClass, new_width, new_height, settings);
}

int32_t call_000_GetArgb32Pixel(void *self, int32_t x, int32_t y) {
    ManagedCall call(kClass, __func__);
    return or_default(on_image(call, self, kRasterImageClass,
                               [=](RasterImage &image) { return static_cast<int32_t>(image.pixel(x, y)); }));
}

void call_000_SetArgb32Pixel(void *self, int32_t x, int32_t y, int32_t argb_32_color) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kRasterImageClass,
             [=](RasterImage &image) { image.set_pixel(x, y, static_cast<uint32_t>(argb_32_color)); });
}

void *call_000_LoadArgb32Pixels(void *self, const VariantArg *rectangle) {
    ManagedCall call(kClass, __func__);
    return new_handle(on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        std::vector<uint32_t> argb = image.area_pixels(rectangle_argument(call, rectangle));
        return new_int32_array(std::vector<int32_t>(argb.begin(), argb.end()));
    }));
}

void call_000_SaveArgb32Pixels(void *self, const VariantArg *rectangle, const VariantArg *pixels) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        image.set_area_pixels(rectangle_argument(call, rectangle), array_values(call, pixels, "pixels"));
    });
}

void *get_RawDataFormat(void *self) {
    ManagedCall call(kClass, __func__);
    return new_handle(on_image(call, self, kRasterImageClass,
                               [](RasterImage &image) { return std::make_shared<PixelDataFormat>(image.layout()); }));
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_000_Create),
    ZSTANDIN_METHOD(kClass, call_001_Create),
    ZSTANDIN_METHOD(kClass, call_000_Save),
    ZSTANDIN_METHOD(kClass, call_000_Resize),
    ZSTANDIN_METHOD(kClass, call_000_GetArgb32Pixel),
    ZSTANDIN_METHOD(kClass, call_000_SetArgb32Pixel),
    ZSTANDIN_METHOD(kClass, call_000_LoadArgb32Pixels),
    ZSTANDIN_METHOD(kClass, call_000_SaveArgb32Pixels),
    ZSTANDIN_METHOD(kClass, get_RawDataFormat),
    ZSTANDIN_CLASS_BUILTINS(kRasterImageClass),
};

const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, kMethods,
                                       sizeof kMethods / sizeof kMethods[0]});

} // namespace

} // namespace zstandin
