// What the entries of the image model's wrapper classes share: the object
// behind an instance handle, their arguments, and the operations several
// classes have under different entry names.  Operations run `guarded`: a
// fault becomes the managed exception and the entry answers its zero.
#ifndef ZORVIK_STANDIN_RUNTIME_IMAGE_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_IMAGE_ENTRIES_H

#include <memory>
#include <string>
#include <vector>

#include "host/managed_abi.h"
#include "standin/runtime/boxed_value.h"
#include "standin/runtime/image_classes.h"
#include "standin/runtime/image_io.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/raster_image.h"

namespace zstandin {

// The object of class T behind the instance handle of an entry of `owner`.
// Throws AlreadyRaised after a bad handle and ManagedFault for an object of
// another class (System.InvalidCastException to the owner's type) and, unless
// `even_disposed`, for a disposed one (System.ObjectDisposedException).
template <typename T>
std::shared_ptr<T> instance_of(const ManagedCall &call, const void *self, const ManagedClass &owner,
                               bool even_disposed = false) {
    std::shared_ptr<ManagedObject> object = call.instance(self);
    if (!object) {
        throw AlreadyRaised{};
    }
    auto instance = std::dynamic_pointer_cast<T>(object);
    if (!instance) {
        throw ManagedFault{"System.InvalidCastException", "Unable to cast object of type '" +
                                                              object->runtime_type()->full_name() + "' to type '" +
                                                              owner.type_name + "'."};
    }
    if (!even_disposed) {
        require_live(*instance);
    }
    return instance;
}

// operation(image) on the live raster image behind `self`, guarded.
template <typename Operation>
auto on_image(const ManagedCall &call, const void *self, const ManagedClass &owner, Operation operation) {
    return guarded([&] { return operation(*instance_of<RasterImage>(call, self, owner)); });
}

// ---- every image of an entry's class ----
//
// An instance entry written for the stand-in's raster images, registered
// with ZSTANDIN_IMAGE_METHOD, answers for every object of its class: its own
// body on a raster image, and on any other (a model object: an SvgImage, a
// recorded EmfImage, an ODG page) the model's entry it replaces, which reads
// the object's fields or answers the default (zero, null, nothing written)
// and raises System.ObjectDisposedException for a disposed object.  A bad
// handle, or an object of another class, reaches the body, which raises.
// The saves with options are registered as plain entries: their body
// answers every image (save_to_path, save_to_stream).

// The model's entry answering in place of the hand-written `entry` of
// `owner` for the object behind `self`: the generated entry `entry`
// replaces, when the object is one of `owner` that is no raster image of the
// stand-in and no GIF image (whose blocks the stand-in keeps, and saves,
// whatever C++ class made it); null when the entry's own body answers.
void *model_answering(const void *entry, const void *self, const ManagedClass &owner);

// The size an image of the model (one that keeps no pixels) is made for: its
// Width, Height, Size and Bounds fields, which those entries read on it.
void keep_model_image_size(FieldKeeper &image, int32_t width, int32_t height);

template <const ManagedClass &C, auto Entry> struct EveryImageEntry;
template <const ManagedClass &C, typename R, typename... Args, R (*Entry)(void *, Args...)>
struct EveryImageEntry<C, Entry> {
    static R call(void *self, Args... args) {
        if (void *model = model_answering(entry_address<&call>.address, self, C)) {
            return reinterpret_cast<R (*)(void *, Args...)>(model)(self, args...);
        }
        return Entry(self, args...);
    }
};
template <const ManagedClass &C, auto Entry>
inline const EntryAddress every_image_entry = entry_address<&EveryImageEntry<C, Entry>::call>;

// A new handle to the object, or null for none.
template <typename T> void *new_handle(const std::optional<std::shared_ptr<T>> &object) {
    return object && *object ? handles().add(*object) : nullptr;
}

// ---- arguments (throwing as instance_of does) ----

// A text that must be given: System.ArgumentNullException for None,
// System.ArgumentException for an empty one.
std::string required_text_argument(const PyStringArg *text, const char *parameter);
// A path: a required text the file system can be given (file_system_path).
std::string path_argument(const PyStringArg *path, const char *parameter);
Rectangle rectangle_argument(const ManagedCall &call, const VariantArg *rectangle);
// The values of an Int32 array argument (System.ArgumentNullException for
// none).
std::vector<int32_t> int32_array_values(const ManagedCall &call, const VariantArg *array, const char *parameter);
// Options of an image's load or save: the stand-in has one format, so any
// object (or none) will do, but a handle must be live.
void check_options(const ManagedCall &call, const void *options);

// ---- operations that entries of several names share ----

// Loading and making ask the registered descriptors first (their loader or
// creator gives the image), then the stand-in's own format answers.
void *load_from_path(const ManagedCall &call, const PyStringArg *path, const void *options);
void *load_from_stream(const ManagedCall &call, const VariantArg *stream, const void *options);
// A new image: 32 bits a pixel, all 0 or the ARGB values of an array.  One
// made with options saves to the file or stream of their source; one a
// registered creator makes gets the array's values too.
void *new_raster_image(const ManagedCall &call, int32_t width, int32_t height, const VariantArg *argb_32_pixels);
void *create_with_options(const ManagedCall &call, const void *options, int32_t width, int32_t height,
                          const VariantArg *argb_32_pixels);

// What the save forms with options save by: the registered exporters are
// asked first, for every image, and a bounds rectangle limits the part saved.
struct SaveOptions {
    const void *options;
    const VariantArg *rectangle = nullptr;
};

// The image behind `self`, or the part of it a rectangle covers (none: all):
// a raster image of the stand-in in its format, a GIF image to a stream as
// its blocks; any other image only through a registered exporter.
void save_to_path(const ManagedCall &call, const void *self, const ManagedClass &owner, const PyStringArg *path,
                  bool over_write, const SaveOptions *with = nullptr);
void save_to_stream(const ManagedCall &call, const void *self, const ManagedClass &owner, const VariantArg *stream,
                    const SaveOptions *with = nullptr);

void resize_image(const ManagedCall &call, const void *self, const ManagedClass &owner, int32_t width, int32_t height,
                  int32_t resize_type);
// By the mode of an ImageResizeSettings object (System.ArgumentNullException
// for none).
void resize_image_by_settings(const ManagedCall &call, const void *self, const ManagedClass &owner, int32_t width,
                              int32_t height, const void *settings);

// The side given (the width, or the height), the other in proportion to the
// image's, rounded to nearest, by the resize type or, with `settings`, by
// their mode (System.ArgumentNullException for none).
void resize_proportionally(const ManagedCall &call, const void *self, const ManagedClass &owner, bool width_given,
                           int32_t size, int32_t resize_type, const void *const *settings = nullptr);

// The entries of the same name and signature in several classes, members of
// a template over the class, so the call log names the class.
template <const ManagedClass &C> struct SharedImageEntries {
    static constexpr const ManagedClass &kOwner = C;
    static constexpr const char *kClass = C.name;

    static void call_000_Save(void *self) {
        ManagedCall call(kClass, __func__);
        on_image(call, self, C, [](RasterImage &image) { save_image_to_source(image); });
    }
    static void call_000_CacheData(void *self) {
        ManagedCall call(kClass, __func__);
        on_image(call, self, C, [](RasterImage &image) { image.cache_data(); });
    }
    static int32_t get_IsCached(void *self) {
        ManagedCall call(kClass, __func__);
        return truth(on_image(call, self, C, [](RasterImage &image) { return image.is_cached(); }));
    }
    static void call_000_Crop(void *self, const VariantArg *rectangle) {
        ManagedCall call(kClass, __func__);
        on_image(call, self, C, [&](RasterImage &image) { image.crop(rectangle_argument(call, rectangle)); });
    }
    static void call_000_RotateFlip(void *self, int32_t rotate_flip_type) {
        ManagedCall call(kClass, __func__);
        on_image(call, self, C, [=](RasterImage &image) { image.rotate_flip(rotate_flip_type); });
    }
};

} // namespace zstandin

// A table's entry of an instance entry `fn` of the class `owner` (a
// ManagedClass) for every image of the class (above), and one of the
// shared entries.
#define ZSTANDIN_IMAGE_METHOD(owner, fn)                                                                           \
    ::zstandin::MethodEntry { (owner).name, #fn, ::zstandin::every_image_entry<owner, &fn> }
#define ZSTANDIN_IMAGE_ENTRY_OF(entries, fn)                                                                       \
    ::zstandin::MethodEntry { entries::kClass, #fn, ::zstandin::every_image_entry<entries::kOwner, &entries::fn> }

#endif
