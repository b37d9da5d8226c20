// The items of the stand-in's protocol collections: a null reference, a
// managed object, or a Python object the collection keeps a reference to
// (taken and dropped through the module's object primitives).  Python
// numbers compare by value and str by code point, as the module's value
// readers give them; other Python objects compare by identity, managed
// objects by their Equals.
#ifndef ZORVIK_STANDIN_RUNTIME_PROTOCOL_ITEMS_H
#define ZORVIK_STANDIN_RUNTIME_PROTOCOL_ITEMS_H

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "host/managed_abi.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/managed_object.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/python_sequence_values.h"

namespace zstandin {

// Kinds of a Python item as the module tags values (VariantArg); any other
// kind is compared by identity.
enum PythonItemKind : uint32_t { kPyStr = 2, kPyBool = 4, kPyInt = 5, kPyFloat = 6, kPyOpaque = 0xFFFFFFFFu };

class ProtocolItem {
  public:
    static ProtocolItem null_item() { return ProtocolItem(); }
    static ProtocolItem managed(std::shared_ptr<ManagedObject> object);
    // Nullopt when the primitives are not registered, or when reading the
    // value failed (the Python error stays pending).
    static std::optional<ProtocolItem> python(PyObject *obj, uint32_t kind);
    // What the module passed; nullopt with a managed or Python error pending.
    static std::optional<ProtocolItem> from_variant(const ManagedCall &call, const VariantArg *arg);
    // What a Python callback gave, kept as from_variant keeps it: a str,
    // which only its text survived, becomes a new str of that text.
    // Nullopt after raising the managed exception.
    static std::optional<ProtocolItem> from_value(const ManagedValue &value);

    ProtocolItem(ProtocolItem &&) noexcept = default;
    ProtocolItem &operator=(ProtocolItem &&) noexcept = default;

    // Another reference to the same object (null when no reference could be taken).
    ProtocolItem copy() const;
    // A new reference for the module: None, the Python object, or a
    // zorvik.lumiret Object over a new handle.  Null with a Python error.
    PyObject *to_python() const;
    bool equals(const ProtocolItem &other) const;
    // Items order within one sort class: null (first), numbers, texts; -1
    // for an item that has no order.
    int sort_class() const;
    // Negative, zero or positive, for two items of one sort class (or null).
    int compare(const ProtocolItem &other) const;

    bool is_null() const { return std::holds_alternative<std::monostate>(value_); }
    PyObject *python_object() const; // borrowed; null for the other items
    const ManagedObject *managed_object() const;
    std::shared_ptr<ManagedObject> shared_object() const; // null for the other items

  private:
    using Key = std::variant<std::monostate, long double, std::u32string>; // identity, number, text
    struct PythonValue {
        PyRef ref;
        Key key;
    };

    ProtocolItem() = default;
    explicit ProtocolItem(std::shared_ptr<ManagedObject> object) : value_(std::move(object)) {}
    explicit ProtocolItem(PythonValue python) : value_(std::move(python)) {}

    std::variant<std::monostate, std::shared_ptr<ManagedObject>, PythonValue> value_;
};

// A new zorvik.lumiret Object over a new handle to the object, as the
// module's write table makes it (a managed result the entry builds itself);
// null with a Python error, or before the tables are registered.
PyObject *python_object_of(std::shared_ptr<ManagedObject> object);

} // namespace zstandin

#endif
