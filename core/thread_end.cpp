#include "core/thread_end.h"

namespace zorvik {

namespace {

// This thread's frames that drop after their body, and the references
// waiting for them (storage of the interpreter's raw allocator, freed once
// no such frame runs).  Plain `__thread`: a `thread_local` with a destructor
// slows every call of the module.  A thread ended inside a frame leaves them
// as they are.
__thread size_t t_depth = 0;
__thread PyObject **t_waiting = nullptr;
__thread size_t t_count = 0;
__thread size_t t_capacity = 0;

bool make_room() {
    if (t_count < t_capacity) {
        return true;
    }
    const size_t capacity = t_capacity == 0 ? 8 : t_capacity * 2;
    auto *grown = static_cast<PyObject **>(PyMem_RawRealloc(t_waiting, capacity * sizeof(PyObject *)));
    if (grown == nullptr) {
        return false;
    }
    t_waiting = grown;
    t_capacity = capacity;
    return true;
}

} // namespace

void fn_drop_from_destructor(PyObject *obj) {
    if (obj == nullptr || fn_thread_is_ending()) {
        return;
    }
    if (Py_REFCNT(obj) > 1 || t_depth == 0 || !make_room()) {
        Py_DECREF(obj); // no room to wait: at once, as outside such a frame
        return;
    }
    t_waiting[t_count++] = obj;
}

size_t fn_defer_drops() {
    ++t_depth;
    return t_count;
}

void fn_drop_deferred(size_t mark) {
    --t_depth;
    // Each is taken out first: its finaliser may come back and drop more.
    while (t_count > mark) {
        PyObject *next = t_waiting[mark];
        for (size_t k = mark + 1; k < t_count; ++k) {
            t_waiting[k - 1] = t_waiting[k];
        }
        --t_count;
        Py_DECREF(next);
    }
    if (t_depth == 0 && t_count == 0) {
        PyMem_RawFree(t_waiting);
        t_waiting = nullptr;
        t_capacity = 0;
    }
}

} // namespace zorvik
