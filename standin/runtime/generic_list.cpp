#include "standin/runtime/generic_list.h"

#include <type_traits>
#include <variant>

#include "standin/runtime/generic_list_elements.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/protocol_objects.h"
#include "standin/runtime/python_sequence_text.h"

namespace zstandin {

std::shared_ptr<RuntimeType> generic_list_type(const GenericCode &code) {
    return generic_collection_type(code, "System.Collections.Generic.List");
}

GenericList::GenericList(const GenericCode &code) : GenericCollection(code, generic_list_type(code)) {}

GenericList::GenericList(const GenericCode &code, std::shared_ptr<RuntimeType> type)
    : GenericCollection(code, std::move(type)) {}

void GenericList::record(const char *method, std::initializer_list<int64_t> arguments) {
    calls.add(call_line(method, arguments));
}

namespace {

template <typename T> constexpr bool kByIdentity = std::is_same_v<T, PyRef>;
template <typename T> constexpr bool kManaged = std::is_same_v<T, std::shared_ptr<ManagedObject>>;

} // namespace

bool generic_items_equal(const GenericItem &a, const GenericItem &b) {
    if (a.value.index() != b.value.index()) {
        return false;
    }
    return std::visit(
        [&b](const auto &x) -> bool {
            using T = std::decay_t<decltype(x)>;
            const T &y = std::get<T>(b.value);
            if constexpr (kManaged<T>) {
                return same_object(x.get(), y.get());
            } else if constexpr (kByIdentity<T>) {
                return x.get() == y.get();
            } else {
                return x == y;
            }
        },
        a.value);
}

std::optional<int> generic_items_order(const GenericItem &a, const GenericItem &b) {
    const bool a_null = std::holds_alternative<std::monostate>(a.value);
    const bool b_null = std::holds_alternative<std::monostate>(b.value);
    if (a_null || b_null) {
        return static_cast<int>(b_null) - static_cast<int>(a_null);
    }
    if (a.value.index() != b.value.index()) {
        return std::nullopt;
    }
    return std::visit(
        [&b](const auto &x) -> std::optional<int> {
            using T = std::decay_t<decltype(x)>;
            if constexpr (kManaged<T> || kByIdentity<T>) {
                return std::nullopt;
            } else {
                const T &y = std::get<T>(b.value);
                return x < y ? -1 : (y < x ? 1 : 0);
            }
        },
        a.value);
}

GenericItem copy_generic_item(const GenericItem &item) {
    return std::visit(
        [](const auto &x) -> GenericItem {
            using T = std::decay_t<decltype(x)>;
            if constexpr (kByIdentity<T>) {
                std::optional<PyRef> again = PyRef::take(x.get());
                return again ? GenericItem{std::move(*again)} : GenericItem{};
            } else {
                return GenericItem{x};
            }
        },
        item.value);
}

std::vector<GenericItem> copy_generic_items(const std::vector<GenericItem> &items) {
    std::vector<GenericItem> copies;
    copies.reserve(items.size());
    for (const GenericItem &item : items) {
        copies.push_back(copy_generic_item(item));
    }
    return copies;
}

std::string generic_item_text(const GenericItem &item) {
    if (const auto *number = std::get_if<int64_t>(&item.value)) {
        return std::to_string(*number);
    }
    if (const auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&item.value)) {
        return *object ? (*object)->to_string() : "null";
    }
    if (const auto *text = std::get_if<std::u16string>(&item.value)) {
        // As a Latin-1 view of the units, which the view reader takes back.
        std::string latin1;
        for (char16_t unit : *text) {
            latin1 += static_cast<char>(unit < 0x100 ? unit : '?');
        }
        PyStringArg view{static_cast<int32_t>(latin1.size()), 1, latin1.data()};
        return utf8_of_view(view);
    }
    return "null";
}

void raise_generic_index_out_of_range() {
    raise_managed_exception("System.ArgumentOutOfRangeException",
                            "Index was out of range. Must be non-negative and less than the size of the collection.");
}

void raise_generic_unordered() {
    raise_managed_exception("System.InvalidOperationException", "Failed to compare two elements in the array.");
}

std::optional<GenericItem> HandleArg::take(const ManagedCall &call, Arg handle) {
    if (handle == nullptr) {
        return GenericItem{};
    }
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    if (!object) {
        return std::nullopt;
    }
    std::shared_ptr<ManagedObject> copy = object->boxed_copy();
    return GenericItem{copy ? copy : object};
}

std::optional<GenericItem> NullableArg::take(const ManagedCall &call, Arg arg) {
    if (arg.has_value == 0) {
        return GenericItem{};
    }
    if (arg.value == nullptr || arg.value->kind > 1 || arg.value->value == nullptr) {
        raise_managed_exception("System.ArgumentNullException", "Value cannot be null.");
        return std::nullopt;
    }
    return HandleArg::take(call, arg.value->value);
}

std::optional<GenericItem> VariantElementArg::take(const ManagedCall &call, Arg arg) {
    if (arg == nullptr || (arg->kind <= 1 && arg->value == nullptr)) {
        return GenericItem{};
    }
    if (arg->kind == 2) { // a Python implementation, lent for the call
        std::optional<PyRef> kept = PyRef::take(static_cast<PyObject *>(arg->value));
        if (!kept) {
            raise_managed_exception("System.InvalidOperationException", "no reference to the Python object");
            return std::nullopt;
        }
        return GenericItem{std::move(*kept)};
    }
    if (arg->kind > 1) {
        raise_managed_exception("System.ArgumentException", "not an element of the collection");
        return std::nullopt;
    }
    return HandleArg::take(call, arg->value);
}

std::optional<GenericItem> StringArg::take(const ManagedCall &, Arg view) {
    if (view == nullptr || view->length < 0) {
        return GenericItem{};
    }
    return GenericItem{utf16_of_view(*view)};
}

} // namespace zstandin
