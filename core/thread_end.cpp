#include "core/thread_end.h"

namespace zorvik {

namespace {

// What waits: a reference, or a held buffer record, released and freed.
struct Waiting {
    PyObject *object;
    Py_buffer *buffer;
};

void release(Waiting waiting) { // a copy: the release may move the storage
    if (waiting.buffer != nullptr) {
        PyBuffer_Release(waiting.buffer);
        PyMem_Free(waiting.buffer);
    } else {
        Py_DECREF(waiting.object);
    }
}

// This thread's frames that drop after their body, and what waits for them
// (storage of the interpreter's raw allocator, freed once no such frame
// runs).  Plain `__thread`: a `thread_local` with a destructor slows every
// call of the module.  A thread ended inside a frame leaves them as they are.
__thread size_t t_depth = 0;
__thread Waiting *t_waiting = nullptr;
__thread size_t t_count = 0;
__thread size_t t_capacity = 0;
// Every read or store of what waits (fn_waiting_touches).
__thread size_t t_touches = 0;

Waiting &waiting_at(size_t at) {
    ++t_touches;
    return t_waiting[at];
}

bool make_room() {
    if (t_count < t_capacity) {
        return true;
    }
    const size_t capacity = t_capacity == 0 ? 8 : t_capacity * 2;
    auto *grown = static_cast<Waiting *>(PyMem_RawRealloc(t_waiting, capacity * sizeof(Waiting)));
    if (grown == nullptr) {
        return false;
    }
    t_waiting = grown;
    t_capacity = capacity;
    return true;
}

// At once outside such a frame, or when there is no room to wait.
void release_or_wait(const Waiting &waiting) {
    if (t_depth == 0 || !make_room()) {
        release(waiting);
        return;
    }
    waiting_at(t_count++) = waiting;
}

} // namespace

void fn_drop_from_destructor(PyObject *obj) {
    if (obj == nullptr || fn_thread_is_ending()) {
        return;
    }
    if (Py_REFCNT(obj) > 1) {
        Py_DECREF(obj);
        return;
    }
    release_or_wait(Waiting{obj, nullptr});
}

void fn_release_buffer_from_destructor(Py_buffer *record) {
    if (record != nullptr && !fn_thread_is_ending()) {
        release_or_wait(Waiting{nullptr, record});
    }
}

size_t fn_defer_drops() {
    ++t_depth;
    return t_count;
}

size_t fn_waiting_touches() { return t_touches; }

void fn_drop_deferred(size_t mark) {
    --t_depth;
    // In order, each read afresh: a finaliser (or an exporter's release) may
    // run a frame of its own, whose drops wait after these (the storage may
    // move) and are made before it returns.
    for (size_t k = mark; k < t_count; ++k) {
        release(waiting_at(k));
    }
    t_count = mark;
    if (t_depth == 0 && t_count == 0) {
        PyMem_RawFree(t_waiting);
        t_waiting = nullptr;
        t_capacity = 0;
    }
}

} // namespace zorvik
