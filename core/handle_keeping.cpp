#include "core/handle_keeping.h"

size_t g_running_conversions = 0;
PyObject *g_conversions_kept = nullptr;

namespace {

PyObject *g_recent[kRecentKept];
size_t g_next_recent = 0;

} // namespace

void fn_keep_recent(PyObject *obj) {
    PyObject *released = g_recent[g_next_recent];
    g_recent[g_next_recent] = obj;
    g_next_recent = (g_next_recent + 1) % kRecentKept;
    Py_XDECREF(released);
}

bool HandleKeeper::keep_for_call() {
    PyObject *kept = kept_;
    kept_ = nullptr;
    if (kept == nullptr) {
        return true;
    }
    if (g_running_conversions == 0) {
        fn_keep_recent(kept);
        return true;
    }
    if (g_conversions_kept == nullptr && (g_conversions_kept = PyList_New(0)) == nullptr) {
        Py_DECREF(kept);
        return false;
    }
    int appended = PyList_Append(g_conversions_kept, kept);
    Py_DECREF(kept);
    return appended == 0;
}

void fn_release_conversions_kept() {
    // Releasing reaches the managed side, which may call back and keep more:
    // those go into a new list.  The call's own outcome stays.
    PyObject *kept = g_conversions_kept;
    g_conversions_kept = nullptr;
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    Py_XDECREF(kept);
    PyErr_Restore(type, value, traceback);
}
