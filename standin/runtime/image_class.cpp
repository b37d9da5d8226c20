// The managed wrapper class of Image: loading images of the stand-in's
// format, their size and format, resizing, cropping, turning and saving.
// Its instance entries answer for every image, the model's entries for one
// that is no raster image of the stand-in (image_entries.h); the saves with
// options answer every image themselves, asking the registered exporters
// first.
#include "standin/runtime/image_entries.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kImageClass.name;
using ImageEntries = SharedImageEntries<kImageClass>;

void *call_000_Load(const PyStringArg *file_path, void *load_options) {
    ManagedCall call(kClass, __func__);
    return load_from_path(call, file_path, load_options);
}

void *call_001_Load(const PyStringArg *file_path) {
    ManagedCall call(kClass, __func__);
    return load_from_path(call, file_path, nullptr);
}

void *call_002_Load(const VariantArg *stream, void *load_options) {
    ManagedCall call(kClass, __func__);
    return load_from_stream(call, stream, load_options);
}

void *call_003_Load(const VariantArg *stream) {
    ManagedCall call(kClass, __func__);
    return load_from_stream(call, stream, nullptr);
}

void *call_000_LoadWithOptions(const PyStringArg *file_path, void *load_options) {
    ManagedCall call(kClass, __func__);
    return load_from_path(call, file_path, load_options);
}

void *call_000_LoadStreamWithOptions(const VariantArg *stream, void *load_options) {
    ManagedCall call(kClass, __func__);
    return load_from_stream(call, stream, load_options);
}

void *call_000_LoadStream(const VariantArg *stream) {
    ManagedCall call(kClass, __func__);
    return load_from_stream(call, stream, nullptr);
}

void call_000_Resize(void *self, int32_t new_width, int32_t new_height) {
    ManagedCall call(kClass, __func__);
    resize_image(call, self, kImageClass, new_width, new_height, kResizeNearestNeighbour);
}

void call_001_Resize(void *self, int32_t new_width, int32_t new_height, int32_t resize_type) {
    ManagedCall call(kClass, __func__);
    resize_image(call, self, kImageClass, new_width, new_height, resize_type);
}

void call_002_Resize(void *self, int32_t new_width, int32_t new_height, void *settings) {
    ManagedCall call(kClass, __func__);
    resize_image_by_settings(call, self, kImageClass, new_width, new_height, settings);
}

void call_001_Crop(void *self, int32_t left_shift, int32_t right_shift, int32_t top_shift, int32_t bottom_shift) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kImageClass,
             [=](RasterImage &image) { image.crop_by_shifts(left_shift, right_shift, top_shift, bottom_shift); });
}

void call_001_Save(void *self, const PyStringArg *file_path) {
    ManagedCall call(kClass, __func__);
    save_to_path(call, self, kImageClass, file_path, true);
}

void call_002_Save(void *self, const PyStringArg *file_path, void *options) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options};
    save_to_path(call, self, kImageClass, file_path, true, &with);
}

void call_003_Save(void *self, const PyStringArg *file_path, void *options, const VariantArg *bounds_rectangle) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options, bounds_rectangle};
    save_to_path(call, self, kImageClass, file_path, true, &with);
}

void call_004_Save(void *self, const VariantArg *stream, void *options_base) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options_base};
    save_to_stream(call, self, kImageClass, stream, &with);
}

void call_005_Save(void *self, const VariantArg *stream, void *options_base, const VariantArg *bounds_rectangle) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options_base, bounds_rectangle};
    save_to_stream(call, self, kImageClass, stream, &with);
}

void *call_000_Create(void *image_options, int32_t width, int32_t height) {
    ManagedCall call(kClass, __func__);
    return create_with_options(call, image_options, width, height, nullptr);
}

void *call_001_Create(void *image_options, int32_t width, int32_t height, const VariantArg *pixels) {
    ManagedCall call(kClass, __func__);
    return create_with_options(call, image_options, width, height, pixels);
}

void call_000_SaveWithOptions(void *self, const PyStringArg *file_path, void *options) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options};
    save_to_path(call, self, kImageClass, file_path, true, &with);
}

void call_000_SaveWithOptionsRect(void *self, const PyStringArg *file_path, void *options,
                                  const VariantArg *bounds_rectangle) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options, bounds_rectangle};
    save_to_path(call, self, kImageClass, file_path, true, &with);
}

void call_000_SaveToStreamWithOptions(void *self, const VariantArg *stream, void *options) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options};
    save_to_stream(call, self, kImageClass, stream, &with);
}

void call_000_SaveToStreamWithOptionsRect(void *self, const VariantArg *stream, void *options,
                                          const VariantArg *bounds_rectangle) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options, bounds_rectangle};
    save_to_stream(call, self, kImageClass, stream, &with);
}

int32_t get_BitsPerPixel(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_image(call, self, kImageClass, [](RasterImage &i) { return bits_per_pixel(i.layout()); }));
}

void *get_Bounds(void *self) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(on_image(call, self, kImageClass, [](RasterImage &image) { return image.bounds(); }));
}

// A raster image of the stand-in is never a page of another image.
void *get_Container(void *self) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kImageClass, [](RasterImage &) {});
    return nullptr;
}

void *get_ExifData(void *self) {
    ManagedCall call(kClass, __func__);
    return new_handle(on_image(call, self, kImageClass, [](RasterImage &image) { return image.exif_data; }));
}

void set_ExifData(void *self, void *exif_data) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kImageClass, [&](RasterImage &image) {
        image.exif_data = exif_data != nullptr ? call.instance(exif_data) : nullptr;
    });
}

int32_t get_Height(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_image(call, self, kImageClass, [](RasterImage &image) { return image.height(); }));
}

void *get_Size(void *self) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(on_image(call, self, kImageClass, [](RasterImage &image) {
        return Size{image.width(), image.height()};
    }));
}

int32_t get_Width(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_image(call, self, kImageClass, [](RasterImage &image) { return image.width(); }));
}

uint64_t get_FileFormat(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_image(call, self, kImageClass, [](RasterImage &image) { return image.file_format(); }));
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_000_Load),
    ZSTANDIN_METHOD(kClass, call_001_Load),
    ZSTANDIN_METHOD(kClass, call_002_Load),
    ZSTANDIN_METHOD(kClass, call_003_Load),
    ZSTANDIN_METHOD(kClass, call_000_Create),
    ZSTANDIN_METHOD(kClass, call_001_Create),
    ZSTANDIN_IMAGE_METHOD(kImageClass, call_000_Resize),
    ZSTANDIN_IMAGE_METHOD(kImageClass, call_001_Resize),
    ZSTANDIN_IMAGE_METHOD(kImageClass, call_002_Resize),
    ZSTANDIN_IMAGE_ENTRY_OF(ImageEntries, call_000_Crop),
    ZSTANDIN_IMAGE_METHOD(kImageClass, call_001_Crop),
    ZSTANDIN_IMAGE_ENTRY_OF(ImageEntries, call_000_Save),
    ZSTANDIN_IMAGE_METHOD(kImageClass, call_001_Save),
    ZSTANDIN_METHOD(kClass, call_002_Save),
    ZSTANDIN_METHOD(kClass, call_003_Save),
    ZSTANDIN_METHOD(kClass, call_004_Save),
    ZSTANDIN_METHOD(kClass, call_005_Save),
    ZSTANDIN_METHOD(kClass, call_000_LoadWithOptions),
    ZSTANDIN_METHOD(kClass, call_000_LoadStreamWithOptions),
    ZSTANDIN_METHOD(kClass, call_000_LoadStream),
    ZSTANDIN_METHOD(kClass, call_000_SaveWithOptions),
    ZSTANDIN_METHOD(kClass, call_000_SaveWithOptionsRect),
    ZSTANDIN_METHOD(kClass, call_000_SaveToStreamWithOptions),
    ZSTANDIN_METHOD(kClass, call_000_SaveToStreamWithOptionsRect),
    ZSTANDIN_IMAGE_ENTRY_OF(ImageEntries, call_000_RotateFlip),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_BitsPerPixel),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_Bounds),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_Container),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_ExifData),
    ZSTANDIN_IMAGE_METHOD(kImageClass, set_ExifData),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_Height),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_Size),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_Width),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_FileFormat),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
