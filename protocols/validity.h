// Validity of the protocol types.  A protocol is unusable when its own host
// table, or a table its slots call besides it, failed to bind; the cache that
// says so is built once per protocol on first need.
//
// Guards: true with TypeError set (the binding text, or "one or more
// refereced type is not initialized" chained over it) when not valid.
// Reports: true when not valid, with the reason copied into `reason`.  The
// interface protocols (disposable, enumerator, enumerable, collection, list)
// report their own table only; the class protocols report their whole cache.
#ifndef ZORVIK_PROTOCOLS_VALIDITY_H
#define ZORVIK_PROTOCOLS_VALIDITY_H


#include "core/host_state.h"

bool wrpPye_uafn_idisposable_invalidate();
bool wrpPye_uafn_iter_invalidate();
bool wrpPye_uafn_iterable_invalidate();
bool wrpPye_uafn_icol_invalidate();
bool wrpPye_uafn_ilist_invalidate();
bool wrpPye_uafn_array_invalidate();
bool wrpPye_uafn_arrlist_invalidate();
bool wrpPye_uafn_colbase_invalidate();
bool wrpPye_uafn_rocolbase_invalidate();

bool wrpPye_bltp_idisposable_is_not_valid(const char *&reason);
bool wrpPye_bltp_iter_is_not_valid(const char *&reason);
bool wrpPye_bltp_iterable_is_not_valid(const char *&reason);
bool wrpPye_bltp_icollection_is_not_valid(const char *&reason);
bool wrpPye_bltp_ilist_is_not_valid(const char *&reason);
bool wrpPye_bltp_array_is_not_valid(const char *&reason);
bool wrpPye_bltp_arrlist_is_not_valid(const char *&reason);
bool wrpPye_bltp_colbase_is_not_valid(const char *&reason);
bool wrpPye_bltp_rocolbase_is_not_valid(const char *&reason);

// The caches of the class protocols, built from scratch at each call.
PyHostState wrpPye_aufn_array_create_aggregate_host_state();
PyHostState wrpPye_uafn_arrlist_create_aggregate_host_state();
PyHostState wrpPye_uafn_colbase_create_aggregate_host_state();
PyHostState wrpPye_uafn_rocolbase_create_aggregate_host_state();

#endif
