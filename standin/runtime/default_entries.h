// The behaviour every catalogued entry has until a hand-written table
// replaces it: the call is logged (and can be made to throw) and answers
// zero, a null handle or nothing, leaving out parameters as the caller set
// them.
#ifndef ZORVIK_STANDIN_RUNTIME_DEFAULT_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_DEFAULT_ENTRIES_H

#include <cstdint>
#include <iterator>
#include <type_traits>

#include "host/managed_abi.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/method_registry.h"

namespace zstandin {

struct EntryName {
    const char *class_name;
    const char *method;
};

template <const EntryName &Name, typename R, typename... Args> R default_entry(Args...) {
    ManagedCall call(Name.class_name, Name.method);
    if constexpr (!std::is_void_v<R>) {
        return R{};
    }
}

template <const EntryName &Name, typename R, typename... Args> void *default_entry_address() {
    return reinterpret_cast<void *>(&default_entry<Name, R, Args...>);
}

} // namespace zstandin

#endif
