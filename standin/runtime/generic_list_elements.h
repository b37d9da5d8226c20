// How an element argument of the list entries arrives, by the element's
// form, and what the list keeps of it (a GenericItem):
//
//     using Arg = ...;  the parameter
//     static std::optional<GenericItem> take(const ManagedCall &, Arg);  nullopt after raising
//
// Numbers are kept as their value, class elements by identity (a boxed value
// by a copy of its own), texts as their UTF-16 units.  What an entry hands
// back is written in the code's form by write_generic_item.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_ELEMENTS_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_ELEMENTS_H

#include <optional>

#include "host/managed_abi.h"
#include "standin/runtime/generic_collection.h"
#include "standin/runtime/managed_call.h"

namespace zstandin {

template <typename N> struct NumberArg {
    using Arg = N;
    static std::optional<GenericItem> take(const ManagedCall &, Arg value) {
        return GenericItem{static_cast<int64_t>(value)};
    }
};

// A managed reference, null for None.
struct HandleArg {
    using Arg = void *;
    static std::optional<GenericItem> take(const ManagedCall &call, Arg handle);
};

// A nullable value: the flag and the VariantArg of the boxed value.
struct NullableArg {
    using Arg = NullableHandleIn;
    static std::optional<GenericItem> take(const ManagedCall &call, Arg arg);
};

// An interface value as a VariantArg: a Python implementation (kind 2),
// kept with a reference of the runtime's own, or a managed reference.
struct VariantElementArg {
    using Arg = const VariantArg *;
    static std::optional<GenericItem> take(const ManagedCall &call, Arg arg);
};

// The view of a Python str (length -1: None).
struct StringArg {
    using Arg = const PyStringArg *;
    static std::optional<GenericItem> take(const ManagedCall &call, Arg view);
};

} // namespace zstandin

#endif
