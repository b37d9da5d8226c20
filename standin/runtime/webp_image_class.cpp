// The WebP image beyond the model's properties: it keeps its blocks in order
// (add, insert, remove, clear), a Python frame by a reference of its own,
// whose left, top and duration it reads through the frame's reverse entries
// as it takes it (a failure adds nothing).  Its pages are those of its page
// list, which `AddPage` adds to.
#include "standin/runtime/block_list.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/format_image.h"
#include "standin/runtime/gif_blocks.h"
#include "standin/runtime/method_registry.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kWebPImageClass = kManaged_4A46C642;
constexpr const char *kFrameInterface = "Zorvik.Imaging.FileFormats.Webp.IFrame";

struct WebPImageState {
    std::vector<Object> blocks;
};

// operation(call, image, state) of the WebP image behind `self`, guarded.
template <typename Operation> void on_webp(const char *entry, const void *self, Operation operation) {
    ManagedCall call(kWebPImageClass.name, entry);
    guarded([&] {
        Object image = class_instance<ManagedObject>(call, self, kWebPImageClass);
        operation(call, *image, image->attachment<WebPImageState>());
    });
}

Object frame_of(const ManagedCall &call, const VariantArg &value) {
    return interface_implementation(&call, value, kFrameInterface, &python_proxy<WebPFrame>);
}

// The frame an add or insert takes into `image`, read whole before the list
// changes; the image must be live still after reading a Python frame, whose
// properties may dispose it.
Object taken_frame(const ManagedCall &call, const ManagedObject &image, const VariantArg *block) {
    Object frame = required_block(frame_of(call, *block));
    if (auto *python = dynamic_cast<WebPFrame *>(frame.get())) {
        python->placement();
        require_live(image);
    }
    return frame;
}

void call_000_AddBlock(void *self, const VariantArg *block) {
    on_webp(__func__, self, [&](const ManagedCall &call, ManagedObject &image, WebPImageState &state) {
        state.blocks.push_back(taken_frame(call, image, block));
    });
}

void call_000_InsertBlock(void *self, int32_t index, const VariantArg *block) {
    on_webp(__func__, self, [&](const ManagedCall &call, ManagedObject &image, WebPImageState &state) {
        insert_block(state.blocks, index, taken_frame(call, image, block));
    });
}

void call_000_RemoveBlock(void *self, const VariantArg *block) {
    on_webp(__func__, self, [&](const ManagedCall &call, ManagedObject &, WebPImageState &state) {
        remove_block(state.blocks, frame_of(call, *block));
    });
}

void call_000_ClearBlocks(void *self) {
    on_webp(__func__, self,
            [](const ManagedCall &, ManagedObject &, WebPImageState &state) { clear_blocks(state.blocks); });
}

// A page is kept by identity in the image's page list, which its page count
// and pages answer (as an ICO image keeps its pages).
void call_000_AddPage(void *self, void *page) {
    ManagedCall call(kWebPImageClass.name, __func__);
    on_pages(call, self, kWebPImageClass, [&](PageList &pages, FormatImage &) {
        if (page == nullptr) {
            throw null_argument("page");
        }
        std::shared_ptr<ManagedObject> added = call.live_instance(page);
        if (!added) {
            throw AlreadyRaised{};
        }
        pages.add(std::move(added));
    });
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kWebPImageClass.name, call_000_AddPage),
    ZSTANDIN_METHOD(kWebPImageClass.name, call_000_AddBlock),
    ZSTANDIN_METHOD(kWebPImageClass.name, call_000_InsertBlock),
    ZSTANDIN_METHOD(kWebPImageClass.name, call_000_RemoveBlock),
    ZSTANDIN_METHOD(kWebPImageClass.name, call_000_ClearBlocks),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
