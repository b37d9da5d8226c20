// The managed wrapper class of Image: loading images of the stand-in's
// format, their size and format, resizing (to a size, or one side and the
// other in proportion), cropping, turning and saving, the EXIF block, and
// the palette SetPalette gives every image class.
// Its instance entries answer for every image, the model's entries for one
// that is no raster image of the stand-in (image_entries.h); the saves with
// options answer every image themselves, asking the registered exporters
// first.
#include <array>
#include <iterator>
#include <utility>

#include "standin/runtime/image_entries.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

// Only the name, which is what ManagedCall and the table rows take; the helpers that look up self
// are given kImageClass itself.
constexpr const char *kClass = kImageClass.name;
using ImageEntries = SharedImageEntries<kImageClass>;

void *call_000_Load(const PyStringArg *file_path, void *load_options) {
    // __func__ supplies the method name of the call, so the function's name is part of its
    // behaviour: renaming it changes the name the call is made under.
    ManagedCall call(kClass, __func__);
    return load_from_path(call, file_path, load_options);
}

void *call_001_Load(const PyStringArg *file_path) {
    ManagedCall call(kClass, __func__);
    // Null stands for load options not given, so the overloads with and without options share one
    // helper.
    return load_from_path(call, file_path, nullptr);
}

// The stream overloads differ from the path ones only in the helper they call and in the argument
// type, a VariantArg in place of a string.
void *call_002_Load(const VariantArg *stream, void *load_options) {
    ManagedCall call(kClass, __func__);
    return load_from_stream(call, stream, load_options);
}

void *call_003_Load(const VariantArg *stream) {
    ManagedCall call(kClass, __func__);
    return load_from_stream(call, stream, nullptr);
}

// Does the same work as call_000_Load, but as a function of its own, so that __func__ gives this
// entry's name.
void *call_000_LoadWithOptions(const PyStringArg *file_path, void *load_options) {
    ManagedCall call(kClass, __func__);
    return load_from_path(call, file_path, load_options);
}

void *call_000_LoadStreamWithOptions(const VariantArg *stream, void *load_options) {
    ManagedCall call(kClass, __func__);
    return load_from_stream(call, stream, load_options);
}

// The counterpart of call_003_Load: a stream with no options, hence the null.
void *call_000_LoadStream(const VariantArg *stream) {
    ManagedCall call(kClass, __func__);
    return load_from_stream(call, stream, nullptr);
}

void call_000_Resize(void *self, int32_t new_width, int32_t new_height) {
    ManagedCall call(kClass, __func__);
    // This overload has no type argument, so the resampling is fixed here to nearest neighbour.
    resize_image(call, self, kImageClass, new_width, new_height, kResizeNearestNeighbour);
}

// The resizes by type and by settings, also under names of their own
// (ResizeByType, ResizeBySettings); those giving one side, the other in
// proportion; a multipage image's own forms of one side and a type (its
// format classes' answer through them).
template <const char *Method> void resize_by_type(void *self, int32_t new_width, int32_t new_height, int32_t type) {
    // In a template __func__ would be resize_by_type for every instantiation, so the entry's name
    // comes in as the Method argument instead.
    ManagedCall call(kClass, Method);
    resize_image(call, self, kImageClass, new_width, new_height, type);
}

// Differs from resize_by_type in its last argument, a settings handle instead of a number, and so
// goes through a helper of its own.
template <const char *Method> void resize_by_settings(void *self, int32_t new_width, int32_t new_height, void *settings) {
    ManagedCall call(kClass, Method);
    resize_image_by_settings(call, self, kImageClass, new_width, new_height, settings);
}

// Each array serves both as a template argument and as the name in its table row. They have to be
// named objects with static storage, as a string literal is not allowed as a template argument.
constexpr char kResize1[] = "call_001_Resize", kResize2[] = "call_002_Resize",
               kResizeByType[] = "call_000_ResizeByType", kResizeBySettings[] = "call_000_ResizeBySettings";

// C is both the class the call is made under and the one self is looked up as. Width says which
// side size gives: for a 200 by 100 image and size 50, true asks for 50 by 25 and false for 100 by
// 50.
template <const ManagedClass &C, const char *Method, bool Width>
void proportional_by_type(void *self, int32_t size, int32_t resize_type) {
    ManagedCall call(C.name, Method);
    resize_proportionally(call, self, C, Width, size, resize_type);
}

// The form with a size alone; it passes the same resize type as call_000_Resize.
template <const ManagedClass &C, const char *Method, bool Width> void proportional_nearest(void *self, int32_t size) {
    ManagedCall call(C.name, Method);
    resize_proportionally(call, self, C, Width, size, kResizeNearestNeighbour);
}

template <const ManagedClass &C, const char *Method, bool Width>
void proportional_by_settings(void *self, int32_t size, void *settings) {
    ManagedCall call(C.name, Method);
    // The address of the parameter is passed, not its value, so a null settings handle still
    // differs from the argument the two templates above leave out. The pointer is good only until
    // this function returns. The 0 merely fills the place of the resize type.
    resize_proportionally(call, self, C, Width, size, 0, &settings);
}

// A constexpr object of this file, so that it can be bound to the reference parameter C of the
// templates above.
constexpr ManagedClass kMultipageClass = kManaged_BB35D02A;
// The number in a name counts within one class. In the table kWidth0 takes a size alone for
// kImageClass, but a size and a type for kMultipageClass, so the two rows use different templates
// under one name.
constexpr char kWidth0[] = "call_000_ResizeWidthProportionally", kWidth1[] = "call_001_ResizeWidthProportionally",
               kWidth2[] = "call_002_ResizeWidthProportionally", kHeight0[] = "call_000_ResizeHeightProportionally",
               kHeight1[] = "call_001_ResizeHeightProportionally", kHeight2[] = "call_002_ResizeHeightProportionally",
               kWidthSettings[] = "call_000_ResizeWidthProportionallySettings",
               kHeightSettings[] = "call_000_ResizeHeightProportionallySettings";

// The shifts come in the order left, right, top, bottom, not left, top, right, bottom. All four
// are plain integers, so the compiler would not notice a swap.
void call_001_Crop(void *self, int32_t left_shift, int32_t right_shift, int32_t top_shift, int32_t bottom_shift) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kImageClass,
             [=](RasterImage &image) { image.crop_by_shifts(left_shift, right_shift, top_shift, bottom_shift); });
}

// Passes no SaveOptions at all, which is distinct from the overloads below: they pass a pointer to
// one even when the options handle in it is null.
void call_001_Save(void *self, const PyStringArg *file_path) {
    ManagedCall call(kClass, __func__);
    save_to_path(call, self, kImageClass, file_path, true);
}

void call_002_Save(void *self, const PyStringArg *file_path, void *options) {
    ManagedCall call(kClass, __func__);
    // Only the options are given, so the bounds member keeps its default. The struct lives on this
    // stack frame and is lent to the helper for the length of the call.
    const SaveOptions with{options};
    save_to_path(call, self, kImageClass, file_path, true, &with);
}

void call_003_Save(void *self, const PyStringArg *file_path, void *options, const VariantArg *bounds_rectangle) {
    ManagedCall call(kClass, __func__);
    // Both members are filled in order, options first and then the bounds rectangle. The rectangle
    // is handed on as it came, with no check here.
    const SaveOptions with{options, bounds_rectangle};
    save_to_path(call, self, kImageClass, file_path, true, &with);
}

// The stream form of call_002_Save: the same SaveOptions, but save_to_stream takes no counterpart
// of the path helper's boolean argument.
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
    // Null in the last place marks a creation without pixels; call_001_Create passes the caller's
    // argument there.
    return create_with_options(call, image_options, width, height, nullptr);
}

void *call_001_Create(void *image_options, int32_t width, int32_t height, const VariantArg *pixels) {
    ManagedCall call(kClass, __func__);
    return create_with_options(call, image_options, width, height, pixels);
}

// The same steps as call_002_Save under a separate name. A change to how options are passed has to
// be made in both.
void call_000_SaveWithOptions(void *self, const PyStringArg *file_path, void *options) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options};
    save_to_path(call, self, kImageClass, file_path, true, &with);
}

// Mirrors call_003_Save, bounds rectangle included.
void call_000_SaveWithOptionsRect(void *self, const PyStringArg *file_path, void *options,
                                  const VariantArg *bounds_rectangle) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options, bounds_rectangle};
    save_to_path(call, self, kImageClass, file_path, true, &with);
}

// Mirrors call_004_Save.
void call_000_SaveToStreamWithOptions(void *self, const VariantArg *stream, void *options) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options};
    save_to_stream(call, self, kImageClass, stream, &with);
}

// Mirrors call_005_Save, bounds rectangle included.
void call_000_SaveToStreamWithOptionsRect(void *self, const VariantArg *stream, void *options,
                                          const VariantArg *bounds_rectangle) {
    ManagedCall call(kClass, __func__);
    const SaveOptions with{options, bounds_rectangle};
    save_to_stream(call, self, kImageClass, stream, &with);
}

int32_t get_BitsPerPixel(void *self) {
    ManagedCall call(kClass, __func__);
    // The depth is worked out from the image's layout at each call. The return type has no room
    // for a failure, so or_default supplies the value when on_image gives none.
    return or_default(on_image(call, self, kImageClass, [](RasterImage &i) { return bits_per_pixel(i.layout()); }));
}

void *get_Bounds(void *self) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(on_image(call, self, kImageClass, [](RasterImage &image) { return image.bounds(); }));
}

// A raster image of the stand-in is never a page of another image.
void *get_Container(void *self) {
    ManagedCall call(kClass, __func__);
    // The empty lambda is there for the lookup alone: self is still checked as in the other
    // getters, although the answer is null either way.
    on_image(call, self, kImageClass, [](RasterImage &) {});
    return nullptr;
}

void *get_ExifData(void *self) {
    ManagedCall call(kClass, __func__);
    // The lambda returns the member by value, so new_handle works on a copy of it and the image
    // keeps its own.
    return new_handle(on_image(call, self, kImageClass, [](RasterImage &image) { return image.exif_data; }));
}

void set_ExifData(void *self, void *exif_data) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kImageClass, [&](RasterImage &image) {
        // A null handle clears the block; any other is resolved through the call, which is why the
        // lambda captures by reference. This happens inside on_image, so self is looked up before
        // the new block is.
        image.exif_data = exif_data != nullptr ? call.instance(exif_data) : nullptr;
    });
}

// The metadata the image keeps, its EXIF block, goes.
void call_000_RemoveMetadata(void *self) {
    ManagedCall call(kClass, __func__);
    // The block is moved into a local first and let go when the lambda ends, so the image no
    // longer holds it by the time it may be destroyed.
    on_image(call, self, kImageClass, [](RasterImage &image) { auto removed = std::move(image.exif_data); });
}

int32_t get_Height(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_image(call, self, kImageClass, [](RasterImage &image) { return image.height(); }));
}

void *get_Size(void *self) {
    ManagedCall call(kClass, __func__);
    // Both sides are read in a single on_image call, so self is looked up once and the pair comes
    // from the same image.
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

// The classes whose own SetPalette is the one below: Image, RasterImage
// (whose format classes inherit it) and the vector images.
constexpr const char *kPaletteClasses[] = {kImageClass.name,       kRasterImageClass.name, kManaged_5F83D86A.name,
                                           kManaged_C4CAA2CA.name, kManaged_EC4F7E3B.name, kManaged_28FC7E3F.name,
                                           kManaged_3E90F25C.name};

// The palette becomes the image's Palette property, as its setter keeps it;
// the pixels are not mapped to it, whatever update_colors says.
template <size_t I> void call_000_SetPalette(void *self, const VariantArg *palette, int32_t) {
    ManagedCall call(kPaletteClasses[I], "call_000_SetPalette");
    guarded([&] {
        // Looked up as any live object rather than with on_image, because the list also holds
        // classes whose objects are not raster images.
        std::shared_ptr<ManagedObject> image = call.live_instance(self);
        ModelField stored;
        // The palette is converted only if self was found. Either failure throws out of guarded
        // before the property is touched, so the image keeps the palette it had.
        if (!image || !store_object(call, stored, palette)) {
            throw AlreadyRaised{};
        }
        // The last step, taken once the new value is complete in stored, which is then moved in
        // under the setter's name.
        store_property_field(*image, "set_Palette", std::move(stored));
    });
}

// Expands the index pack into one row per class: index 0 pairs kImageClass's name with
// call_000_SetPalette<0>, index 1 pairs kRasterImageClass's with <1>, and so on. The outer braces
// are for std::array, the inner ones for the array it holds.
template <size_t... I> std::array<MethodEntry, sizeof...(I)> palette_entries(std::index_sequence<I...>) {
    return {{MethodEntry{kPaletteClasses[I], "call_000_SetPalette", entry_address<&call_000_SetPalette<I>>}...}};
}

// The count comes from kPaletteClasses itself, so a class added to that list gets its function and
// its row with no other change.
const auto kPaletteEntries = palette_entries(std::make_index_sequence<std::size(kPaletteClasses)>());

// The rows tie each name to a function by hand. In those written out in full, the name appears
// both as the second field and as a template argument, and the two must be the same array;
// likewise the class in the first field and the one given to every_image_entry.
const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_000_Load),
    ZSTANDIN_METHOD(kClass, call_001_Load),
    ZSTANDIN_METHOD(kClass, call_002_Load),
    ZSTANDIN_METHOD(kClass, call_003_Load),
    ZSTANDIN_METHOD(kClass, call_000_Create),
    ZSTANDIN_METHOD(kClass, call_001_Create),
    ZSTANDIN_IMAGE_METHOD(kImageClass, call_000_Resize),
    {kClass, kResize1, every_image_entry<kImageClass, &resize_by_type<kResize1>>},
    {kClass, kResize2, every_image_entry<kImageClass, &resize_by_settings<kResize2>>},
    {kClass, kResizeByType, every_image_entry<kImageClass, &resize_by_type<kResizeByType>>},
    {kClass, kResizeBySettings, every_image_entry<kImageClass, &resize_by_settings<kResizeBySettings>>},
    {kClass, kWidth0, every_image_entry<kImageClass, &proportional_nearest<kImageClass, kWidth0, true>>},
    {kClass, kWidth1, every_image_entry<kImageClass, &proportional_by_type<kImageClass, kWidth1, true>>},
    {kClass, kWidth2, every_image_entry<kImageClass, &proportional_by_settings<kImageClass, kWidth2, true>>},
    {kClass, kWidthSettings,
     every_image_entry<kImageClass, &proportional_by_settings<kImageClass, kWidthSettings, true>>},
    {kClass, kHeight0, every_image_entry<kImageClass, &proportional_nearest<kImageClass, kHeight0, false>>},
    {kClass, kHeight1, every_image_entry<kImageClass, &proportional_by_type<kImageClass, kHeight1, false>>},
    {kClass, kHeight2, every_image_entry<kImageClass, &proportional_by_settings<kImageClass, kHeight2, false>>},
    {kClass, kHeightSettings,
     every_image_entry<kImageClass, &proportional_by_settings<kImageClass, kHeightSettings, false>>},
    {kMultipageClass.name, kWidth0,
     every_image_entry<kMultipageClass, &proportional_by_type<kMultipageClass, kWidth0, true>>},
    {kMultipageClass.name, kHeight0,
     every_image_entry<kMultipageClass, &proportional_by_type<kMultipageClass, kHeight0, false>>},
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
    ZSTANDIN_IMAGE_METHOD(kImageClass, call_000_RemoveMetadata),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_Height),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_Size),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_Width),
    ZSTANDIN_IMAGE_METHOD(kImageClass, get_FileFormat),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));
// The palette rows need a registrar of their own because they are a separate generated array. Both
// registrars stand below their tables, as objects in one source file are initialised in order of
// definition.
const MethodTableRegistrar kPaletteRegistrar(hand_written(kPaletteEntries));

} // namespace

} // namespace zstandin
