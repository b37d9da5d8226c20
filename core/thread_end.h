// A thread ended by the interpreter's finalisation.  Once the interpreter
// finalises, any other thread that reaches for the interpreter lock (a
// daemon thread inside a call, or waiting in Python code a call runs) is
// ended there by pthread_exit, which unwinds its C++ frames without the lock
// while the finalising thread goes on.  A destructor that would touch Python,
// the managed side or state other threads share asks first and, on such a
// thread, leaves everything as it is: what the thread held stays for the
// shutdown.
#ifndef ZORVIK_CORE_THREAD_END_H
#define ZORVIK_CORE_THREAD_END_H

#include <cstddef>

#include "core/python.h"

namespace zorvik {

inline bool fn_interpreter_finalizing() {
#if PY_VERSION_HEX >= 0x030D0000
    return Py_IsFinalizing() != 0;
#else
    return _Py_IsFinalizing() != 0;
#endif
}

// Whether this thread holds the interpreter lock.  Up to 3.11 the current
// thread state is the holder's, whichever thread asks.
inline bool fn_thread_holds_interpreter() {
#if PY_VERSION_HEX >= 0x030D0000
    return PyThreadState_GetUnchecked() != nullptr;
#elif PY_VERSION_HEX >= 0x030C0000
    return _PyThreadState_UncheckedGet() != nullptr;
#else
    PyThreadState *holder = _PyThreadState_UncheckedGet();
    return holder != nullptr && holder == PyGILState_GetThisThreadState();
#endif
}

// True on a thread being ended so.  Only a finalising interpreter ends
// threads, and until then this is one read of its state.
inline bool fn_thread_is_ending() { return fn_interpreter_finalizing() && !fn_thread_holds_interpreter(); }

// Drops a reference, unless this thread is being ended.
inline void fn_drop_unless_ending(PyObject *obj) {
    if (obj != nullptr && !fn_thread_is_ending()) {
        Py_DECREF(obj);
    }
}

// A drop by a destructor that cannot unwind (one a container's noexcept
// destructor runs).  The last reference's drop may run a finaliser, and the
// finalisation may end this thread in it: inside fn_dropping_after's body
// such a drop waits, and the body's frame makes it once the body is done,
// before it returns; elsewhere, and for a reference that is not the last,
// the drop is at once.  Nothing is dropped on a thread being ended.
void fn_drop_from_destructor(PyObject *obj);
// The same for a held buffer record (of PyMem_Malloc), whose release may run
// the exporter's Python code: the record is released and freed at once
// outside such a body, else once the body is done, always waiting there.
void fn_release_buffer_from_destructor(Py_buffer *record);

// A frame that may unwind starts: the mark for fn_drop_deferred.
size_t fn_defer_drops();
// Makes the drops that waited since `mark`, in their order.
void fn_drop_deferred(size_t mark);
// How often this thread read or stored what waits: the tests' measure of a
// pass's work, which stays linear in what waited.
size_t fn_waiting_touches();

template <typename Body> auto fn_dropping_after(Body &&body) {
    const size_t mark = fn_defer_drops();
    auto result = body();
    fn_drop_deferred(mark);
    return result;
}

} // namespace zorvik

#endif
