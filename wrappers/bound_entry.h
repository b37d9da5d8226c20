// A host table's entries as the wrappers' calls reach them: each call binds
// the table on first need and answers a table that failed to bind with its
// binding error, never a null jump.
#ifndef ZORVIK_WRAPPERS_BOUND_ENTRY_H
#define ZORVIK_WRAPPERS_BOUND_ENTRY_H

#include <cstddef>

#include "core/host_table.h"
#include "core/python.h"

namespace zorvik {

// The entry at `index`, or null with TypeError carrying the binding message
// when the table never bound it.  Only instances of usable types reach
// unguarded entries, but no call may jump through a null entry.
void *fn_bind_entry(LazyHostTable *table, size_t index);
// Every call asks, so a bound table's entry answers inline.
inline void *fn_bound_entry(LazyHostTable *table, size_t index) {
    void *entry = table->bound() ? table->slot(index) : nullptr;
    return __builtin_expect(entry != nullptr, 1) ? entry : fn_bind_entry(table, index);
}
// True with the binding's TypeError when the table failed to bind, whichever
// entry failed (or with MemoryError when binding ran out of memory).
bool fn_table_refused(LazyHostTable *table);

} // namespace zorvik

#endif
