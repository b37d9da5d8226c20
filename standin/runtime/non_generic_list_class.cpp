// The wrapper class of the root image model's untyped list: a protocol list
// (the protocol entries do all its work) made from another collection, whose
// items it copies, or from a Python list or sequence, read item by item
// through the module's callbacks.  Null makes an empty list.
#include <optional>
#include <vector>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/protocol_objects.h"
#include "standin/runtime/python_sequence_readers.h"

namespace zstandin {

namespace {

constexpr ManagedClass kNonGenericListClass = {"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_NonGener_B9FB7A9E",
                                               "Zorvik.Imaging.NonGenericList"};
constexpr const char *kClass = kNonGenericListClass.name;

// VariantArg kinds of a list argument beyond handles.
constexpr uint32_t kPythonList = 2, kPythonSequence = 3;

using Items = std::optional<std::vector<ProtocolItem>>;

Items python_items(const ManagedCall &call, const VariantArg *list) {
    std::optional<std::vector<ManagedValue>> values =
        read_python_items(call, static_cast<PyObject *>(list->value),
                          list->kind == kPythonList ? PythonItemsAs::list : PythonItemsAs::sequence);
    if (!values) {
        return std::nullopt;
    }
    std::vector<ProtocolItem> items;
    for (const ManagedValue &value : *values) {
        std::optional<ProtocolItem> item = ProtocolItem::from_value(value);
        if (!item) {
            return std::nullopt;
        }
        items.push_back(std::move(*item));
    }
    return items;
}

// The items a new list starts with; nullopt after raising.
Items initial_items(const ManagedCall &call, const VariantArg *list) {
    if (list->kind == kPythonList || list->kind == kPythonSequence) {
        return python_items(call, list);
    }
    if (list->kind > kPythonSequence) {
        raise_managed_exception("System.InvalidCastException", "Specified cast is not valid.");
        return std::nullopt;
    }
    std::vector<ProtocolItem> items;
    if (list->value == nullptr) {
        return items;
    }
    std::shared_ptr<ItemCollection> source = collection_of(call, list->value, Protocol::Collection);
    if (!source) {
        return std::nullopt;
    }
    for (const ProtocolItem &item : source->items) {
        items.push_back(item.copy());
    }
    return items;
}

void *ctor_000_NonGenericList(const VariantArg *list) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    Items items = initial_items(call, list);
    if (!items) {
        return nullptr;
    }
    auto created = std::make_shared<ItemCollection>(class_type(kNonGenericListClass), false);
    created->items = std::move(*items);
    return handles().add(created);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_NonGenericList),
    ZSTANDIN_CLASS_BUILTINS(kNonGenericListClass),
};

const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, kMethods,
                                       sizeof kMethods / sizeof kMethods[0]});

} // namespace

} // namespace zstandin
