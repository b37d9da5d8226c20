#include "core/call_scope.h"

#include "core/handles.h"

namespace zorvik {

size_t g_running_calls = 0;
size_t g_retired_count = 0;
PyObject *g_calls_kept = nullptr;

namespace {

struct RetiredHandle {
    void *handle;
    uint32_t kind;
};

RetiredHandle *g_retired = nullptr;
size_t g_retired_capacity = 0;

} // namespace

bool fn_retire_handle(void *handle, uint32_t kind) {
    if (g_running_calls == 0) {
        fn_release_clr_handle(handle, kind);
        return true;
    }
    if (g_retired_count == g_retired_capacity) {
        size_t capacity = g_retired_capacity == 0 ? 8 : g_retired_capacity * 2;
        auto *grown = static_cast<RetiredHandle *>(PyMem_RawRealloc(g_retired, capacity * sizeof(RetiredHandle)));
        if (grown == nullptr) {
            PyErr_NoMemory();
            return false;
        }
        g_retired = grown;
        g_retired_capacity = capacity;
    }
    g_retired[g_retired_count++] = RetiredHandle{handle, kind};
    return true;
}

bool fn_keep_for_calls(PyObject *obj) {
    if (g_calls_kept == nullptr && (g_calls_kept = PyList_New(0)) == nullptr) {
        Py_DECREF(obj);
        return false;
    }
    int appended = PyList_Append(g_calls_kept, obj);
    Py_DECREF(obj);
    return appended == 0;
}

void fn_end_of_calls() {
    // Releasing reaches the managed side, which may call back into Python,
    // run calls of its own and retire or keep more: each is taken off before
    // it is released, and the ending call's own outcome stays.
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyObject *kept = g_calls_kept;
    g_calls_kept = nullptr;
    Py_XDECREF(kept);
    while (g_retired_count != 0 && g_running_calls == 0) {
        RetiredHandle retired = g_retired[--g_retired_count];
        fn_release_clr_handle(retired.handle, retired.kind);
    }
    PyErr_Restore(type, value, traceback);
}

} // namespace zorvik
