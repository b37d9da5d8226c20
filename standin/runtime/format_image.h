// The raster images of the file-format classes (a class derived from
// RasterImage in a format's namespace): images of the stand-in that are
// objects of the format class's run-time type, answer its FileFormat member,
// keep the format class's other properties as the model keeps them, and hold
// a page list for the multipage formats.
//
// The generator picks, per constructor of such a class, where the image comes
// from (the first size, path, stream or image among its parameters), and the
// parameters it keeps as the property of their name; an own entry that an
// ancestor has too, with the same signature, runs the ancestor's hand-written
// entry on these images (format_entry), and the model's otherwise.
#ifndef ZORVIK_STANDIN_RUNTIME_FORMAT_IMAGE_H
#define ZORVIK_STANDIN_RUNTIME_FORMAT_IMAGE_H

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/managed_abi.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/page_list.h"
#include "standin/runtime/raster_image.h"

namespace zstandin {

struct FormatImageClass {
    const ModelClass &model; // the format class: its managed type and base chain
    uint64_t file_format;    // the FileFormat member its images answer
};

class FormatImage : public RasterImage {
  public:
    FormatImage(Pixels pixels, const PixelLayout &layout, std::shared_ptr<RuntimeType> type, uint64_t file_format,
                ImageSource source)
        : RasterImage(std::move(pixels), layout, std::move(type), file_format, std::move(source)) {}

    PageList pages;
};

// operation(pages, image) on the page list of the live format image behind
// `self`, guarded.
template <typename Operation>
auto on_pages(const ManagedCall &call, const void *self, const ManagedClass &owner, Operation operation) {
    return guarded([&] {
        std::shared_ptr<FormatImage> image = instance_of<FormatImage>(call, self, owner);
        return operation(image->pages, *image);
    });
}

// A new image of the type and format with the pixels, layout and source of
// `source` (decoded first when it was not cached).
std::shared_ptr<FormatImage> format_image_like(std::shared_ptr<RuntimeType> type, uint64_t file_format,
                                               RasterImage &source);

enum class FormatSource { none, size, path, stream, image };

// Where a constructor's image comes from: nothing (an image without pixels,
// for a constructor without parameters), a size (a new 32-bit image of
// zeros), a path or stream in the stand-in's format, or another raster image
// whose pixels it copies.
struct FormatOrigin {
    FormatSource source;
    int32_t width = 0, height = 0;
    const PyStringArg *path = nullptr;
    const VariantArg *stream = nullptr;
    const void *image = nullptr;
};

// The new image; null after raising.
std::shared_ptr<FormatImage> new_format_image(const ManagedCall &call, const FormatImageClass &owner,
                                              const FormatOrigin &origin);

// A constructor of a format class: the image from the arguments at `At`
// (the width and the height, for a size), then the arguments `Kept` says it
// keeps (one entry per argument, as the model's constructors keep them).
template <const FormatImageClass &F, const EntryName &Name, FormatSource S, size_t At, const KeptField *Kept,
          typename... Args>
void *format_constructor(Args... args) {
    ManagedCall call(Name.class_name, Name.method);
    if (call.intercepted()) {
        return nullptr;
    }
    const std::tuple<Args...> arguments(args...);
    FormatOrigin origin{S};
    if constexpr (S == FormatSource::size) {
        origin.width = std::get<At>(arguments);
        origin.height = std::get<At + 1>(arguments);
    } else if constexpr (S == FormatSource::path) {
        origin.path = std::get<At>(arguments);
    } else if constexpr (S == FormatSource::stream) {
        origin.stream = std::get<At>(arguments);
    } else if constexpr (S == FormatSource::image) {
        origin.image = std::get<At>(arguments);
    }
    std::shared_ptr<FormatImage> made = new_format_image(call, F, origin);
    if (!made || !keep_fields(call, *made, Kept, args...)) {
        return nullptr;
    }
    return handles().add(made);
}

// A format class's FileFormat: its member, for any live object of it.
uint64_t format_file_format(const EntryName &entry, const FormatImageClass &owner, const void *self);

template <const FormatImageClass &F, const EntryName &Name> uint64_t format_file_format_getter(void *self) {
    return format_file_format(Name, F, self);
}

// The hand-written entry of that name of the first of `twins` (wrapper
// classes of ancestors, null-ended) that has one, when the object behind
// `self` is a raster image of the stand-in; null otherwise.
void *raster_twin(const EntryName &entry, const char *const *twins, const void *self);

// An own entry of a format class that ancestors have too: on a raster image
// their hand-written entry answers (the call logged under both classes, an
// exception armed for this one raised), else the model's.
template <const EntryName &Name, auto Model, const char *const *Twins, typename R, typename... Args>
R format_entry(void *self, Args... args) {
    if (void *twin = raster_twin(Name, Twins, self)) {
        ManagedCall call(Name.class_name, Name.method);
        if (call.intercepted()) {
            return R();
        }
        return reinterpret_cast<R (*)(void *, Args...)>(twin)(self, args...);
    }
    return Model(self, args...);
}

} // namespace zstandin

#endif
