// The EXIF blocks beyond the model's properties: a tag removed by its
// number, a text tag's value as a tag value, a copy, and the serialised form (runtime/exif_block.h) that
// JpegExifData.SerializeExifData writes and ExifData.LoadFromBytes reads.
#include <algorithm>

#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/exif_block.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/registrations.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kControllerClass = kManaged_E48946F7;
constexpr ManagedClass kExifDataClass = kManaged_972FB5DA;
constexpr ManagedClass kJpegExifDataClass = kManaged_D7D0B138;

// A new block of the model's class for that wrapper class.
std::shared_ptr<ModelObject> new_block(const ManagedClass &owner) {
    const ModelClass *model = model_class_named(owner.name);
    if (model == nullptr) {
        throw ManagedFault{"System.InvalidOperationException", "the EXIF classes are not in the model"};
    }
    return new_model_object(*model);
}

template <const ManagedClass &C> void remove_tag(const char *entry, void *self, uint16_t tag) {
    ManagedCall call(C.name, entry);
    guarded([&] {
        std::shared_ptr<ModelObject> block = model_instance(call, self, C);
        if (const char *field = tag_field(tag)) {
            // Taken out whole before it is released: a value it holds may
            // run Python code that changes the block's fields.
            auto removed = block->fields.extract(field);
        }
    });
}

void call_000_RemoveTag(void *self, uint16_t tag) { remove_tag<kExifDataClass>(__func__, self, tag); }
void call_001_RemoveTag(void *self, uint16_t tag) { remove_tag<kExifDataClass>(__func__, self, tag); }
void call_000_RemoveTagId(void *self, uint16_t tag) { remove_tag<kExifDataClass>(__func__, self, tag); }

// A text tag's value as a new TiffASCIIType of the tag; null for a tag never
// set, and for one of a number or an object, whose tag type the block does
// not keep.
void *call_000_GetTagValue(void *self, uint16_t tag) {
    ManagedCall call(kExifDataClass.name, __func__);
    return guarded([&]() -> void * {
               std::shared_ptr<ModelObject> block = model_instance(call, self, kExifDataClass);
               const char *field = tag_field(tag);
               auto found = field != nullptr ? block->fields.find(field) : block->fields.end();
               if (found == block->fields.end() || !found->second.text) {
                   return nullptr;
               }
               std::shared_ptr<ModelObject> value = new_model_object(kManaged_A1748577.name);
               store_number(value->fields["TagId"], static_cast<int32_t>(tag));
               value->fields["Text"].text = found->second.text;
               return handles().add(value);
           })
        .value_or(nullptr);
}

// A copy of the block, of its own run-time class.
template <const ManagedClass &C> void *call_000_Clone(void *self) {
    ManagedCall call(C.name, "call_000_Clone");
    return guarded([&] {
               std::shared_ptr<ModelObject> block = model_instance(call, self, C);
               const bool jpeg = accepts(kJpegExifDataClass, *block->runtime_type());
               std::shared_ptr<ModelObject> copy = new_block(jpeg ? kJpegExifDataClass : kExifDataClass);
               copy->copy_fields(*block);
               return handles().add(copy);
           })
        .value_or(nullptr);
}

PyObject *call_000_SerializeExifData(void *self) {
    ManagedCall call(kJpegExifDataClass.name, __func__);
    std::optional<std::vector<uint8_t>> data =
        guarded([&] { return serialized_exif(*model_instance(call, self, kJpegExifDataClass), true); });
    py_bytes_builder_fn build = registrations().bytes_builder;
    return data && build != nullptr ? build(data->data(), static_cast<int32_t>(data->size())) : nullptr;
}

void *call_000_LoadFromBytes(const BytesArg *data) {
    ManagedCall call(kExifDataClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               if (data == nullptr || data->data == nullptr) {
                   throw null_argument("binaryData");
               }
               ParsedExif parsed = parsed_exif(static_cast<const uint8_t *>(data->data),
                                               static_cast<size_t>(std::max(data->length, 0)));
               std::shared_ptr<ModelObject> block = new_block(parsed.jpeg ? kJpegExifDataClass : kExifDataClass);
               block->fields = std::move(parsed.fields);
               return handles().add(block);
           })
        .value_or(nullptr);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kExifDataClass.name, call_000_RemoveTag),
    ZSTANDIN_METHOD(kExifDataClass.name, call_001_RemoveTag),
    ZSTANDIN_METHOD(kExifDataClass.name, call_000_RemoveTagId),
    ZSTANDIN_METHOD(kExifDataClass.name, call_000_GetTagValue),
    ZSTANDIN_METHOD(kExifDataClass.name, call_000_LoadFromBytes),
    ZSTANDIN_METHOD(kJpegExifDataClass.name, call_000_SerializeExifData),
    {kExifDataClass.name, "call_000_Clone", entry_address<&call_000_Clone<kExifDataClass>>},
    {kJpegExifDataClass.name, "call_000_Clone", entry_address<&call_000_Clone<kJpegExifDataClass>>},
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
