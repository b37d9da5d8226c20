/*
 * Turns interop arguments into block and descriptor objects, writes GIF blocks and whole images to
 * a stream, and holds the descriptor list that the registry entries share. An argument of kind 2
 * carries a Python object and is wrapped in a proxy, while other kinds are resolved through
 * handle_argument. Saving an image writes the signature, then passes each block in order to
 * save_gif_block, then writes the trailer.
 */
#include "standin/runtime/gif_blocks.h"

#include <string>

#include "standin/runtime/model_entries.h"
#include "standin/runtime/never_destroyed.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr const char *kGifBlockInterface = "Zorvik.Imaging.FileFormats.Gif.IGifBlock";
constexpr const char *kGifDescriptorInterface = "Zorvik.Imaging.FileFormats.Gif.IGifBlockLoaderDescriptor";

// The extension labels of the managed blocks' classes.
struct BlockLabel {
    const ManagedClass &owner;
    uint8_t label;
};
const BlockLabel kLabels[] = {
    {kManaged_3734493B, 0xFF}, // application extension
    {kManaged_E765FD8D, 0xFE}, // comment
    {kManaged_96BD5236, 0xF9}, // graphics control
    {kManaged_6915D96C, 0x01}, // plain text
};

// The label a managed block saves: its class's, or an unknown extension's own.
uint8_t block_label(ManagedObject &block) {
    const RuntimeType &type = *block.runtime_type();
    for (const BlockLabel &known : kLabels) {
        if (accepts(known.owner, type)) {
            return known.label;
        }
    }
    // Reached when no class in kLabels accepts the type. The label then comes from the model's own
    // property, and an object that is not a ModelObject gives 0.
    auto *model = dynamic_cast<ModelObject *>(&block);
    return model != nullptr ? number_of<uint8_t>(property_field(*model, "get_ExtensionLabel", false)) : 0;
}

} // namespace

Object interface_implementation(const ManagedCall *call, const VariantArg &value, const char *interface_name,
                                Object (*proxy)(PyObject *)) {
    if (value.kind == 2) {
        return value.value != nullptr ? proxy(static_cast<PyObject *>(value.value)) : nullptr;
    }
    Object object = handle_argument(call, value.value);
    // Kinds above 1 are refused here whatever the handle holds, as kind 2 has already returned. A
    // null object of kind 0 or 1 passes and is returned as null, so callers must expect it.
    if (value.kind > 1 || (object && !object->runtime_type()->implements(interface_name))) {
        throw ManagedFault{"System.InvalidCastException",
                           "Unable to cast object of type '" +
                               std::string(object ? object->runtime_type()->full_name()
                                                  : "Zorvik.Tiblor.Interop.PythonObject") +
                               "' to type '" + interface_name + "'."};
    }
    return object;
}

namespace {

Object plain_proxy(PyObject *implementation) { return std::make_shared<PythonProxy>(own_reference(implementation)); }

} // namespace

Object gif_block_of(const ManagedCall *call, const VariantArg &value) {
    return interface_implementation(call, value, kGifBlockInterface, &python_proxy<GifBlockSaver>);
}

Object gif_descriptor_of(const ManagedCall &call, const VariantArg &value) {
    return interface_implementation(&call, value, kGifDescriptorInterface, &python_proxy<GifBlockLoaderDescriptor>);
}

// Takes the same two routes as interface_implementation but checks no interface, so an object of
// any type is accepted.
Object kept_implementation(const ManagedCall &call, const VariantArg &value) {
    if (value.kind == 2) {
        return value.value != nullptr ? plain_proxy(static_cast<PyObject *>(value.value)) : nullptr;
    }
    return handle_argument(&call, value.value);
}

void save_gif_block(const Object &block, const std::shared_ptr<StreamObject> &stream) {
    if (!block) {
        return;
    }
    // Asked first, because a block that can save itself writes all its bytes, introducer included.
    // Only the others fall through to the two bytes below.
    if (auto *saver = dynamic_cast<GifBlockSaver *>(block.get())) {
        saver->save(stream);
        return;
    }
    stream->write_byte(kGifExtensionIntroducer);
    stream->write_byte(block_label(*block));
}

bool is_gif_image(const ManagedObject &object) { return accepts(kManaged_4A4646E2, *object.runtime_type()); }

void save_gif_image(ManagedObject &image, const std::shared_ptr<StreamObject> &stream) {
    // An array of single characters has no terminating zero, so sizeof is exactly the six
    // signature bytes.
    static const uint8_t kSignature[] = {'G', 'I', 'F', '8', '9', 'a'};
    stream->write(kSignature, sizeof kSignature);
    // A copy: a Python block's save may add or remove blocks.
    const std::vector<Object> blocks = image.attachment<GifImageState>().blocks;
    // The copied shared pointers keep a block alive even if an earlier save removes it from the
    // image. Such a block is still written, and one added meanwhile is not.
    for (const Object &block : blocks) {
        save_gif_block(block, stream);
    }
    stream->write_byte(kGifTrailer);
}

// Callers get the list itself, not a copy, so their changes show in every later lookup; code that
// may call back into Python while iterating must copy it first.
std::vector<Object> &gif_descriptors() {
    static auto &descriptors = never_destroyed<std::vector<Object>>();
    return descriptors;
}

} // namespace zstandin
