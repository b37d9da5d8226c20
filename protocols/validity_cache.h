// The validity reports and guards of types whose state is a function of
// host tables: one table's report, and a state built once on first need by
// `Build` with its report and guard.  Shared by the protocol types and the
// generic collection types.
#ifndef ZORVIK_PROTOCOLS_VALIDITY_CACHE_H
#define ZORVIK_PROTOCOLS_VALIDITY_CACHE_H


#include "core/host_state.h"

namespace validity {

// The state of one table alone: what an interface protocol reports.
template <typename Table> bool table_report(const char *&reason) {
    const Table &table = Table::get_instance();
    if (!table.is_not_valid()) {
        return false;
    }
    reason = table.error_msg();
    return true;
}

// The state of a type owning `Table` and relying on `Reports`, in order.
template <typename Table, HostStateReport... Reports> PyHostState build_state() {
    return fn_build_host_state(Table::get_instance(), {Reports...});
}

// Built on first need; a build that throws is not kept and runs again.
template <PyHostState (*Build)()> const PyHostState &cached_state() {
    static const PyHostState state = Build();
    return state;
}

template <PyHostState (*Build)()> bool state_report(const char *&reason) {
    const PyHostState &state = cached_state<Build>();
    if (!state.invalid) {
        return false;
    }
    reason = state.message;
    return true;
}

template <PyHostState (*Build)()> bool state_guard() { return fn_host_state_guard_of(cached_state<Build>); }

} // namespace validity

#endif
