// References to Python objects that the managed side keeps.  They are taken
// and dropped only through the module's registered object primitives.
//
// Dropping a reference may run a finaliser, and a thread the interpreter's
// finalisation ends there unwinds from it; a destructor must not be in the
// way.  Inside an entry a PyRef's destructor hands its reference to the
// entry's boundary, which drops it once the entry's work is done, before the
// entry returns (release_deferred); elsewhere it drops it at once.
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

// How many references every PyRef alive holds together.
int64_t live_python_references();

// What a destructor does to drop `obj` with `release`: hands it to the
// entry's boundary inside an entry, drops it at once elsewhere.
void drop_from_destructor(PyObject *obj, py_xref_fn release);

// This thread's entries running, and the references waiting for them.
// Initial-exec `__thread`: read twice by every entry.
extern __thread size_t t_entry_depth __attribute__((tls_model("initial-exec")));
extern __thread size_t t_waiting_count __attribute__((tls_model("initial-exec")));

// Drops what waited since `mark`, in the order it was dropped.
void release_waiting(size_t mark);

// An entry's work starts: references its destructors drop wait.  The mark
// to hand to release_deferred.
inline size_t defer_releases() {
    ++t_entry_depth;
    return t_waiting_count;
}
// The entry's work is done: drops what waited since `mark`.  A finaliser it
// runs may unwind from here.
inline void release_deferred(size_t mark) {
    --t_entry_depth;
    if (t_waiting_count > mark) {
        release_waiting(mark);
    }
}

// References kept for the life of the runtime, dropped at its shutdown.
void keep_until_shutdown(PyRef ref);
void release_kept_references();

} // namespace zstandin

#endif
