// The managed arrays T[] behind the generic array classes
// "Zorvik.Tiblor.Generic.SiApiArray_<code>": fixed-size generic collections
// of their code (generic_collection.h: the code's enumerator walks them and
// fails once they change), steered as the protocol collections are (a length
// bias, misreported statuses, bulk work off, the entries called).  An
// element leaves in the code's form (write_generic_item); a codec per kind
// says how it arrives and whether elements have an order:
//
//     using V = ...; using R = ...;
//     static std::optional<GenericItem> take(const ManagedCall &, const GenericArrayClass &, V);
//     static constexpr bool kOrdered;
//
// Numbers are kept as their value, strings as their UTF-16 units, byte
// strings as their bytes, structures as copied boxes, classes and nested
// arrays as the objects themselves, interface elements as the managed object
// or the Python implementation (kept by a reference of the array's own, lent
// back as kind 2).
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/runtime/boxed_value.h"
#include "standin/runtime/generic_collection.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/protocol_objects.h"

namespace zstandin {

struct GenericArrayClass {
    const char *name;         // "Zorvik.Tiblor.Generic.SiApiArray_<code>"
    const char *type_name;    // the array type, "System.Int32[]"
    const char *element_type; // the element's managed type
    GenericItem (*blank)(); // a new array's element: zero, or null
};

class GenericArray : public GenericCollection, public CollectionSteering {
  public:
    GenericArray(const GenericArrayClass &owner, const GenericCode &code, size_t length);
    const GenericArrayClass &owner;
    // MpSetItems writes this many elements and then declines (-1: never).
    int32_t decline_after = -1;
    // The entries answer misreports armed as the protocol collections' are.
    using CollectionSteering::take_misreport;
    // Every change of the elements goes through here (enumerators compare it).
    void changed() { ++version; }
};

// The array of `owner` behind an instance handle; null after raising.
std::shared_ptr<GenericArray> generic_array_of(const ManagedCall &call, const void *handle,
                                               const GenericArrayClass &owner);
// The elements of an array argument: an array of the type named (kind 0 or
// 1), or the items of a Python list or sequence (kinds 2 and 3), each the
// managed object it is (null for None or a Python value).  Nullopt after
// raising.
std::optional<std::vector<std::shared_ptr<ManagedObject>>> array_elements(const ManagedCall &call,
                                                                          const VariantArg *arg,
                                                                          const char *array_type);

// The values of a structure array argument (V's boxes), read as
// array_elements reads them; nullopt after raising (a null or another
// element: System.InvalidCastException).
template <typename V>
std::optional<std::vector<V>> element_values(const ManagedCall &call, const VariantArg *arg, const char *array_type) {
    std::optional<std::vector<std::shared_ptr<ManagedObject>>> elements = array_elements(call, arg, array_type);
    if (!elements) {
        return std::nullopt;
    }
    std::vector<V> values;
    for (const std::shared_ptr<ManagedObject> &element : *elements) {
        auto *box = dynamic_cast<const BoxedValue<V> *>(element.get());
        if (box == nullptr) {
            raise_managed_exception("System.InvalidCastException", "Specified cast is not valid.");
            return std::nullopt;
        }
        values.push_back(box->value);
    }
    return values;
}

// The code of the elements of the inner arrays of a nested array's class
// (null for an array of another kind).
const char *inner_code_of(const GenericArrayClass &owner);

// A new array of the generic code's class of `length` zero or null
// elements; null for a code without one (or without a generic collection).
std::shared_ptr<GenericArray> new_generic_array(const std::string &code, size_t length);

} // namespace zstandin

#endif
