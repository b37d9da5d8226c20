// The stand-in's generic collections of one generic code: typed storage
// every generic kind shares (an enumerable sequence here; lists, list
// interfaces and arrays derive their objects from GenericCollection), the
// enumerator over it, and how an item is written in the form the module's
// element of that code expects.  Every change of the items bumps the
// version; an enumerator made before it raises InvalidOperationException.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_COLLECTION_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_COLLECTION_H

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/managed_abi.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/managed_object.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/runtime_type.h"

namespace zstandin {

// The form the module reads an element of the code in (MoveNext's output).
enum class GenericForm : uint8_t {
    Handle,  // a new handle (a boxed copy for a value)
    Variant, // a VariantArg: kind 0 with a new handle, or kind 2 with a Python object lent
    Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Single, Double,
    String,  // a new str from the module's builder; null for a null string
    Bytes,   // a new bytearray from the module's builder; null for a null array
    NullableHandle, // a has-value word, then a new handle of the boxed value
};

// One generic code as the stand-in serves it (generated: standin_generic.cpp).
struct GenericCode {
    const char *code;
    const char *element;          // the element type's managed full name
    GenericForm form;
    const char *enumerable_class; // "Zorvik.Tiblor.Generic.SiApiEnumerable_" + code
    const char *enumerator_class; // "Zorvik.Tiblor.Generic.SiApiEnumerator_" + code
    // The positions of the module's typed callback tables reading a Python
    // list and a Python sequence of the code's elements (-1: none), and the
    // form they write an element in (a structure passes as a VariantArg).
    int16_t list_table = -1;
    int16_t sequence_table = -1;
    GenericForm passed = GenericForm::Handle;
    // For an element that is itself an array, the code of that array.
    const char *inner = nullptr;
};
// The code of that name; null for a code the stand-in does not serve.
const GenericCode *find_generic_code(const std::string &code);
// The code of an input-only array (no enumerable, but the typed tables
// through which a Python list or sequence passed for it is read); null for
// any other code.
const GenericCode *find_input_only_code(const std::string &code);

// An item: null, a number, a managed object, a Python object (an interface
// implemented in Python), a text or a byte array.
struct GenericItem {
    std::variant<std::monostate, int64_t, uint64_t, double, std::shared_ptr<ManagedObject>, PyRef, std::u16string,
                 std::vector<uint8_t>>
        value;
};

enum class GenericEnumeration {
    Items,          // a new enumerator over the items
    PythonIterator, // the Python iterator given, lent as kind 2
    Null,           // a null enumerator
};

// A status an entry answers once instead of its own, raising first when
// asked, and (MoveNext) after writing the next element anyway.
struct GenericMisreport {
    int32_t status;
    bool raise;
    bool deliver;
};

class GenericCollection : public ManagedObject {
  public:
    GenericCollection(const GenericCode &code, std::shared_ptr<RuntimeType> type)
        : code(code), type_(std::move(type)) {}
    std::shared_ptr<RuntimeType> runtime_type() const override { return type_; }

    const GenericCode &code;
    std::vector<GenericItem> items;
    uint64_t version = 0; // bumped by every change of the items

    GenericEnumeration enumeration = GenericEnumeration::Items;
    std::optional<PyRef> python_iterator;
    int64_t fail_at = -1; // MoveNext raises instead of giving this item
    std::map<std::string, GenericMisreport> misreports;
    std::optional<GenericMisreport> take_misreport(const std::string &method);

  private:
    std::shared_ptr<RuntimeType> type_;
};

// A new, empty sequence (an IEnumerable<T>) of the code.
std::shared_ptr<GenericCollection> new_generic_sequence(const GenericCode &code);

class GenericEnumerator : public ManagedObject {
  public:
    explicit GenericEnumerator(std::shared_ptr<GenericCollection> source);
    std::shared_ptr<RuntimeType> runtime_type() const override;

    std::shared_ptr<GenericCollection> source;
    size_t position = 0;
    uint64_t version;
};

// Run-time types: the enumerable and enumerator interfaces of a code, and a
// collection type of a family ("System.Collections.Generic.List" gives
// "System.Collections.Generic.List`1[System.Int32]"), which implements the
// code's enumerable interface.
std::shared_ptr<RuntimeType> generic_interface_type(const GenericCode &code, bool enumerator);
std::shared_ptr<RuntimeType> generic_collection_type(const GenericCode &code, const std::string &family);
// Whether `type` (or a base) is a collection type of the code, or (for
// `enumerator`) the code's enumerator type.
bool implements_generic(const RuntimeType &type, const GenericCode &code, bool enumerator);

// Writes `item` into `out` in the code's form; false after raising the
// managed exception (a builder failed or is missing).
bool write_generic_item(const ManagedCall &call, const GenericCode &code, const GenericItem &item, void *out);
// The same for an item the collection no longer keeps: a Python object of
// the Variant form passes with the item's reference (kind 6), so it stays
// alive whoever else lets it go.
bool write_owned_generic_item(const ManagedCall &call, const GenericCode &code, GenericItem item, void *out);

} // namespace zstandin

#endif
