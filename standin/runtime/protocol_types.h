// The managed types of the protocol classes ("Zorvik.Tiblor.Interop.SiApi*")
// and of the objects behind them, with the interfaces each type implements,
// so that the builtin entries answer assignability and casts by type.
#ifndef ZORVIK_STANDIN_RUNTIME_PROTOCOL_TYPES_H
#define ZORVIK_STANDIN_RUNTIME_PROTOCOL_TYPES_H

#include <memory>
#include <string>

#include "standin/runtime/runtime_type.h"

namespace zstandin {

// The protocol types, interfaces first.
enum class Protocol {
    Disposable,  // System.IDisposable
    Enumerator,  // System.Collections.IEnumerator
    Enumerable,  // System.Collections.IEnumerable
    Collection,  // System.Collections.ICollection
    List,        // System.Collections.IList
    Array,       // System.Array
    ArrayList,   // System.Collections.ArrayList
    CollectionBase,
    ReadOnlyCollectionBase,
};

constexpr bool is_interface(Protocol protocol) { return protocol <= Protocol::List; }

// What btp_TypeOf hands out a handle to.
std::shared_ptr<RuntimeType> protocol_type(Protocol protocol);
// The type itself, a base of it, or an interface one of them implements.
bool is_assignable_to(const RuntimeType &type, Protocol protocol);

// The objects tests make (standin/runtime/protocol_control.cpp), by flavour:
// "resource", "enumerator", "enumerable", "collection", "list", "array",
// "arraylist", "colbase", "rocolbase".  Null for an unknown flavour.
std::shared_ptr<RuntimeType> flavour_type(const std::string &flavour);

} // namespace zstandin

#endif
