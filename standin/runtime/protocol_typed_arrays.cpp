// A managed array of a generic code (T[]) is a System.Array and enumerable,
// as an untyped array is: the protocol classes' reading entries and
// enumeration read its elements as protocol items (a number as a new Python
// int or float, a text as a new str, an object as itself), as they are at
// the call.
#include <type_traits>
#include <variant>

#include "standin/runtime/generic_collection.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/protocol_objects.h"
#include "standin/runtime/python_sequence_errors.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

namespace {

// Positions in the module's write table.
enum : int { kWriteInt64 = 4, kWriteUInt64 = 5, kWriteDouble = 6 };

// A value of that kind keeping what a builder of the module made (a new
// reference, or null with its Python error); null after raising.
std::optional<ManagedValue> made_value(uint32_t kind, PyObject *made) {
    std::optional<PyRef> kept = made != nullptr ? PyRef::adopt(made) : std::nullopt;
    if (!kept) {
        raise_python_failure(kPythonExceptionType);
        return std::nullopt;
    }
    ManagedValue value;
    value.kind = kind;
    value.python = std::move(kept);
    return value;
}

// A Python number the module's write table makes of `value`.
template <typename T> std::optional<ManagedValue> number_value(int position, uint32_t kind, T value) {
    auto write = static_table_entry<PyObject *(*)(T)>(ZORVIK_STATIC_WRITE, position);
    if (write == nullptr) {
        raise_managed_exception("System.InvalidOperationException", "the write table is not registered");
        return std::nullopt;
    }
    return made_value(kind, write(value));
}

// The element as the managed side hands a value over; null after raising.
std::optional<ManagedValue> value_of(const GenericItem &item) {
    return std::visit(
        [](const auto &element) -> std::optional<ManagedValue> {
            using E = std::decay_t<decltype(element)>;
            ManagedValue value;
            if constexpr (std::is_same_v<E, std::monostate>) {
                return value; // null
            } else if constexpr (std::is_same_v<E, int64_t>) {
                return number_value(kWriteInt64, kPyInt, element);
            } else if constexpr (std::is_same_v<E, uint64_t>) {
                return number_value(kWriteUInt64, kPyInt, element);
            } else if constexpr (std::is_same_v<E, double>) {
                return number_value(kWriteDouble, kPyFloat, element);
            } else if constexpr (std::is_same_v<E, std::shared_ptr<ManagedObject>>) {
                value.object = element;
            } else if constexpr (std::is_same_v<E, PyRef>) {
                value.kind = kPyOpaque;
                value.python = PyRef::take(element.get());
            } else if constexpr (std::is_same_v<E, std::u16string>) {
                value.text = element;
            } else if constexpr (std::is_same_v<E, std::vector<uint8_t>>) {
                py_bytes_builder_fn build = registrations().bytes_builder;
                if (build == nullptr) {
                    raise_managed_exception("System.InvalidOperationException", "the bytes builder is not registered");
                    return std::nullopt;
                }
                return made_value(kPyOpaque, build(element.data(), static_cast<int32_t>(element.size())));
            }
            return value;
        },
        item.value);
}

std::optional<std::vector<ProtocolItem>> typed_array_items(const ManagedCall &, const ManagedObject &object) {
    const auto *array = dynamic_cast<const GenericCollection *>(&object);
    if (array == nullptr) {
        raise_invalid_cast(*object.runtime_type(), Protocol::Enumerable);
        return std::nullopt;
    }
    std::vector<ProtocolItem> items;
    for (const GenericItem &element : array->items) {
        std::optional<ManagedValue> value = value_of(element);
        std::optional<ProtocolItem> item = value ? ProtocolItem::from_value(*value) : std::nullopt;
        if (!item) {
            return std::nullopt;
        }
        items.push_back(std::move(*item));
    }
    return items;
}

const EnumeratedTypeRegistrar kTypedArrays("System.Array", typed_array_items);

} // namespace

} // namespace zstandin
