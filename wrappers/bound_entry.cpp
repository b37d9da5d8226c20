#include "wrappers/bound_entry.h"

#include "core/errors.h"

namespace zorvik {

void *fn_bind_entry(LazyHostTable *table, size_t index) {
    // A table no guard bound yet binds here, which may run out of memory.
    const HostTableState *state =
        fn_at_python_boundary<const HostTableState *>(nullptr, [table] { return &table->get(); });
    if (state == nullptr) {
        return nullptr;
    }
    void *entry = state->slot(index);
    if (entry == nullptr) {
        PyErr_SetString(PyExc_TypeError, state->error_msg());
    }
    return entry;
}

bool fn_table_refused(LazyHostTable *table) {
    const HostTableState *state =
        fn_at_python_boundary<const HostTableState *>(nullptr, [table] { return &table->get(); });
    if (state == nullptr) {
        return true;
    }
    if (state->is_not_valid()) {
        PyErr_SetString(PyExc_TypeError, state->error_msg());
        return true;
    }
    return false;
}

} // namespace zorvik
