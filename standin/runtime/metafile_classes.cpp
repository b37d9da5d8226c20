// The metafile layer, where a test must see records: every drawing,
// clipping and transform entry of the recorder graphics appends a new
// MetaObject to the recorder's record list (the model keeps the clip and the
// background colour as they are set).  `EndRecording` gives an EmfImage whose
// records are that list, `FromEmfImage` a recorder that goes on appending to
// the image's own list; an EmfImage made by either constructor starts with
// an empty list and answers EMF options (a class derived from the options
// base) as its original options.  The record lists are protocol lists of
// their class, as the root's untyped list.  The WMF recorder and image do
// the same with their own classes.  An image made for a size answers it as
// its width, height, size and bounds; a WMF image's frame bounds are (0, 0,
// width, height).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/runtime/boxed_value.h"
#include "standin/runtime/class_builtins.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/list_argument.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/protocol_objects.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kListClass = kManaged_FF6ED651;
constexpr const char *kImageClass = kManaged_EC4F7E3B.name;
constexpr const char *kRecorderClass = kManaged_229E55E3.name;
constexpr const char *kWmfImageClass = kManaged_3E90F25C.name;
constexpr const char *kWmfRecorderClass = kManaged_A07D27E1.name;
constexpr const char *kRecords = "get_Records";

std::shared_ptr<ItemCollection> new_record_list() {
    return std::make_shared<ItemCollection>(class_type(kListClass), false);
}

// The record list an object keeps, made empty when it has none.
std::shared_ptr<ManagedObject> records_of(ManagedObject &object) {
    ModelField *field = property_field(object, kRecords, true);
    if (field == nullptr) {
        throw ManagedFault{"System.InvalidOperationException", "the object keeps no records"};
    }
    if (!field->object) {
        field->object = new_record_list();
    }
    return field->object;
}

// A new object of the wrapper class `owner` keeping `records`.
void *new_with_records(const char *owner, std::shared_ptr<ManagedObject> records) {
    std::shared_ptr<ModelObject> object = new_model_object(owner);
    property_field(*object, kRecords, true)->object = std::move(records);
    return handles().add(object);
}

void append_record(const EntryName &, ManagedObject &recorder) {
    auto list = std::dynamic_pointer_cast<ItemCollection>(records_of(recorder));
    if (!list) {
        throw ManagedFault{"System.InvalidCastException", "the records are no record list"};
    }
    list->items.push_back(ProtocolItem::managed(new_model_object(kManaged_15F1F4CE.name)));
}

void *ctor_000_MetaObjectList(const VariantArg *list) {
    ManagedCall call(kListClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    std::optional<std::vector<ProtocolItem>> items = list_argument_items(call, list);
    if (!items) {
        return nullptr;
    }
    std::shared_ptr<ItemCollection> created = new_record_list();
    created->items = std::move(*items);
    return handles().add(created);
}

void *ctor_001_MetaObjectList() {
    ManagedCall call(kListClass.name, __func__);
    return call.intercepted() ? nullptr : handles().add(new_record_list());
}

// A new object of the wrapper class `owner` with an empty record list.
void *new_recording(const char *owner, const char *entry) {
    ManagedCall call(owner, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([owner] { return new_with_records(owner, new_record_list()); }).value_or(nullptr);
}

// A new image of the class with an empty record list and the size given;
// made(image) adds what the class keeps besides.
template <typename Made>
void *new_sized_recording(const char *owner, const char *entry, int32_t width, int32_t height, Made made) {
    ManagedCall call(owner, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<ModelObject> image = new_model_object(owner);
               property_field(*image, kRecords, true)->object = new_record_list();
               keep_model_image_size(*image, width, height);
               made(*image);
               return handles().add(image);
           })
        .value_or(nullptr);
}

void *ctor_000_EmfImage() { return new_recording(kImageClass, __func__); }

void *ctor_001_EmfImage(int32_t width, int32_t height) {
    return new_sized_recording(kImageClass, __func__, width, height, [](ModelObject &) {});
}

void *ctor_000_WmfImage() { return new_recording(kWmfImageClass, __func__); }

void *ctor_001_WmfImage(int32_t width, int32_t height) {
    return new_sized_recording(kWmfImageClass, __func__, width, height, [&](ModelObject &image) {
        property_field(image, "get_FrameBounds", true)->object =
            std::make_shared<BoxedValue<Rectangle>>(Rectangle{0, 0, width, height});
    });
}

void *call_000_GetOriginalOptions(void *self) {
    ManagedCall call(kImageClass, __func__);
    if (call.intercepted() || !call.live_instance(self)) {
        return nullptr;
    }
    return guarded([] { return handles().add(new_model_object(kManaged_2B127258.name)); }).value_or(nullptr);
}

void *ctor_000_EmfRecorderGraphics2D(const VariantArg *, const VariantArg *, const VariantArg *) {
    return new_recording(kRecorderClass, __func__);
}

void *ctor_000_WmfRecorderGraphics2D(const VariantArg *, int32_t) {
    return new_recording(kWmfRecorderClass, __func__);
}

// A new object of `owner` keeping the records of the live object behind
// `handle` (the recorder's, or the image's a recorder is opened on).
// `recorder` is the wrapper class of the entry, `parameter` the message's
// name of a null image.
void *moved_records(const char *recorder, const char *entry, const void *handle, const char *owner,
                    const char *parameter) {
    ManagedCall call(recorder, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    if (handle == nullptr) {
        raise_managed_exception("System.ArgumentNullException",
                                std::string("Value cannot be null. (Parameter '") + parameter + "')");
        return nullptr;
    }
    std::shared_ptr<ManagedObject> object = call.live_instance(handle);
    if (!object) {
        return nullptr;
    }
    return guarded([&] { return new_with_records(owner, records_of(*object)); }).value_or(nullptr);
}

void *call_000_EndRecording(void *self) {
    return moved_records(kRecorderClass, __func__, self, kImageClass, "emfImage");
}

void *call_000_FromEmfImage(void *image) {
    return moved_records(kRecorderClass, __func__, image, kRecorderClass, "emfImage");
}

void *wmf_end_recording(void *self) {
    return moved_records(kWmfRecorderClass, "call_000_EndRecording", self, kWmfImageClass, "wmfImage");
}

void *call_000_FromWmfImage(void *image) {
    return moved_records(kWmfRecorderClass, __func__, image, kWmfRecorderClass, "wmfImage");
}

// Appends the record itself to the image's records: the number they hold.
int32_t call_000_AddRecord(void *self, void *record) {
    ManagedCall call(kWmfImageClass, __func__);
    if (call.intercepted()) {
        return 0;
    }
    if (record == nullptr) {
        raise_managed_exception("System.ArgumentNullException", "Value cannot be null. (Parameter 'record')");
        return 0;
    }
    std::shared_ptr<ManagedObject> image = call.live_instance(self);
    std::shared_ptr<ManagedObject> added = image ? call.instance(record) : nullptr;
    if (!added) {
        return 0;
    }
    return guarded([&] {
               auto list = std::dynamic_pointer_cast<ItemCollection>(records_of(*image));
               if (!list) {
                   throw ManagedFault{"System.InvalidCastException", "the records are no record list"};
               }
               list->items.push_back(ProtocolItem::managed(std::move(added)));
               return static_cast<int32_t>(list->items.size());
           })
        .value_or(0);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kListClass.name, ctor_000_MetaObjectList),
    ZSTANDIN_METHOD(kListClass.name, ctor_001_MetaObjectList),
    ZSTANDIN_METHOD(kImageClass, ctor_000_EmfImage),
    ZSTANDIN_METHOD(kImageClass, ctor_001_EmfImage),
    ZSTANDIN_METHOD(kImageClass, call_000_GetOriginalOptions),
    ZSTANDIN_METHOD(kRecorderClass, ctor_000_EmfRecorderGraphics2D),
    ZSTANDIN_METHOD(kRecorderClass, call_000_EndRecording),
    ZSTANDIN_METHOD(kRecorderClass, call_000_FromEmfImage),
    ZSTANDIN_METHOD(kWmfImageClass, ctor_000_WmfImage),
    ZSTANDIN_METHOD(kWmfImageClass, ctor_001_WmfImage),
    ZSTANDIN_METHOD(kWmfRecorderClass, ctor_000_WmfRecorderGraphics2D),
    {kWmfRecorderClass, "call_000_EndRecording", entry_address<&wmf_end_recording>},
    ZSTANDIN_METHOD(kWmfRecorderClass, call_000_FromWmfImage),
    ZSTANDIN_METHOD(kWmfImageClass, call_000_AddRecord),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));
const InstanceObserverRegistrar kRecording(kManaged_375D7A9A.name, append_record);

} // namespace

} // namespace zstandin
