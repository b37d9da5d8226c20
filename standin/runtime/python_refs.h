// References to Python objects that the managed side keeps.  They are taken
// and dropped only through the module's registered object primitives.
//
// Dropping a reference may run a finaliser, and a thread the interpreter's
// finalisation ends there unwinds from it; a destructor must not be in the
// way.  Inside an entry a PyRef's destructor hands its reference to the
// entry, which drops it at the next point where Python code has run anyway
// in a frame that may unwind: as a reverse call returns
// (release_after_python), or at the entry's boundary once its work is done
// (release_deferred).  Elsewhere it drops it at once.
#ifndef ZORVIK_STANDIN_RUNTIME_PYTHON_REFS_H
#define ZORVIK_STANDIN_RUNTIME_PYTHON_REFS_H

#include <cstddef>
#include <cstdint>
#include <optional>

#include "host/managed_abi.h"

namespace zstandin {

// Owns one reference; dropping it calls the primitive the reference was
// taken with.
class PyRef {
  public:
    // No reference when the primitives have not been registered yet.
    static std::optional<PyRef> take(PyObject *obj);
    // Owns a reference the caller was handed; no reference is added.
    static std::optional<PyRef> adopt(PyObject *obj);

    PyRef(PyRef &&other) noexcept;
    PyRef &operator=(PyRef &&other) noexcept;
    PyRef(const PyRef &) = delete;
    PyRef &operator=(const PyRef &) = delete;
    ~PyRef();

    PyObject *get() const { return obj_; }
    // Gives the reference up to the caller, who must see it dropped.
    PyObject *release();

  private:
    PyRef(PyObject *obj, py_xref_fn release) : obj_(obj), release_(release) {}
    void reset();

    PyObject *obj_;
    py_xref_fn release_;
};

// How many references the runtime holds: every PyRef's, and those a PyRef
// let go of that wait to be dropped.  A thread the finalisation ends leaves
// what waits on it as it is, and the count with it.
int64_t live_python_references();

// What a destructor does to drop `obj` with `release`: inside an entry it
// waits (see above), elsewhere it goes at once.  `counted`: a PyRef's,
// counted in live_python_references.
void drop_from_destructor(PyObject *obj, py_xref_fn release, bool counted = false);

// This thread's entries running, the references waiting for them, and where
// the innermost entry's own begin (kReleasing while a pass drops them).
// Initial-exec `__thread`: read by every entry.
extern __thread size_t t_entry_depth __attribute__((tls_model("initial-exec")));
extern __thread size_t t_waiting_count __attribute__((tls_model("initial-exec")));
extern __thread size_t t_entry_mark __attribute__((tls_model("initial-exec")));
inline constexpr size_t kReleasing = ~size_t{0};

// Drops what waited since `mark`, in the order it was dropped.
void release_waiting(size_t mark);
// How often this thread read or stored a waiting reference.
uint64_t waiting_touches();

// An entry's work starts: references its destructors drop wait.  What to
// hand to release_deferred.
inline size_t defer_releases() {
    ++t_entry_depth;
    const size_t outer = t_entry_mark;
    t_entry_mark = t_waiting_count;
    return outer;
}
// The entry's work is done: drops what waited for it.  A finaliser it runs
// may unwind from here.
inline void release_deferred(size_t outer) {
    --t_entry_depth;
    const size_t mark = t_entry_mark;
    t_entry_mark = outer;
    if (t_waiting_count > mark) {
        release_waiting(mark);
    }
}
// A reverse call's Python code has returned, into a frame that may unwind:
// what the innermost entry let go of so far is dropped there, so that what
// an entry holds does not grow with the callbacks it makes.  A finaliser it
// runs can do no more than the call's own code could have done just before
// it returned; before a call it could (the implementation is borrowed).
// Never inside a pass that drops them already.
inline void release_after_python() {
    if (t_waiting_count > t_entry_mark) {
        release_waiting(t_entry_mark);
    }
}

// References kept for the life of the runtime, dropped at its shutdown.
void keep_until_shutdown(PyRef ref);
void release_kept_references();

} // namespace zstandin

#endif
