/*
 * Binds the validity templates to each protocol's host tables. The interface reports ask the
 * protocol's own table at each call, while every guard, and the reports of the class protocols,
 * read a state built on first need and kept. Interface reports also serve as the dependencies from
 * which the states are built. Since such a report covers one table and nothing beneath it, a
 * builder has to list each table it relies on itself.
 */
#include "protocols/validity.h"

#include "protocols/host_tables.h"
#include "protocols/validity_cache.h"

using validity::build_state;
using validity::cached_state;
using validity::state_guard;
using validity::state_report;
using validity::table_report;

// When the result is false, `reason` is left as it was, so it may be read only after true.
bool wrpPye_bltp_idisposable_is_not_valid(const char *&reason) { return table_report<PyHost_ph_Disposable>(reason); }
bool wrpPye_bltp_iter_is_not_valid(const char *&reason) { return table_report<PyHost_ph_Iter>(reason); }
bool wrpPye_bltp_iterable_is_not_valid(const char *&reason) { return table_report<PyHost_ph_Iterable>(reason); }
bool wrpPye_bltp_icollection_is_not_valid(const char *&reason) { return table_report<PyHost_ph_ICol>(reason); }
bool wrpPye_bltp_ilist_is_not_valid(const char *&reason) { return table_report<PyHost_ph_IList>(reason); }

bool wrpPye_uafn_idisposable_invalidate() { return state_guard<build_state<PyHost_ph_Disposable>>(); }
bool wrpPye_uafn_iter_invalidate() { return state_guard<build_state<PyHost_ph_Iter>>(); }
bool wrpPye_uafn_iterable_invalidate() { return state_guard<build_state<PyHost_ph_Iterable>>(); }
bool wrpPye_uafn_icol_invalidate() {
    return state_guard<build_state<PyHost_ph_ICol, wrpPye_bltp_iterable_is_not_valid>>();
}
// The enumerable is listed besides the collection because the collection's report does not pass
// its failure on: with only the enumerable table unbound, that report returns false.
bool wrpPye_uafn_ilist_invalidate() {
    return state_guard<
        build_state<PyHost_ph_IList, wrpPye_bltp_icollection_is_not_valid, wrpPye_bltp_iterable_is_not_valid>>();
}

PyHostState wrpPye_aufn_array_create_aggregate_host_state() {
    return build_state<PyHost_ph_Array, wrpPye_bltp_iterable_is_not_valid>();
}
PyHostState wrpPye_uafn_arrlist_create_aggregate_host_state() {
    return build_state<PyHost_ph_ArrList, wrpPye_bltp_iterable_is_not_valid>();
}
PyHostState wrpPye_uafn_colbase_create_aggregate_host_state() {
    return build_state<PyHost_ph_ColBase, wrpPye_bltp_ilist_is_not_valid, wrpPye_bltp_icollection_is_not_valid,
                       wrpPye_bltp_iterable_is_not_valid>();
}
PyHostState wrpPye_uafn_rocolbase_create_aggregate_host_state() {
    return build_state<PyHost_ph_RoColBase, wrpPye_bltp_icollection_is_not_valid,
                       wrpPye_bltp_iterable_is_not_valid>();
}

// Guard and report of a class protocol must name the same builder: the cache is keyed by that
// function, so both then share one state.
bool wrpPye_uafn_array_invalidate() { return state_guard<wrpPye_aufn_array_create_aggregate_host_state>(); }
bool wrpPye_uafn_arrlist_invalidate() { return state_guard<wrpPye_uafn_arrlist_create_aggregate_host_state>(); }
bool wrpPye_uafn_colbase_invalidate() { return state_guard<wrpPye_uafn_colbase_create_aggregate_host_state>(); }
bool wrpPye_uafn_rocolbase_invalidate() { return state_guard<wrpPye_uafn_rocolbase_create_aggregate_host_state>(); }

bool wrpPye_bltp_array_is_not_valid(const char *&reason) {
    return state_report<wrpPye_aufn_array_create_aggregate_host_state>(reason);
}
bool wrpPye_bltp_arrlist_is_not_valid(const char *&reason) {
    return state_report<wrpPye_uafn_arrlist_create_aggregate_host_state>(reason);
}
bool wrpPye_bltp_colbase_is_not_valid(const char *&reason) {
    return state_report<wrpPye_uafn_colbase_create_aggregate_host_state>(reason);
}
bool wrpPye_bltp_rocolbase_is_not_valid(const char *&reason) {
    return state_report<wrpPye_uafn_rocolbase_create_aggregate_host_state>(reason);
}
