/*
 * Makes the images behind the format classes' constructors and picks the ancestor entry that
 * answers for them. A constructor describes its source in a FormatOrigin; new_format_image turns
 * that into a plain raster image, or takes the one passed in, and format_image_like rebuilds it
 * under the format's type and number. Faults thrown on the way are caught in new_format_image, so
 * the helpers may throw freely. raster_twin serves the later calls on such an image.
 */
#include "standin/runtime/format_image.h"

#include <string>

#include "standin/runtime/handle_table.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/stream_argument.h"

namespace zstandin {

namespace {

// The raster image an image argument names: System.ArgumentNullException
// for none, System.InvalidCastException for another object.
RasterImage &source_image(const ManagedCall &call, const void *image) {
    if (image == nullptr) {
        throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'image')"};
    }
    return *instance_of<RasterImage>(call, image, kRasterImageClass);
}

// The image case falls through to null, so the caller has to deal with that source before it
// dereferences the result.
std::shared_ptr<RasterImage> origin_image(const ManagedCall &call, const FormatOrigin &origin) {
    switch (origin.source) {
    case FormatSource::none:
        return std::make_shared<RasterImage>(Pixels(0, 0), kRgba32Bpp);
    case FormatSource::size:
        // The size is checked before the pixels are allocated, so a refused size never reaches
        // Pixels.
        check_image_size(origin.width, origin.height);
        return std::make_shared<RasterImage>(Pixels(origin.width, origin.height), kRgba32Bpp);
    case FormatSource::path:
        return load_image_file(path_argument(origin.path, "path"));
    case FormatSource::stream:
        return load_image_stream(stream_argument(call, origin.stream, "stream"));
    case FormatSource::image:
        break;
    }
    return nullptr;
}

} // namespace

// The type and file format come from the caller, never from the source, so an image of one format
// can seed another. The source is not const because reading its pixels may decode them first.
std::shared_ptr<FormatImage> format_image_like(std::shared_ptr<RuntimeType> type, uint64_t file_format,
                                               RasterImage &source) {
    return std::make_shared<FormatImage>(source.pixels(), source.layout(), std::move(type), file_format,
                                         source.source());
}

std::shared_ptr<FormatImage> new_format_image(const ManagedCall &call, const FormatImageClass &owner,
                                              const FormatOrigin &origin) {
    std::optional<std::shared_ptr<FormatImage>> made = guarded([&] {
        std::shared_ptr<RuntimeType> type = class_type(owner.model);
        if (origin.source == FormatSource::image) {
            return format_image_like(type, owner.file_format, source_image(call, origin.image));
        }
        // The temporary image lives until the end of this statement, long enough for its pixels to
        // be taken over.
        return format_image_like(type, owner.file_format, *origin_image(call, origin));
    });
    return made ? *made : nullptr;
}

uint64_t format_file_format(const EntryName &entry, const FormatImageClass &owner, const void *self) {
    ManagedCall call(entry.class_name, entry.method);
    // The answer is the class's constant and is not read from the object; self only has to be
    // live, otherwise the result is 0.
    return call.live_instance(self) ? owner.file_format : 0;
}

void *raster_twin(const EntryName &entry, const char *const *twins, const void *self) {
    HandleState state;
    // A handle that is not a raster image gives null without a fault, which sends format_entry to
    // the model's own entry.
    if (!std::dynamic_pointer_cast<RasterImage>(handles().find(self, state))) {
        return nullptr;
    }
    // The first class with a hand-written entry wins, so the order of the list decides which
    // ancestor answers.
    for (; *twins != nullptr; ++twins) {
        void *function = nullptr;
        if (find_hand_written_method(ZORVIK_ASSEMBLY_NAME, *twins, entry.method, &function) == 0) {
            return function;
        }
    }
    return nullptr;
}

} // namespace zstandin
