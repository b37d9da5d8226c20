#include "core/handle_keeping.h"

namespace {

// Per thread: Python code that runs during a call may switch threads, and
// another thread's scopes must not end this one's.
thread_local ConversionScope *t_innermost = nullptr;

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
    ConversionScope *scope = t_innermost;
    if (scope == nullptr) {
        fn_keep_recent(kept);
        return true;
    }
    if (scope->kept_ == nullptr && (scope->kept_ = PyList_New(0)) == nullptr) {
        Py_DECREF(kept);
        return false;
    }
    int appended = PyList_Append(scope->kept_, kept);
    Py_DECREF(kept);
    return appended == 0;
}

ConversionScope::ConversionScope() : outer_(t_innermost) { t_innermost = this; }

ConversionScope::~ConversionScope() {
    t_innermost = outer_;
    if (kept_ == nullptr) {
        return;
    }
    // Releasing reaches the managed side; the call's own outcome stays.
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    Py_DECREF(kept_);
    PyErr_Restore(type, value, traceback);
}
