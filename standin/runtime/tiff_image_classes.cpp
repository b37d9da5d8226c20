// The TIFF and BigTIFF images beyond the format images' own behaviour: an
// image is made of TiffFrame objects, kept by identity in its page list
// (the frames given, added, inserted, replaced and removed, another image's
// frames, the active frame, a frame made of a page added), with the first
// frame's pixels when it has any.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/runtime/format_image.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/python_typed_items.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kTiffImageClass = kManaged_8F95AD4C;
constexpr ManagedClass kBigTiffImageClass = kManaged_C38F53DF;
constexpr ManagedClass kFrameClass = kManaged_8D5F94DE;
// The FileFormat members of the two formats.
constexpr uint64_t kTiffFileFormat = 32;
constexpr uint64_t kBigTiffFileFormat = 2147483648ull;
// What ByteOrder reads until set: TiffByteOrder.LITTLE_ENDIAN.
constexpr uint16_t kLittleEndian = 18761;
constexpr char kFramesCode[] = "74EA2F28";
constexpr char kFramesType[] = "Zorvik.Imaging.FileFormats.Tiff.TiffFrame[]";

using Frames = std::vector<std::shared_ptr<ManagedObject>>;

ManagedFault null_argument(const char *parameter) {
    return {"System.ArgumentNullException", std::string("Value cannot be null. (Parameter '") + parameter + "')"};
}

// A frame argument: a live TiffFrame.
std::shared_ptr<ManagedObject> frame_of(const ManagedCall &call, const void *frame, const char *parameter) {
    if (frame == nullptr) {
        throw null_argument(parameter);
    }
    return instance_of<ManagedObject>(call, frame, kFrameClass);
}

// The frames of a TiffFrame[] argument (a Python list or sequence read
// through the module's typed tables, each item converted as the TiffFrame
// converter converts); none may be null or disposed, as a frame argument
// may not, once the whole array is read.
Frames frames_of(const ManagedCall &call, const VariantArg *frames) {
    std::optional<Frames> found = class_array_elements(call, *frames, kFramesCode, kFramesType, "frames");
    if (!found) {
        throw AlreadyRaised{};
    }
    for (const std::shared_ptr<ManagedObject> &frame : *found) {
        if (!frame) {
            throw null_argument("frames");
        }
        require_live(*frame);
    }
    return std::move(*found);
}

// A new image of the class holding the frames, with the first one's pixels
// (none when it has none), little-endian.
void *new_tiff_image(const ManagedClass &owner, uint64_t file_format, Frames frames) {
    const ModelClass *model = model_class_named(owner.name);
    if (model == nullptr) {
        throw ManagedFault{"System.InvalidOperationException", std::string(owner.name) + " is not in the model"};
    }
    auto first = frames.empty() ? nullptr : std::dynamic_pointer_cast<RasterImage>(frames.front());
    RasterImage blank(Pixels(0, 0), kRgba32Bpp);
    std::shared_ptr<FormatImage> image = format_image_like(class_type(*model), file_format, first ? *first : blank);
    for (std::shared_ptr<ManagedObject> &frame : frames) {
        image->pages.add(std::move(frame));
    }
    store_number(image->fields["ByteOrder"], kLittleEndian);
    return handles().add(image);
}

template <const ManagedClass &C, uint64_t F> void *image_of_frame(const char *entry, const void *frame) {
    ManagedCall call(C.name, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] { return new_tiff_image(C, F, {frame_of(call, frame, "frame")}); }).value_or(nullptr);
}

template <const ManagedClass &C, uint64_t F> void *image_of_frames(const char *entry, const VariantArg *frames) {
    ManagedCall call(C.name, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] { return new_tiff_image(C, F, frames_of(call, frames)); }).value_or(nullptr);
}

void *ctor_000_TiffImage(void *frame) { return image_of_frame<kTiffImageClass, kTiffFileFormat>(__func__, frame); }
void *ctor_001_TiffImage(const VariantArg *frames) {
    return image_of_frames<kTiffImageClass, kTiffFileFormat>(__func__, frames);
}
void *tiff_call_000_CreateWithFrame(void *frame) {
    return image_of_frame<kTiffImageClass, kTiffFileFormat>("call_000_CreateWithFrame", frame);
}
void *tiff_call_000_CreateWithFrames(const VariantArg *frames) {
    return image_of_frames<kTiffImageClass, kTiffFileFormat>("call_000_CreateWithFrames", frames);
}
void *ctor_000_BigTiffImage(void *frame) {
    return image_of_frame<kBigTiffImageClass, kBigTiffFileFormat>(__func__, frame);
}
void *ctor_001_BigTiffImage(const VariantArg *frames) {
    return image_of_frames<kBigTiffImageClass, kBigTiffFileFormat>(__func__, frames);
}
void *big_call_000_CreateWithFrame(void *frame) {
    return image_of_frame<kBigTiffImageClass, kBigTiffFileFormat>("call_000_CreateWithFrame", frame);
}
void *big_call_000_CreateWithFrames(const VariantArg *frames) {
    return image_of_frames<kBigTiffImageClass, kBigTiffFileFormat>("call_000_CreateWithFrames", frames);
}

// operation(call, frames) on the page list of the TIFF image behind `self`;
// `fallback` after raising.
template <typename R, typename Operation> R on_frames(const char *entry, const void *self, R fallback, Operation operation) {
    ManagedCall call(kTiffImageClass.name, entry);
    return on_pages(call, self, kTiffImageClass, [&](PageList &pages, FormatImage &) { return operation(call, pages); })
        .value_or(fallback);
}

struct Nothing {};

void *frame_handle(const std::shared_ptr<ManagedObject> &frame) { return frame ? handles().add(frame) : nullptr; }

void call_000_AddFrame(void *self, void *frame) {
    on_frames(__func__, self, Nothing{}, [&](const ManagedCall &call, PageList &pages) {
        pages.add(frame_of(call, frame, "frame"));
        return Nothing{};
    });
}

// A page is added as a new frame of its pixels (a TiffFrame of the TIFF
// format, as the TiffFrame constructors make one from an image).
void call_000_AddPage(void *self, void *page) {
    on_frames(__func__, self, Nothing{}, [&](const ManagedCall &call, PageList &pages) {
        if (page == nullptr) {
            throw null_argument("page");
        }
        std::shared_ptr<RasterImage> raster = instance_of<RasterImage>(call, page, kRasterImageClass);
        const ModelClass *frame_class = model_class_named(kFrameClass.name);
        if (frame_class == nullptr) {
            throw ManagedFault{"System.InvalidOperationException",
                               std::string(kFrameClass.name) + " is not in the model"};
        }
        pages.add(format_image_like(class_type(*frame_class), kTiffFileFormat, *raster));
        return Nothing{};
    });
}

// The image must be live still once the frames are read: reading a Python
// list or sequence runs Python code, which may dispose it.
void call_000_AddFrames(void *self, const VariantArg *frames) {
    ManagedCall call(kTiffImageClass.name, __func__);
    on_pages(call, self, kTiffImageClass, [&](PageList &pages, FormatImage &image) {
        Frames added = frames_of(call, frames);
        require_live(image);
        for (std::shared_ptr<ManagedObject> &frame : added) {
            pages.add(std::move(frame));
        }
    });
}

// Another image's frames, after this one's (its own twice over when it is this one).
void call_000_Add(void *self, void *image) {
    on_frames(__func__, self, Nothing{}, [&](const ManagedCall &call, PageList &pages) {
        if (image == nullptr) {
            throw null_argument("image");
        }
        const Frames added = instance_of<FormatImage>(call, image, kTiffImageClass)->pages.pages();
        for (const std::shared_ptr<ManagedObject> &frame : added) {
            pages.add(frame);
        }
        return Nothing{};
    });
}

void call_000_InsertFrame(void *self, int32_t index, void *frame) {
    on_frames(__func__, self, Nothing{}, [&](const ManagedCall &call, PageList &pages) {
        pages.insert(index, frame_of(call, frame, "frame"));
        return Nothing{};
    });
}

void *call_000_ReplaceFrame(void *self, int32_t index, void *new_frame) {
    return on_frames(__func__, self, static_cast<void *>(nullptr), [&](const ManagedCall &call, PageList &pages) {
        std::shared_ptr<ManagedObject> frame = frame_of(call, new_frame, "newFrame");
        std::shared_ptr<ManagedObject> old = pages.remove_at(index);
        pages.insert(index, std::move(frame));
        return frame_handle(old);
    });
}

void *remove_by_index(const char *entry, void *self, int32_t index) {
    return on_frames(entry, self, static_cast<void *>(nullptr),
                     [=](const ManagedCall &, PageList &pages) { return frame_handle(pages.remove_at(index)); });
}

void *call_000_RemoveFrame(void *self, int32_t index) { return remove_by_index(__func__, self, index); }
void *call_000_RemoveFrameByIndex(void *self, int32_t index) { return remove_by_index(__func__, self, index); }

void call_001_RemoveFrame(void *self, void *frame) {
    on_frames(__func__, self, Nothing{}, [&](const ManagedCall &call, PageList &pages) {
        const int32_t index = pages.index_of(frame_of(call, frame, "frame").get());
        if (index < 0) {
            throw ManagedFault{"System.ArgumentException", "The frame is not a frame of this image. (Parameter 'frame')"};
        }
        pages.remove_at(index);
        return Nothing{};
    });
}

void *get_ActiveFrame(void *self) {
    return on_frames(__func__, self, static_cast<void *>(nullptr),
                     [](const ManagedCall &, PageList &pages) { return frame_handle(pages.active()); });
}

void set_ActiveFrame(void *self, void *frame) {
    on_frames(__func__, self, Nothing{}, [&](const ManagedCall &call, PageList &pages) {
        pages.set_active(frame == nullptr ? nullptr : frame_of(call, frame, "value"));
        return Nothing{};
    });
}

void *get_Frames(void *self) {
    return on_frames(__func__, self, static_cast<void *>(nullptr),
                     [](const ManagedCall &, PageList &pages) { return pages.new_array_handle(kFramesCode); });
}

#define ZSTANDIN_TIFF_ENTRY(owner, prefix, entry) {owner.name, #entry, entry_address<&prefix##_##entry>}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kTiffImageClass.name, ctor_000_TiffImage),
    ZSTANDIN_METHOD(kTiffImageClass.name, ctor_001_TiffImage),
    ZSTANDIN_TIFF_ENTRY(kTiffImageClass, tiff, call_000_CreateWithFrame),
    ZSTANDIN_TIFF_ENTRY(kTiffImageClass, tiff, call_000_CreateWithFrames),
    ZSTANDIN_METHOD(kTiffImageClass.name, call_000_AddFrame),
    ZSTANDIN_METHOD(kTiffImageClass.name, call_000_AddFrames),
    ZSTANDIN_METHOD(kTiffImageClass.name, call_000_AddPage),
    ZSTANDIN_METHOD(kTiffImageClass.name, call_000_Add),
    ZSTANDIN_METHOD(kTiffImageClass.name, call_000_InsertFrame),
    ZSTANDIN_METHOD(kTiffImageClass.name, call_000_ReplaceFrame),
    ZSTANDIN_METHOD(kTiffImageClass.name, call_000_RemoveFrame),
    ZSTANDIN_METHOD(kTiffImageClass.name, call_001_RemoveFrame),
    ZSTANDIN_METHOD(kTiffImageClass.name, call_000_RemoveFrameByIndex),
    ZSTANDIN_METHOD(kTiffImageClass.name, get_ActiveFrame),
    ZSTANDIN_METHOD(kTiffImageClass.name, set_ActiveFrame),
    ZSTANDIN_METHOD(kTiffImageClass.name, get_Frames),
    ZSTANDIN_METHOD(kBigTiffImageClass.name, ctor_000_BigTiffImage),
    ZSTANDIN_METHOD(kBigTiffImageClass.name, ctor_001_BigTiffImage),
    ZSTANDIN_TIFF_ENTRY(kBigTiffImageClass, big, call_000_CreateWithFrame),
    ZSTANDIN_TIFF_ENTRY(kBigTiffImageClass, big, call_000_CreateWithFrames),
};

#undef ZSTANDIN_TIFF_ENTRY

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
