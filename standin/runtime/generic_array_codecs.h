// How one element of a generic array crosses, by element kind (see
// generic_array.h for the codec's shape).
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_CODECS_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_CODECS_H

#include <string>

#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/py_text.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/text_object.h"

namespace zstandin {

// Null items first, then by `less` of two present ones.
template <typename Less> int null_first(const ProtocolItem &a, const ProtocolItem &b, Less less) {
    if (a.is_null() || b.is_null()) {
        return static_cast<int>(b.is_null()) - static_cast<int>(a.is_null());
    }
    return less(a, b) ? -1 : (less(b, a) ? 1 : 0);
}

template <typename T> struct NumberCodec {
    using V = T;
    using R = T;
    static ProtocolItem boxed(const GenericArrayClass &owner, T value) {
        return ProtocolItem::managed(std::make_shared<NumberBox<T>>(runtime_type_named(owner.element_type), value));
    }
    static ProtocolItem blank(const GenericArrayClass &owner) { return boxed(owner, T()); }
    static std::optional<ProtocolItem> take(const ManagedCall &, const GenericArrayClass &owner, T value) {
        return boxed(owner, value);
    }
    static T value_of(const ProtocolItem &item) {
        auto *box = dynamic_cast<const NumberBox<T> *>(item.managed_object());
        return box != nullptr ? box->value() : T();
    }
    static bool give(const ProtocolItem &item, R *out) {
        *out = value_of(item);
        return true;
    }
    static constexpr bool kOrdered = true;
    static int order(const ProtocolItem &a, const ProtocolItem &b) {
        const T x = value_of(a), y = value_of(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
};

// The element of a new array of a kind other than numbers.
inline ProtocolItem null_blank(const GenericArrayClass &) { return ProtocolItem::null_item(); }

// Texts and byte strings: a text object of the content, null for None.
inline ProtocolItem text_item(const GenericArrayClass &owner, std::string content) {
    return ProtocolItem::managed(
        std::make_shared<TextObject>(runtime_type_named(owner.element_type), std::move(content), false));
}

inline int text_order(const ProtocolItem &a, const ProtocolItem &b) {
    return null_first(a, b, [](const ProtocolItem &x, const ProtocolItem &y) {
        return x.managed_object()->to_string() < y.managed_object()->to_string();
    });
}

struct StringCodec {
    using V = const PyStringArg *;
    using R = PyObject *;
    static std::optional<ProtocolItem> take(const ManagedCall &, const GenericArrayClass &owner, V value) {
        return value->length < 0 ? ProtocolItem::null_item() : text_item(owner, utf8_of_view(*value));
    }
    // A null element leaves null without an exception: the module's None.
    static bool give(const ProtocolItem &item, R *out) {
        *out = nullptr;
        return item.is_null() || (*out = new_py_str(item.managed_object()->to_string())) != nullptr;
    }
    static constexpr bool kOrdered = true;
    static int order(const ProtocolItem &a, const ProtocolItem &b) { return text_order(a, b); }
};

struct BytesCodec {
    using V = const BytesArg *;
    using R = PyObject *;
    static std::optional<ProtocolItem> take(const ManagedCall &, const GenericArrayClass &owner, V value) {
        if (value->held == 0 && value->data == nullptr) {
            return ProtocolItem::null_item();
        }
        return text_item(owner, std::string(static_cast<const char *>(value->data), value->length));
    }
    static bool give(const ProtocolItem &item, R *out) {
        *out = nullptr;
        if (item.is_null()) {
            return true;
        }
        py_bytes_builder_fn build = registrations().bytes_builder;
        const std::string content = item.managed_object()->to_string();
        if (build == nullptr) {
            raise_managed_exception("System.InvalidOperationException", "The bytes builder is not registered.");
            return false;
        }
        *out = build(reinterpret_cast<const uint8_t *>(content.data()), static_cast<int32_t>(content.size()));
        return *out != nullptr;
    }
    static constexpr bool kOrdered = true;
    static int order(const ProtocolItem &a, const ProtocolItem &b) { return text_order(a, b); }
};

// The object behind a handle, checked against the element type; null item
// for a null handle, nullopt after raising.
inline std::optional<ProtocolItem> element_object(const ManagedCall &call, const GenericArrayClass &owner,
                                                  const void *handle, bool copy) {
    if (handle == nullptr) {
        return ProtocolItem::null_item();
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
    return ProtocolItem::managed(kept ? kept : object);
}

// A new handle to the element (to a copy of a box); null for a null one.
inline bool give_handle(const ProtocolItem &item, void **out, bool copy) {
    std::shared_ptr<ManagedObject> object = item.shared_object();
    std::shared_ptr<ManagedObject> copied = object && copy ? object->boxed_copy() : nullptr;
    *out = object ? handles().add(copied ? copied : object) : nullptr;
    return true;
}

// Classes and nested arrays: the element is the object itself.
struct HandleCodec {
    using V = void *;
    using R = void *;
    static std::optional<ProtocolItem> take(const ManagedCall &call, const GenericArrayClass &owner, V value) {
        return element_object(call, owner, value, false);
    }
    static bool give(const ProtocolItem &item, R *out) { return give_handle(item, out, false); }
    static constexpr bool kOrdered = false;
};

// Structures (a copy of the box, in and out) and nested arrays (the inner
// array's object), in a record.
template <bool Copy> struct RecordCodec {
    using V = const VariantArg *;
    using R = void *;
    static std::optional<ProtocolItem> take(const ManagedCall &call, const GenericArrayClass &owner, V value) {
        if (value->kind > 1) {
            raise_invalid_cast("Zorvik.Tiblor.Interop.PythonObject", owner.element_type);
            return std::nullopt;
        }
        return element_object(call, owner, value->value, Copy);
    }
    static bool give(const ProtocolItem &item, R *out) { return give_handle(item, out, Copy); }
    static constexpr bool kOrdered = false;
};
using StructureCodec = RecordCodec<true>;
using NestedCodec = RecordCodec<false>;

// Interfaces: a managed implementation, or a Python one (kind 2), which the
// array keeps and lends back.
struct InterfaceCodec {
    using V = const VariantArg *;
    using R = VariantArg;
    static constexpr uint32_t kPythonObject = 2;
    static std::optional<ProtocolItem> take(const ManagedCall &call, const GenericArrayClass &owner, V value) {
        if (value->kind == kPythonObject) {
            return ProtocolItem::python(static_cast<PyObject *>(value->value), kPyOpaque);
        }
        return element_object(call, owner, value->value, false);
    }
    static bool give(const ProtocolItem &item, R *out) {
        if (PyObject *python = item.python_object()) {
            *out = VariantArg{kPythonObject, python};
            return true;
        }
        out->kind = 0;
        return give_handle(item, &out->value, false);
    }
    static constexpr bool kOrdered = false;
};

} // namespace zstandin

#endif
