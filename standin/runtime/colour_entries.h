// What the entries of the colour classes share: a value made by an operation
// that may raise, and the ICC profiles the profile forms read.
#ifndef ZORVIK_STANDIN_RUNTIME_COLOUR_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_COLOUR_ENTRIES_H

#include "host/managed_abi.h"
#include "standin/runtime/colour.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"

namespace zstandin {

// A new box of make()'s value; null when the call was intercepted or make
// raised.
template <typename V, typename Make> void *made_value(const ManagedCall &call, Make make) {
    return call.intercepted() ? nullptr : new_value_handle<V>(guarded(make));
}

// Reads the two profile streams whole (null: the default profile); an empty
// profile raises System.ArgumentException (ManagedFault).  The profiles do
// not change the conversion, which is the usual formula.
void read_profiles(const ManagedCall &call, const VariantArg *first, const char *first_name,
                   const VariantArg *second, const char *second_name);

// The value of type From of a `value` argument converted to a To by
// convert(), after reading the profiles of the profile forms (null for the
// others); null after raising.
template <typename From, typename To, typename Convert>
void *converted_argument(const ManagedCall &call, const VariantArg *value, Convert convert,
                         const VariantArg *first = nullptr, const char *first_name = nullptr,
                         const VariantArg *second = nullptr, const char *second_name = nullptr) {
    std::optional<From> from = call.intercepted() ? std::nullopt : argument_value<From>(call, value);
    if (!from) {
        return nullptr;
    }
    return made_value<To>(call, [&] {
        read_profiles(call, first, first_name, second, second_name);
        return convert(*from);
    });
}

} // namespace zstandin

#endif
