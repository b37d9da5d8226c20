#include "standin/runtime/list_argument.h"

#include "standin/runtime/managed_exception.h"
#include "standin/runtime/python_sequence_readers.h"

namespace zstandin {

namespace {

// VariantArg kinds of a list argument beyond handles.
constexpr uint32_t kPythonList = 2, kPythonSequence = 3;

std::optional<std::vector<ProtocolItem>> python_items(const ManagedCall &call, const VariantArg *list) {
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

} // namespace

std::optional<std::vector<ProtocolItem>> list_argument_items(const ManagedCall &call, const VariantArg *list) {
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

} // namespace zstandin
