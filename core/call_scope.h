// What a call from Python into the managed side uses stays valid until the
// call ends.  A call passes the handles its arguments (and its instance) keep,
// without a reference of its own, and Python code that runs before or during
// the managed call (a later argument's converter, another overload attempt, a
// callback from the managed side) may re-initialise one of those objects or
// drop the safe target handle a converter found a handle behind.  So while
// any call is running, the handle an instance gives up is retired and what a
// converter keeps (HandleKeeper::keep_for_call) is kept, and both are released
// when the last running call ends.  Every call of a managed entry runs inside
// a CallScope; the cost per call is one counter.
//
// Everything here runs holding the interpreter lock.
#ifndef ZORVIK_CORE_CALL_SCOPE_H
#define ZORVIK_CORE_CALL_SCOPE_H

#include <cstddef>
#include <cstdint>

#include "core/python.h"

namespace zorvik {

// Calls running now, in every thread (they all hold the interpreter lock).
extern size_t g_running_calls;
// What waits for the last running call to end: handles given up and the list
// of objects converters kept (null while none is kept).
extern size_t g_retired_count;
extern PyObject *g_calls_kept;
void fn_end_of_calls();

class CallScope {
  public:
    CallScope() { ++g_running_calls; }
    ~CallScope() {
        if (--g_running_calls == 0 && (g_retired_count != 0 || g_calls_kept != nullptr)) {
            fn_end_of_calls();
        }
    }
    CallScope(const CallScope &) = delete;
    CallScope &operator=(const CallScope &) = delete;
};

// Gives up a handle an instance held: released now when no call is running,
// else when the last one ends.  False with MemoryError when it could not be
// kept; the caller then still owns it.
bool fn_retire_handle(void *handle, uint32_t kind);

// Takes over `obj` (a new reference) and keeps it until the running calls
// end.  False with MemoryError, the object then dropped.  Only while a call
// runs.
bool fn_keep_for_calls(PyObject *obj);

} // namespace zorvik

#endif
