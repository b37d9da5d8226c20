// Keeping a looked-up handle valid while it is used.  A handle found behind
// the `_qelsc2p_handle` attribute lives only as long as the safe target
// handle that holds it, and the attribute may be computed (a property can
// make a new one at every read): the lookup hands that object to its caller,
// which keeps it for as long as it uses the handle.
//
// Everything here runs holding the interpreter lock.
#ifndef ZORVIK_CORE_HANDLE_KEEPING_H
#define ZORVIK_CORE_HANDLE_KEEPING_H

#include <cstddef>

#include "core/call_scope.h"
#include "core/python.h"

// What keeps one looked-up handle valid (empty when the handle lives in the
// object itself); dropped with the keeper.
class HandleKeeper {
  public:
    HandleKeeper() = default;
    HandleKeeper(const HandleKeeper &) = delete;
    HandleKeeper &operator=(const HandleKeeper &) = delete;
    // May unwind: the drop may run a finaliser, in which the finalisation
    // may end this thread.  A keeper lives on the stack only, and no other
    // exception unwinds through one.
    ~HandleKeeper() noexcept(false) { zorvik::fn_drop_unless_ending(kept_); }

    // Takes over `kept` (a new reference), dropping what was held.
    void hold(PyObject *kept) { Py_XSETREF(kept_, kept); }
    // For a converter, whose handle is used after it returns: what is held
    // is kept until no running call may use it (zorvik::CallScope); outside
    // any call of this thread (a callback answering the managed side) it
    // joins the recently
    // handed out ones (fn_keep_recent).  False with MemoryError, what was
    // held then dropped.
    bool keep_for_call();

  private:
    PyObject *kept_ = nullptr;
};

// Takes over `obj` (a new reference) and keeps it while the managed side may
// still use what it lent: until kRecentKept later objects have been kept
// this way, enough for the items of one comparison or copy step, and never
// more references however long the managed side reads.
constexpr size_t kRecentKept = 16;
void fn_keep_recent(PyObject *obj);

#endif
