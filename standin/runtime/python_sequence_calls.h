// Calls of the module's collection and iterator callbacks (static tables 3
// to 6) as the managed side makes them: the container borrowed, an item
// handed over as a new reference, whatever a callback hands out copied and
// then dropped through the object primitives.
#ifndef ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_CALLS_H
#define ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_CALLS_H

#include <cstdint>
#include <optional>

#include "standin/runtime/python_sequence_values.h"

namespace zstandin {

struct PythonCallbackArgs {
    PyObject *target = nullptr; // the iterator, list, sequence, object or str
    int32_t index = 0;          // for the entries that take an index
    PyObject *item = nullptr;   // for the entries that take an item
};

struct PythonCallbackResult {
    int32_t answer = 0; // the callback's answer; for the enumerator 0 (one came back) or -1
    bool failed = false;
    std::optional<ManagedValue> value; // the item, iterator or text it gave
};

// With `managed_errors` a failure becomes a managed exception (the
// ArgumentOutOfRangeException for an index out of range); without, its
// Python exception stays pending.  A failure to copy what the callback gave
// is always a managed exception.  Null when no callback was called: table or
// position unknown, or nothing registered there (a managed exception raised).
std::optional<PythonCallbackResult> call_python_callback(const ManagedCall &call, int table, int position,
                                                         const PythonCallbackArgs &args, bool managed_errors);

} // namespace zstandin

#endif
