// Handles borrowed for a call stay valid until the call ends.  A call passes
// the handles its arguments (and its instance) keep, without a reference of
// its own, and Python code that runs before or during the managed call (a
// later argument's converter, another overload attempt, a callback from the
// managed side) may re-initialise one of those objects.  While any call is
// running, the handle an instance gives up is kept and released only when the
// last running call ends.  Every call of a managed entry with borrowed handles
// runs inside a CallScope; the cost per call is one counter.
#ifndef ZORVIK_WRAPPERS_CALL_SCOPE_H
#define ZORVIK_WRAPPERS_CALL_SCOPE_H

#include <cstdint>

#include "core/python.h"

namespace zorvik {

// Calls running now, in every thread (they all hold the interpreter lock).
extern size_t g_running_calls;
// Handles given up while calls were running, waiting for the last to end.
extern size_t g_retired_count;
void fn_release_retired_handles();

class CallScope {
  public:
    CallScope() { ++g_running_calls; }
    ~CallScope() {
        if (--g_running_calls == 0 && g_retired_count != 0) {
            fn_release_retired_handles();
        }
    }
    CallScope(const CallScope &) = delete;
    CallScope &operator=(const CallScope &) = delete;
};

// Gives up a handle an instance held: released now when no call is running,
// else when the last one ends.  False with MemoryError when it could not be
// kept; the caller then still owns it.
bool fn_retire_handle(void *handle, uint32_t kind);

} // namespace zorvik

#endif
