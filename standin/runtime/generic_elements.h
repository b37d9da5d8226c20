// How an element of a generic collection crosses the entries of the
// generic-instance classes, one form per kind of element type:
//
//     using Value = ...;   what the collection keeps
//     using Arg = ...;     the parameter an element arrives as
//     using Out = ...;     the storage an element is handed back in
//     using Direct = ...;  the answer of "SqGetItemNoCheck" (void: through an Out)
//     static std::optional<Value> take(const ManagedCall &, Arg);  nullopt after raising
//     static bool deliver(const Value &, Out *);                    false after raising
//     static Direct direct(const Value &);
//     static bool equals(const Value &, const Value &);
//     static int order(const Value &, const Value &);  negative, 0, positive; kUnordered: no order
//
// Numbers are kept at their width, class elements by identity (a boxed value
// by copy), texts as their UTF-8.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_ELEMENTS_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_ELEMENTS_H

#include <memory>
#include <optional>
#include <string>

#include "host/managed_abi.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/py_text.h"
#include "standin/runtime/python_sequence_text.h"

namespace zstandin {

inline constexpr int kUnordered = 2;

template <typename N, typename Wide> struct NumberElement {
    using Value = N;
    using Arg = N;
    using Out = N;
    using Direct = Wide; // a short number widens with its sign
    static std::optional<Value> take(const ManagedCall &, Arg value) { return value; }
    static bool deliver(const Value &value, Out *out) {
        *out = value;
        return true;
    }
    static Direct direct(const Value &value) { return value; }
    static bool equals(const Value &a, const Value &b) { return a == b; }
    static int order(const Value &a, const Value &b) { return a < b ? -1 : (b < a ? 1 : 0); }
};
using Int32Element = NumberElement<int32_t, int32_t>;
using Int16Element = NumberElement<int16_t, int32_t>;

// A managed reference: kept by identity, null for None; a boxed value is
// kept as a copy of its own.
struct HandleElement {
    using Value = std::shared_ptr<ManagedObject>;
    using Arg = void *;
    using Out = void *;
    using Direct = void *;
    static Value kept(std::shared_ptr<ManagedObject> object) {
        std::shared_ptr<ManagedObject> copy = object ? object->boxed_copy() : nullptr;
        return copy ? copy : object;
    }
    static std::optional<Value> take(const ManagedCall &call, Arg handle) {
        if (handle == nullptr) {
            return Value();
        }
        Value object = call.instance(handle);
        return object ? std::optional<Value>(kept(std::move(object))) : std::nullopt;
    }
    static Direct direct(const Value &value) { return value ? handles().add(kept(value)) : nullptr; }
    static bool deliver(const Value &value, Out *out) {
        *out = direct(value);
        return true;
    }
    static bool equals(const Value &a, const Value &b) { return a == b || (a && b && a->equals(*b)); }
    static int order(const Value &a, const Value &b) { return !a && !b ? 0 : (!a ? -1 : (!b ? 1 : kUnordered)); }
};

// A nullable value: the record pair of the module, a boxed value or none.
struct NullableElement {
    struct Arg {
        uint32_t has_value;
        VariantArg *value;
    };
    struct Out {
        uint32_t has_value;
        void *value; // at the next 8-byte boundary
    };
    using Value = std::shared_ptr<ManagedObject>; // null: no value
    using Direct = void;
    static std::optional<Value> take(const ManagedCall &call, Arg arg) {
        if (arg.has_value == 0) {
            return Value();
        }
        if (arg.value == nullptr || arg.value->kind > 1 || arg.value->value == nullptr) {
            raise_missing_value();
            return std::nullopt;
        }
        return HandleElement::take(call, arg.value->value);
    }
    static bool deliver(const Value &value, Out *out) {
        out->has_value = value ? 1 : 0;
        out->value = HandleElement::direct(value);
        return true;
    }
    static bool equals(const Value &a, const Value &b) { return HandleElement::equals(a, b); }
    static int order(const Value &a, const Value &b) { return HandleElement::order(a, b); }
    static void raise_missing_value();
};

// A text, from the view of a Python str (length -1: None) to a new str.
struct StringElement {
    using Value = std::optional<std::string>;
    using Arg = const PyStringArg *;
    using Out = PyObject *;
    using Direct = PyObject *;
    static std::optional<Value> take(const ManagedCall &, Arg view) {
        if (view == nullptr || view->length < 0) {
            return Value();
        }
        return Value(utf8_of_view(*view));
    }
    // None for a null text; null after raising when no str could be made.
    static Direct direct(const Value &value);
    static bool deliver(const Value &value, Out *out) {
        *out = direct(value);
        return *out != nullptr || !value;
    }
    static bool equals(const Value &a, const Value &b) { return a == b; }
    static int order(const Value &a, const Value &b) { return a < b ? -1 : (b < a ? 1 : 0); }
};

} // namespace zstandin

#endif
