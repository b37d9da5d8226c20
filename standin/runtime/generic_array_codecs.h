// How one element of a generic array arrives, by element kind (see
// generic_array.h for the codec's shape; R is the form an element is read
// in, SqGetItemNoCheck's result).
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_CODECS_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_CODECS_H

#include <type_traits>

#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_list_elements.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/python_typed_items.h"

namespace zstandin {

// A number as its value: signed and unsigned wholes and reals apart, so
// that two compare only with their own kind.
template <typename T> GenericItem number_item(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        return GenericItem{static_cast<double>(value)};
    } else if constexpr (std::is_signed_v<T>) {
        return GenericItem{static_cast<int64_t>(value)};
    } else {
        return GenericItem{static_cast<uint64_t>(value)};
    }
}

template <typename T> struct NumberCodec {
    using V = T;
    using R = T;
    static GenericItem blank() { return number_item(T()); }
    static std::optional<GenericItem> take(const ManagedCall &, const GenericArrayClass &, T value) {
        return number_item(value);
    }
    static constexpr bool kOrdered = true;
};

// The element of a new array of a kind other than numbers.
inline GenericItem null_blank() { return GenericItem{}; }

struct StringCodec {
    using V = const PyStringArg *;
    using R = PyObject *;
    static std::optional<GenericItem> take(const ManagedCall &call, const GenericArrayClass &, V value) {
        return StringArg::take(call, value);
    }
    static constexpr bool kOrdered = true;
};

struct BytesCodec {
    using V = const BytesArg *;
    using R = PyObject *;
    static std::optional<GenericItem> take(const ManagedCall &, const GenericArrayClass &, V value) {
        if (value->held == 0 && value->data == nullptr) {
            return GenericItem{};
        }
        const auto *data = static_cast<const uint8_t *>(value->data);
        return GenericItem{std::vector<uint8_t>(data, data + value->length)};
    }
    static constexpr bool kOrdered = true;
};

// The object behind a handle, checked against the element type; null item
// for a null handle, nullopt after raising.
inline std::optional<GenericItem> element_object(const ManagedCall &call, const GenericArrayClass &owner,
                                                 const void *handle, bool copy) {
    if (handle == nullptr) {
        return GenericItem{};
    }
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    if (!object) {
        return std::nullopt;
    }
    if (!object->runtime_type()->derives_from(*runtime_type_named(owner.element_type))) {
        raise_invalid_cast(object->runtime_type()->full_name(), owner.element_type);
        return std::nullopt;
    }
    std::shared_ptr<ManagedObject> kept = copy ? object->boxed_copy() : object;
    return GenericItem{kept ? kept : object};
}

// Classes: the element is the object itself.
struct HandleCodec {
    using V = void *;
    using R = void *;
    static std::optional<GenericItem> take(const ManagedCall &call, const GenericArrayClass &owner, V value) {
        return element_object(call, owner, value, false);
    }
    static constexpr bool kOrdered = false;
};

// Structures (a copy of the box) and nested arrays (the inner array's
// object), in a record.
template <bool Copy> struct RecordCodec {
    using V = const VariantArg *;
    using R = void *;
    static std::optional<GenericItem> take(const ManagedCall &call, const GenericArrayClass &owner, V value) {
        if (value->kind > 1) {
            raise_invalid_cast("Zorvik.Tiblor.Interop.PythonObject", owner.element_type);
            return std::nullopt;
        }
        return element_object(call, owner, value->value, Copy);
    }
    static constexpr bool kOrdered = false;
};
using StructureCodec = RecordCodec<true>;

// Nested arrays: an inner array, or a Python list or sequence the inner
// array's converter passed for the managed side to read (kinds 2 and 3),
// which becomes a new inner array.
struct NestedCodec {
    using V = const VariantArg *;
    using R = void *;
    static constexpr uint32_t kPythonList = 2, kPythonSequence = 3;
    static std::optional<GenericItem> take(const ManagedCall &call, const GenericArrayClass &owner, V value) {
        if (value->kind == kPythonList || value->kind == kPythonSequence) {
            return python_inner_array(call, inner_code_of(owner), *value);
        }
        return RecordCodec<false>::take(call, owner, value);
    }
    static constexpr bool kOrdered = false;
};

// Interfaces: a managed implementation, or a Python one (kind 2), which the
// array keeps and lends back.
struct InterfaceCodec {
    using V = const VariantArg *;
    using R = VariantArg;
    static constexpr uint32_t kPythonObject = 2;
    static std::optional<GenericItem> take(const ManagedCall &call, const GenericArrayClass &owner, V value) {
        if (value->kind == kPythonObject) {
            std::optional<PyRef> kept = PyRef::take(static_cast<PyObject *>(value->value));
            if (!kept) {
                raise_managed_exception("System.InvalidOperationException", "The Python primitives are not registered.");
                return std::nullopt;
            }
            return GenericItem{std::move(*kept)};
        }
        return element_object(call, owner, value->value, false);
    }
    static constexpr bool kOrdered = false;
};

} // namespace zstandin

#endif
