// The GIF image and frame block beyond the model's properties: the image
// keeps its blocks in order (add, insert, remove, clear, an array of them)
// and its frames as its pages (the first frame, pages added, the active
// frame), a Python block by a reference of its own, and the time of every
// frame SetFrameTime gives; the global palette of an
// image and the palette of a frame made with one are their `Palette`
// property; a frame's palette is its own, else its container's; a frame's
// packed flags.
#include "standin/runtime/block_list.h"
#include "standin/runtime/byte_result.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/format_image.h"
#include "standin/runtime/gif_blocks.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_entries.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kGifImageClass = kManaged_4A4646E2;
constexpr ManagedClass kFrameClass = kManaged_D1975122;

// The live object behind an image argument; null for null.
Object argument_object(const ManagedCall &call, const void *handle) {
    Object object = handle_argument(&call, handle);
    if (object) {
        require_live(*object);
    }
    return object;
}

// A property value a constructor sets, kept where the model's accessors
// read it (an image the model does not keep has no such fields).
template <typename T> void set_field(ManagedObject &image, const char *getter, T value) {
    if (ModelField *field = property_field(image, getter, true)) {
        store_number(*field, value);
    }
}

// GifImage's FileFormat member: a GIF image is a format image of its own
// class, made from its first frame's pixels.
constexpr uint64_t kGifFileFormat = 4;

// A new format image of the GIF class, from the origin's pixels; throws
// after raising.
std::shared_ptr<FormatImage> new_gif_format_image(const ManagedCall &call, const ManagedClass &owner,
                                                  const FormatOrigin &origin) {
    const ModelClass *model = model_class_named(owner.name);
    if (model == nullptr) {
        throw ManagedFault{"System.InvalidOperationException", std::string(owner.type_name) + " is not in the model"};
    }
    std::shared_ptr<FormatImage> image = new_format_image(call, FormatImageClass{*model, kGifFileFormat}, origin);
    if (!image) {
        throw AlreadyRaised{};
    }
    return image;
}

// The palette a constructor was given, kept as the `Palette` property (a
// Python palette by a reference of the image's own), so that the property
// answers it; null leaves the property unset.
void keep_palette(const ManagedCall &call, FormatImage &image, const VariantArg *palette) {
    if (palette != nullptr && !store_object(call, *property_field(image, "get_Palette", true), palette)) {
        throw AlreadyRaised{};
    }
}

struct FrameSettings {
    int32_t is_palette_sorted = 0;
    uint8_t color_resolution = 0;
    uint8_t background_color_index = 0;
    uint8_t aspect_ratio = 0;
    int32_t has_trailer = 1;
};

// A new GIF image of the first frame, with the global palette and the
// screen settings.
void *new_gif_image(const char *entry, const void *first_frame, const VariantArg *palette,
                    const FrameSettings &settings) {
    ManagedCall call(kGifImageClass.name, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               Object frame = argument_object(call, first_frame);
               FormatOrigin origin{frame ? FormatSource::image : FormatSource::none};
               origin.image = first_frame;
               std::shared_ptr<FormatImage> image = new_gif_format_image(call, kGifImageClass, origin);
               GifImageState &state = image->attachment<GifImageState>();
               if (frame) {
                   state.frames.push_back(frame);
               }
               state.active_frame = frame;
               keep_palette(call, *image, palette);
               set_field(*image, "get_IsPaletteSorted", settings.is_palette_sorted);
               set_field(*image, "get_PaletteColorResolutionBits", settings.color_resolution);
               set_field(*image, "get_BackgroundColorIndex", settings.background_color_index);
               set_field(*image, "get_PixelAspectRatio", settings.aspect_ratio);
               set_field(*image, "get_HasTrailer", settings.has_trailer);
               return handles().add(image);
           })
        .value_or(nullptr);
}

void *ctor_000_GifImage(void *first_frame, const VariantArg *palette) {
    return new_gif_image(__func__, first_frame, palette, {});
}
void *ctor_001_GifImage(void *first_frame) { return new_gif_image(__func__, first_frame, nullptr, {}); }
void *ctor_002_GifImage(void *first_frame, const VariantArg *palette, int32_t is_palette_sorted,
                        uint8_t color_resolution, uint8_t background_color_index, uint8_t aspect_ratio,
                        int32_t has_trailer) {
    return new_gif_image(__func__, first_frame, palette,
                         {is_palette_sorted, color_resolution, background_color_index, aspect_ratio, has_trailer});
}

// operation(state) of the GIF image behind `self`, guarded.
template <typename Operation> auto on_gif(const char *entry, const void *self, Operation operation) {
    ManagedCall call(kGifImageClass.name, entry);
    return guarded([&] {
        Object image = class_instance<ManagedObject>(call, self, kGifImageClass);
        return operation(call, image->attachment<GifImageState>());
    });
}

void call_000_AddBlock(void *self, const VariantArg *block) {
    on_gif(__func__, self, [&](const ManagedCall &call, GifImageState &state) {
        state.blocks.push_back(required_block(gif_block_of(&call, *block)));
    });
}

void call_000_InsertBlock(void *self, int32_t index, const VariantArg *block) {
    on_gif(__func__, self, [&](const ManagedCall &call, GifImageState &state) {
        insert_block(state.blocks, index, required_block(gif_block_of(&call, *block)));
    });
}

void call_000_RemoveBlock(void *self, const VariantArg *block) {
    on_gif(__func__, self, [&](const ManagedCall &call, GifImageState &state) {
        remove_block(state.blocks, gif_block_of(&call, *block));
    });
}

void call_000_ClearBlocks(void *self) {
    on_gif(__func__, self, [](const ManagedCall &, GifImageState &state) { clear_blocks(state.blocks); });
}

void *get_Blocks(void *self) {
    return on_gif(__func__, self, [](const ManagedCall &, GifImageState &state) {
               return implementations_array("B9AAA04F", state.blocks);
           })
        .value_or(nullptr);
}

void call_000_AddPage(void *self, void *page) {
    on_gif(__func__, self, [&](const ManagedCall &call, GifImageState &state) {
        Object frame = argument_object(call, page);
        if (!frame) {
            throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'page')"};
        }
        state.frames.push_back(std::move(frame));
    });
}

int32_t get_PageCount(void *self) {
    return on_gif(__func__, self, [](const ManagedCall &, GifImageState &state) {
               return static_cast<int32_t>(state.frames.size());
           })
        .value_or(0);
}

void *get_Pages(void *self) {
    return on_gif(__func__, self, [](const ManagedCall &, GifImageState &state) {
               return implementations_array("98B5B8CE", state.frames);
           })
        .value_or(nullptr);
}

void *get_ActiveFrame(void *self) {
    return on_gif(__func__, self, [](const ManagedCall &, GifImageState &state) {
               return state.active_frame ? handles().add(state.active_frame) : nullptr;
           })
        .value_or(nullptr);
}

void set_ActiveFrame(void *self, void *frame) {
    on_gif(__func__, self, [&](const ManagedCall &call, GifImageState &state) {
        state.active_frame = argument_object(call, frame);
    });
}

// Every frame's FrameTime, where its property keeps it.
void call_000_SetFrameTime(void *self, uint16_t time) {
    on_gif(__func__, self, [&](const ManagedCall &, GifImageState &state) {
        for (const Object &frame : state.frames) {
            set_field(*frame, "set_FrameTime", static_cast<int32_t>(time));
        }
    });
}

// ---- the frame block ----------------------------------------------------

// The frame of a size with its own palette.  The model's form of this
// constructor keeps the arguments named like a property (left, top, sorted);
// the palette's parameter is not named `palette`, so it is kept here too.
void *ctor_002_GifFrameBlock(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const VariantArg *palette,
                             int32_t is_palette_sorted, int32_t, uint8_t) {
    ManagedCall call(kFrameClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               FormatOrigin origin{FormatSource::size, width, height};
               std::shared_ptr<FormatImage> frame = new_gif_format_image(call, kFrameClass, origin);
               set_field(*frame, "get_Left", left);
               set_field(*frame, "get_Top", top);
               set_field(*frame, "get_IsPaletteSorted", is_palette_sorted);
               keep_palette(call, *frame, palette);
               return handles().add(frame);
           })
        .value_or(nullptr);
}

void call_000_GetColorPalette(const VariantArg *frame_palette, const VariantArg *container_palette, VariantArg *out) {
    ManagedCall call(kFrameClass.name, __func__);
    if (call.intercepted()) {
        return;
    }
    guarded([&] {
        Object palette = kept_implementation(call, *frame_palette);
        answer_owned(out, palette ? palette : kept_implementation(call, *container_palette));
    });
}

// An image descriptor's packed field: a local palette (bit 7), interlaced
// (bit 6), sorted (bit 5).
ByteResult frame_flags(const VariantArg *palette, int32_t is_palette_sorted, int32_t is_interlaced) {
    ManagedCall call(kFrameClass.name, "call_000_CreateFlags");
    if (call.intercepted()) {
        return byte_result(std::nullopt);
    }
    const bool has_palette = palette != nullptr && palette->value != nullptr;
    return byte_result(
        static_cast<uint8_t>(has_palette << 7 | (is_interlaced != 0) << 6 | (is_palette_sorted != 0) << 5));
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kGifImageClass.name, ctor_000_GifImage),
    ZSTANDIN_METHOD(kGifImageClass.name, ctor_001_GifImage),
    ZSTANDIN_METHOD(kGifImageClass.name, ctor_002_GifImage),
    ZSTANDIN_METHOD(kGifImageClass.name, call_000_AddBlock),
    ZSTANDIN_METHOD(kGifImageClass.name, call_000_InsertBlock),
    ZSTANDIN_METHOD(kGifImageClass.name, call_000_RemoveBlock),
    ZSTANDIN_METHOD(kGifImageClass.name, call_000_ClearBlocks),
    ZSTANDIN_METHOD(kGifImageClass.name, get_Blocks),
    ZSTANDIN_METHOD(kGifImageClass.name, call_000_AddPage),
    ZSTANDIN_METHOD(kGifImageClass.name, get_PageCount),
    ZSTANDIN_METHOD(kGifImageClass.name, get_Pages),
    ZSTANDIN_METHOD(kGifImageClass.name, get_ActiveFrame),
    ZSTANDIN_METHOD(kGifImageClass.name, set_ActiveFrame),
    ZSTANDIN_METHOD(kGifImageClass.name, call_000_SetFrameTime),
    ZSTANDIN_METHOD(kFrameClass.name, ctor_002_GifFrameBlock),
    ZSTANDIN_METHOD(kFrameClass.name, call_000_GetColorPalette),
    {kFrameClass.name, "call_000_CreateFlags", entry_address<&frame_flags>},
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
