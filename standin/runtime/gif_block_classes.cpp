// The GIF block classes beyond the model's properties: the Byte constants of
// the block syntax (one-byte results, their register's upper bits set), the
// graphics-control flags packed, each block's save, and the registry of
// block loader descriptors.
#include <algorithm>

#include "standin/runtime/byte_result.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/gif_blocks.h"
#include "standin/runtime/image_registries.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/stream_argument.h"
#include "standin/runtime/stream_container.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

// Namespace-scope constants, because the templates below take the class as a reference template
// argument, which must name an object with static storage.
constexpr ManagedClass kBlockClass = kManaged_5C17EE60;
constexpr ManagedClass kRegistryClass = kManaged_6A2776E8;
constexpr ManagedClass kApplicationClass = kManaged_3734493B;
constexpr ManagedClass kCommentClass = kManaged_E765FD8D;
constexpr ManagedClass kControlClass = kManaged_96BD5236;
constexpr ManagedClass kPlainTextClass = kManaged_6915D96C;
constexpr ManagedClass kUnknownClass = kManaged_7DBDC527;

// A Byte constant of the block syntax.
template <const ManagedClass &C, uint8_t Value> ByteResult byte_constant(const char *entry) {
    // An intercepted call passes on an empty optional instead of the constant, so byte_result can
    // tell the two cases apart.
    ManagedCall call(C.name, entry);
    return byte_result(call.intercepted() ? std::nullopt : std::optional<uint8_t>(Value));
}
// Inside a template __func__ is the plain function name without its arguments, so it equals the
// string that ZSTANDIN_GIF_BYTE makes from the same identifier. The other three getters rely on
// this too.
template <const ManagedClass &C, uint8_t Value> ByteResult getsa_ExtensionIntroducer() {
    return byte_constant<C, Value>(__func__);
}
template <const ManagedClass &C, uint8_t Value> ByteResult getsa_ExtensionLabel() {
    return byte_constant<C, Value>(__func__);
}
template <const ManagedClass &C, uint8_t Value> ByteResult getsa_BlockSize() {
    return byte_constant<C, Value>(__func__);
}
template <const ManagedClass &C, uint8_t Value> ByteResult getsa_SubBlockSize() {
    return byte_constant<C, Value>(__func__);
}

// The packed field of a graphics control extension: the disposal method in
// bits 2 to 4, the user-input flag in bit 1, the transparency flag in bit 0.
ByteResult control_flags(int32_t has_transparent_color, int32_t requires_user_input, int32_t disposal_method) {
    // The entry name is spelled out because __func__ would give control_flags, which is not the
    // name registered in kMethods.
    ManagedCall call(kControlClass.name, "call_000_CreateFlags");
    if (call.intercepted()) {
        return byte_result(std::nullopt);
    }
    // Only the low three bits of the disposal method are kept, so it cannot spill into higher
    // bits, and any nonzero flag counts as one bit. Disposal 2 with transparency and no user input
    // gives 8 | 0 | 1 = 9.
    return byte_result(static_cast<uint8_t>((disposal_method & 7) << 2 | (requires_user_input != 0) << 1 |
                                            (has_transparent_color != 0)));
}

// A block's own save: its introducer and label.
template <const ManagedClass &C> void call_000_Save(void *self, const VariantArg *stream) {
    // C selects the class name for the call and the class that self is looked up as. It does not
    // select the label: save_gif_block works that out from the object's runtime type, so an entry
    // of a base class still writes the label of the actual block.
    ManagedCall call(C.name, "call_000_Save");
    guarded([&] {
        Object block = class_instance<ManagedObject>(call, self, C);
        save_gif_block(block, stream_argument(call, stream, "stream"));
    });
}

// ---- the registry -------------------------------------------------------

bool same_descriptor(const Object &a, const Object &b) { return same_implementation(a, b); }

void call_000_RegisterOpener(const VariantArg *descriptor) {
    ManagedCall call(kRegistryClass.name, __func__);
    if (call.intercepted()) {
        return;
    }
    guarded([&] {
        Object kept = gif_descriptor_of(call, *descriptor);
        // Tested before the list is touched, so a null descriptor raises the exception and leaves
        // the registry as it was.
        if (!kept) {
            throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'openerDescriptor')"};
        }
        std::vector<Object> &descriptors = gif_descriptors();
        // Registering the same implementation again keeps the one entry and its place. The place
        // matters, since first_gif_descriptor asks in list order and takes the first that answers
        // yes.
        if (std::none_of(descriptors.begin(), descriptors.end(),
                         [&](const Object &known) { return same_descriptor(known, kept); })) {
            descriptors.push_back(std::move(kept));
        }
    });
}

void call_000_UnregisterOpener(const VariantArg *descriptor) {
    ManagedCall call(kRegistryClass.name, __func__);
    if (call.intercepted()) {
        return;
    }
    guarded([&] {
        Object known = gif_descriptor_of(call, *descriptor);
        std::vector<Object> &descriptors = gif_descriptors();
        auto found = std::find_if(descriptors.begin(), descriptors.end(),
                                  [&](const Object &kept) { return same_descriptor(kept, known); });
        // A descriptor that was not registered is no error; the list stays as it is.
        if (found != descriptors.end()) {
            // Dropping the proxy may run Python code that comes back here.
            Object dropped = std::move(*found);
            // The slot was emptied by the move, so erasing it releases nothing. The reference goes
            // when dropped leaves its scope, and by then the vector is consistent again for code
            // that registers or unregisters.
            descriptors.erase(found);
        }
    });
}

void *getsa_RegisteredDescriptors() {
    ManagedCall call(kRegistryClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    // When guarded yields no value the answer is null, the same as for an intercepted call.
    return guarded([] { return implementations_array("EB73CE8F", gif_descriptors()); }).value_or(nullptr);
}

// The first descriptor that can load from the container, each asked from
// the stream's position at the start; null for none.
Object first_gif_descriptor(const Object &container) {
    // The container must not be null and must be a StreamContainer, or the reference cast throws
    // std::bad_cast. Both callers pass the result of container_over.
    StreamObject &stream = *dynamic_cast<StreamContainer &>(*container).stream();
    // A stream that cannot seek is not asked for its position; start is then an unused 0 and
    // neither rewind below runs.
    const bool rewinds = stream.can_seek();
    const int64_t start = rewinds ? stream.position() : 0;
    // A copy: a Python descriptor asked may register or unregister.
    const std::vector<Object> descriptors = gif_descriptors();
    for (const Object &descriptor : descriptors) {
        auto *loader = dynamic_cast<GifBlockLoaderDescriptor *>(descriptor.get());
        if (rewinds) {
            stream.seek(start, 0);
        }
        // An entry that does not provide GifBlockLoaderDescriptor counts as a no and the search
        // goes on. The answer is held in a local so that the stream can be rewound before it is
        // acted on.
        const bool answers = loader != nullptr && loader->can_load(container);
        if (rewinds) {
            // Undoes what can_load read, so that a seekable stream is back at start on return,
            // whether a descriptor was found or not. The load entry below depends on this.
            stream.seek(start, 0);
        }
        if (answers) {
            return descriptor;
        }
    }
    return nullptr;
}

void call_000_GetFirstSupportedDescriptor(const VariantArg *stream, VariantArg *out) {
    ManagedCall call(kRegistryClass.name, __func__);
    if (call.intercepted()) {
        return;
    }
    guarded([&] {
        const Object container = container_over(stream_argument(call, stream, "stream"));
        // With no match the descriptor is null, and that null is the answer; nothing is thrown.
        answer_owned(out, first_gif_descriptor(container));
    });
}

void call_000_LoadBlockByFirstSupportedDescriptor(const VariantArg *stream, const VariantArg *palette,
                                                  VariantArg *out) {
    ManagedCall call(kRegistryClass.name, __func__);
    if (call.intercepted()) {
        return;
    }
    guarded([&] {
        const Object container = container_over(stream_argument(call, stream, "stream"));
        // The palette is only passed through to the loader, so it is kept without the interface
        // check that gif_descriptor_of makes.
        const Object lent = kept_implementation(call, *palette);
        const Object descriptor = first_gif_descriptor(container);
        Object block;
        if (descriptor) {
            // The cast cannot fail, because first_gif_descriptor returns only objects that passed
            // the same cast. A seekable stream stands at its starting position again, so load sees
            // the block from its first byte.
            block = dynamic_cast<GifBlockLoaderDescriptor &>(*descriptor).load(container, lent);
        }
        // If no descriptor was found, block is still null and is answered as such.
        answer_owned(out, block);
    });
}

// The owner is used both for its name and as a template argument, so it has to be one of the
// constants above, and each row gets the address of its own instantiation.
#define ZSTANDIN_GIF_BYTE(owner, entry, value)                                                                         \
    MethodEntry { owner.name, #entry, entry_address<&entry<owner, value>> }
#define ZSTANDIN_GIF_SAVE(owner)                                                                                       \
    MethodEntry { owner.name, "call_000_Save", entry_address<&call_000_Save<owner>> }

// Each class lists only the constants it has; the save entry is instantiated once for every block
// class, the unknown extension included.
const MethodEntry kMethods[] = {
    ZSTANDIN_GIF_BYTE(kBlockClass, getsa_ExtensionIntroducer, kGifExtensionIntroducer),
    ZSTANDIN_GIF_BYTE(kApplicationClass, getsa_ExtensionLabel, 0xFF),
    ZSTANDIN_GIF_BYTE(kApplicationClass, getsa_BlockSize, 11),
    ZSTANDIN_GIF_BYTE(kCommentClass, getsa_ExtensionLabel, 0xFE),
    ZSTANDIN_GIF_BYTE(kControlClass, getsa_ExtensionLabel, 0xF9),
    ZSTANDIN_GIF_BYTE(kControlClass, getsa_SubBlockSize, 4),
    ZSTANDIN_GIF_BYTE(kPlainTextClass, getsa_ExtensionLabel, 0x01),
    ZSTANDIN_GIF_BYTE(kPlainTextClass, getsa_BlockSize, 12),
    ZSTANDIN_GIF_BYTE(kPlainTextClass, getsa_SubBlockSize, 255),
    {kControlClass.name, "call_000_CreateFlags", entry_address<&control_flags>},
    ZSTANDIN_GIF_SAVE(kBlockClass),
    ZSTANDIN_GIF_SAVE(kApplicationClass),
    ZSTANDIN_GIF_SAVE(kCommentClass),
    ZSTANDIN_GIF_SAVE(kControlClass),
    ZSTANDIN_GIF_SAVE(kPlainTextClass),
    ZSTANDIN_GIF_SAVE(kUnknownClass),
    ZSTANDIN_METHOD(kRegistryClass.name, call_000_RegisterOpener),
    ZSTANDIN_METHOD(kRegistryClass.name, call_000_UnregisterOpener),
    ZSTANDIN_METHOD(kRegistryClass.name, getsa_RegisteredDescriptors),
    ZSTANDIN_METHOD(kRegistryClass.name, call_000_GetFirstSupportedDescriptor),
    ZSTANDIN_METHOD(kRegistryClass.name, call_000_LoadBlockByFirstSupportedDescriptor),
};

// Used for its construction alone, which hands over the table during static initialisation. It
// stays below kMethods because objects in one file are initialised in the order of their
// definitions.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
