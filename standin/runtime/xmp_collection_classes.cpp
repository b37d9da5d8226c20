// The XMP collections: an XmpCollection or XmpArray is a list of IXmpType
// items of its own run-time type, which the list-interface and
// collection-interface classes of IXmpType serve (generic_list_classes.cpp);
// the module takes its sequence slots from those.  `Add` appends an item as
// the list's own Add does, `AddItem` a new XmpText of the text.  The items an
// XmpArray is made with are not kept; its other entries are the catalogue's
// defaults.
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "host/managed_abi.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/generic_list_elements.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr const char *kCollection = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpColle_0680570F";
constexpr const char *kArray = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpArray_A133B6FB";
constexpr const char *kItemCode = "4559CA34";

// A new, empty collection of the class, as a handle; null after raising.
void *new_collection(const char *class_name, const char *method) {
    ManagedCall call(class_name, method);
    if (call.intercepted()) {
        return nullptr;
    }
    std::optional<void *> made = guarded([&] {
        const ModelClass *owner = model_class_named(class_name);
        const GenericCode *code = find_generic_code(kItemCode);
        if (owner == nullptr || code == nullptr) {
            throw ManagedFault{"System.TypeLoadException", std::string("no collection class ") + class_name};
        }
        return handles().add(std::make_shared<GenericList>(*code, class_type(*owner)));
    });
    return made ? *made : nullptr;
}

void *ctor_000_XmpCollection() { return new_collection(kCollection, __func__); }

void *ctor_000_XmpArray(int32_t, const VariantArg *) { return new_collection(kArray, __func__); }

// item(call) appended to the collection (an XmpCollection or an XmpArray)
// behind `self`; item answers nullopt after raising.
template <typename Item> void append_item(const char *method, void *self, Item item) {
    ManagedCall call(kCollection, method);
    guarded([&] {
        std::shared_ptr<ManagedObject> object = call.live_instance(self);
        if (!object) {
            throw AlreadyRaised{};
        }
        auto list = std::dynamic_pointer_cast<GenericList>(object);
        if (!list || &list->code != find_generic_code(kItemCode)) {
            throw ManagedFault{"System.InvalidCastException", "not an XMP collection of the stand-in"};
        }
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
        std::shared_ptr<ModelObject> text = new_model_object(kManaged_ED0F0AFB.name);
        if (item != nullptr && item->length >= 0) {
            text->fields["Value"].text = utf16_of_view(*item);
        }
        return GenericItem{std::static_pointer_cast<ManagedObject>(text)};
    });
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kCollection, ctor_000_XmpCollection),
    ZSTANDIN_METHOD(kArray, ctor_000_XmpArray),
    ZSTANDIN_METHOD(kCollection, call_000_Add),
    ZSTANDIN_METHOD(kCollection, call_000_AddItem),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
