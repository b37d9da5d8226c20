// The XMP collections: an XmpCollection or XmpArray is a list of IXmpType
// items of its own run-time type, which the list-interface and
// collection-interface classes of IXmpType serve (generic_list_classes.cpp);
// the module takes its sequence slots from those.  `Add` appends an item as
// the list's own Add does, `AddItem` a new XmpText of the text.  An XmpArray
// starts with an XmpText of each text it is made with, and its `Values` are
// the items' texts; its other entries are the catalogue's defaults.
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "host/managed_abi.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/generic_list_elements.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr const char *kCollection = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpColle_0680570F";
constexpr const char *kArray = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpArray_A133B6FB";
constexpr const char *kItemCode = "4559CA34";

constexpr const char *kTextCode = "B3A70401";

// A new, empty collection of the class.
std::shared_ptr<GenericList> empty_collection(const char *class_name) {
    const ModelClass *owner = model_class_named(class_name);
    const GenericCode *code = find_generic_code(kItemCode);
    if (owner == nullptr || code == nullptr) {
        throw ManagedFault{"System.TypeLoadException", std::string("no collection class ") + class_name};
    }
    return std::make_shared<GenericList>(*code, class_type(*owner));
}

// A new XmpText item of the text (none: an XmpText without a value).
GenericItem text_item(const std::u16string *text) {
    std::shared_ptr<ModelObject> made = new_model_object(kManaged_ED0F0AFB.name);
    if (text != nullptr) {
        made->fields["Value"].text = *text;
    }
    return GenericItem{std::static_pointer_cast<ManagedObject>(made)};
}

void *ctor_000_XmpCollection() {
    ManagedCall call(kCollection, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] { return handles().add(empty_collection(kCollection)); }).value_or(nullptr);
}

// The texts are read whole (a Python list through the module's typed
// tables) before the array is made.
void *ctor_000_XmpArray(int32_t, const VariantArg *items) {
    ManagedCall call(kArray, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::optional<std::shared_ptr<ManagedObject>> texts = generic_array_value(call, items, kTextCode);
               if (!texts) {
                   throw AlreadyRaised{};
               }
               std::shared_ptr<GenericList> made = empty_collection(kArray);
               if (auto given = std::dynamic_pointer_cast<GenericCollection>(*texts)) {
                   for (const GenericItem &text : given->items) {
                       made->items.push_back(text_item(std::get_if<std::u16string>(&text.value)));
                   }
               }
               return handles().add(made);
           })
        .value_or(nullptr);
}

// The XMP collection (an XmpCollection or an XmpArray) behind `self`.
std::shared_ptr<GenericList> xmp_list(const ManagedCall &call, const void *self) {
    std::shared_ptr<ManagedObject> object = call.live_instance(self);
    if (!object) {
        throw AlreadyRaised{};
    }
    auto list = std::dynamic_pointer_cast<GenericList>(object);
    if (!list || &list->code != find_generic_code(kItemCode)) {
        throw ManagedFault{"System.InvalidCastException", "not an XMP collection of the stand-in"};
    }
    return list;
}

// item(call) appended to the collection behind `self`; item answers nullopt
// after raising.
template <typename Item> void append_item(const char *method, void *self, Item item) {
    ManagedCall call(kCollection, method);
    guarded([&] {
        std::shared_ptr<GenericList> list = xmp_list(call, self);
        std::optional<GenericItem> value = item(call);
        if (!value) {
            throw AlreadyRaised{};
        }
        list->items.push_back(std::move(*value));
        ++list->version;
    });
}

void call_000_Add(void *self, const VariantArg *item) {
    append_item(__func__, self, [&](const ManagedCall &call) { return VariantElementArg::take(call, item); });
}

void call_000_AddItem(void *self, const PyStringArg *item) {
    append_item(__func__, self, [&](const ManagedCall &) -> std::optional<GenericItem> {
        if (item == nullptr || item->length < 0) {
            return text_item(nullptr);
        }
        const std::u16string text = utf16_of_view(*item);
        return text_item(&text);
    });
}

// The Value text of an item of the model (an XmpText); null for none.
const std::u16string *item_text(const GenericItem &item) {
    const auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&item.value);
    const auto *model = object != nullptr ? dynamic_cast<const ModelObject *>(object->get()) : nullptr;
    if (model == nullptr) {
        return nullptr;
    }
    auto found = model->fields.find("Value");
    return found != model->fields.end() && found->second.text ? &*found->second.text : nullptr;
}

// A new String[] of the items' texts in order: an item's Value text, null
// for an item without one.
void *get_Values(void *self) {
    ManagedCall call(kArray, __func__);
    return guarded([&] {
               std::shared_ptr<GenericList> list = xmp_list(call, self);
               std::shared_ptr<GenericArray> values = new_generic_array(kTextCode, list->items.size());
               if (!values) {
                   throw ManagedFault{"System.TypeLoadException", std::string("no array of code ") + kTextCode};
               }
               for (size_t i = 0; i < list->items.size(); ++i) {
                   if (const std::u16string *text = item_text(list->items[i])) {
                       values->items[i].value = *text;
                   }
               }
               return handles().add(values);
           })
        .value_or(nullptr);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kCollection, ctor_000_XmpCollection),
    ZSTANDIN_METHOD(kArray, ctor_000_XmpArray),
    ZSTANDIN_METHOD(kCollection, call_000_Add),
    ZSTANDIN_METHOD(kCollection, call_000_AddItem),
    ZSTANDIN_METHOD(kArray, get_Values),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
