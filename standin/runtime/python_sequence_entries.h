// Entries of the module's static callback tables, found as the managed side
// finds them: by table and position, with the signature the position implies.
#ifndef ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_ENTRIES_H

#include "host/managed_abi.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

// The reader of a str the managed side was lent (read table, position 0).
typedef int32_t (*py_read_string_fn)(PyObject *obj, PyStringArg *out);

// Null until the static tables are registered, or for an empty position.
template <typename Fn> Fn static_callback(int table, int position) {
    void *const *const *tables = registrations().static_tables;
    if (tables == nullptr || tables[table] == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Fn>(tables[table][position]);
}

} // namespace zstandin

#endif
