#include "core/handle_keeping.h"

#include "core/call_scope.h"

namespace {

PyObject *g_recent[kRecentKept];
size_t g_next_recent = 0;

} // namespace

void fn_keep_recent(PyObject *obj) {
    PyObject *released = g_recent[g_next_recent];
    g_recent[g_next_recent] = obj;
    g_next_recent = (g_next_recent + 1) % kRecentKept;
    // An item the managed side read before.
    Py_XDECREF(released);
}

bool HandleKeeper::keep_for_call() {
    PyObject *kept = kept_;
    kept_ = nullptr;
    if (kept == nullptr) {
        return true;
    }
    if (!zorvik::fn_call_running_here()) {
        fn_keep_recent(kept);
        return true;
    }
    return zorvik::fn_keep_for_calls(kept);
}
