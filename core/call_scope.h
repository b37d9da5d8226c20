// What a call from Python into the managed side uses stays valid until the
// call ends.  A call passes the handles its arguments (and its instance) keep,
// without a reference of its own, and Python code that runs before or during
// the managed call (a later argument's converter, another overload attempt, a
// callback from the managed side) may re-initialise one of those objects or
// drop the safe target handle a converter found a handle behind.  So while
// calls run, the handle an instance gives up is retired and what a converter
// keeps (HandleKeeper::keep_for_call) is kept, until no call that may still
// use it runs.
//
// Which calls may use it: every call of a managed entry runs inside a
// CallScope, which reads the time of one clock when it starts and joins the
// list of running calls (all threads, newest first).  A call picks up
// handles only while its own thread runs it: its converters, and the answers
// of the callbacks its managed side makes.  While the managed side waits for
// Python code it called (CallWaits, at every place docs/ARCHITECTURE.md
// lists), the call takes nothing new.  Once the last managed call of the
// scope has returned (managed_part_ended(), marked where the scope's code
// converts the result: docs/ARCHITECTURE.md, "A call", lists the places),
// nothing that call took is handed over any more, so it keeps nothing,
// whatever its result's conversion and the drops after it run.  A scope that
// makes several managed calls with Python code between them (a slice's
// reads) marks only before its last one's conversion.  So a retired handle,
// born (put into its instance) at tick b and retired at tick r, may be used
// by a call that started before r, has not returned and has not been
// waiting since before b; it is released when no such call runs.  A handle
// whose birth is not known counts as born at 0: every call that started
// before it was retired and has not returned holds it.  A kept object counts
// as born when it was kept.  A call's end looks at what was retired after
// the call started, the only entries its end can set free, in one pass that
// takes every ready entry off before it releases any.  So a callback that
// re-initialises an object again and again, inside a long call or while
// another thread's call waits or converts its result, releases each handle
// when the re-initialising call ends, while what the outer calls took before
// they waited stays.
//
// Everything here runs holding the interpreter lock, except that a thread's
// innermost call is its own (thread-local), and that a thread the
// interpreter's finalisation ends (core/thread_end.h) unwinds its calls
// without it: they then unlink and release nothing, and the finalising
// thread's next call end drops them from the list.  The cost per call is a
// read of the clock, a link, the thread's innermost call and, at its end,
// whether the interpreter finalises; an end costs the entries retired since
// the call started, each looked at once.
#ifndef ZORVIK_CORE_CALL_SCOPE_H
#define ZORVIK_CORE_CALL_SCOPE_H

#include <cstddef>
#include <cstdint>

#include "core/python.h"
#include "core/thread_end.h"

namespace zorvik {

class CallScope;

// The clock every call start, wait and retirement ticks.
extern uint64_t g_call_clock;
// The running calls of every thread, newest first, and this thread's
// innermost one.
extern CallScope *g_newest_call;
// Initial-exec, and `__thread` rather than `thread_local`: read at every
// call, and an extern `thread_local` is reached through a check for a
// dynamic initialiser at every use.  The module's one thread-local.
extern __thread CallScope *t_innermost_call __attribute__((tls_model("initial-exec")));
// Retired handles and kept objects not released yet.
extern size_t g_retired_count;
// Calls whose managed side waits for Python code (CallWaits).
extern size_t g_waiting_calls;
// Entries retired after `started` that no running call may use any more are
// released.
void fn_end_of_call(uint64_t started);
// How many retired entries the calls' ends have looked at (for the tests).
size_t fn_retired_entries_looked_at();
// While the interpreter finalises, only its finalising thread runs calls: the
// calls of threads it ended, which unlinked nothing, leave the list, and what
// they held is looked at again by the next call's end.
void fn_drop_ended_threads_calls();
// Unlinks a call that a call of another thread started after.
void fn_unlink_older_call(CallScope *call);

// The running calls' list holds scopes that live on the stack, each unlinked
// by its destructor, which the compiler cannot see from the constructor.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
class CallScope {
  public:
    // A start reads the clock without ticking it: what is retired, kept or
    // born later ticks first, so it is after every call that started before.
    // It writes into no other call, which may be one of a thread the
    // finalisation ended.
    CallScope() : started_(g_call_clock), older_(g_newest_call), outer_(t_innermost_call) {
        g_newest_call = this;
        t_innermost_call = this;
    }
    // May unwind: what the end releases may run a finaliser (the managed
    // side drops the Python objects a released handle held), in which the
    // finalisation may end this thread.  A scope lives on the stack only,
    // and no other exception unwinds through one.
    ~CallScope() noexcept(false) {
        if (fn_interpreter_finalizing()) {
            if (!fn_thread_holds_interpreter()) {
                return; // being ended: the list and what was retired stay for the shutdown
            }
            fn_drop_ended_threads_calls();
        }
        if (g_newest_call == this) {
            g_newest_call = older_;
        } else {
            fn_unlink_older_call(this);
        }
        t_innermost_call = outer_;
        if (g_retired_count != 0) {
            fn_end_of_call(started_);
        }
    }
    CallScope(const CallScope &) = delete;
    CallScope &operator=(const CallScope &) = delete;

    // The scope's last managed call has returned: what the call took is no
    // longer handed over, so from now on it keeps nothing retired, whatever
    // Python code its result's conversion runs.
    void managed_part_ended() { returned_ = true; }

  private:
    friend class CallWaits;
    friend struct RunningCalls; // call_scope.cpp: what may still use an entry, the list after fork()
                                // or while the interpreter finalises

    uint64_t started_;
    uint64_t waiting_since_ = 0; // 0 unless the managed side waits for Python code
    bool returned_ = false;      // its managed part has ended (managed_part_ended())
    CallScope *older_; // the call of any thread that started before
    CallScope *outer_; // the call of this thread this one runs inside
};
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

// While the managed side of this thread's innermost call waits for the
// Python code it called (every place is listed in docs/ARCHITECTURE.md,
// "Where the managed side waits"): around that code, never around a
// conversion that hands the managed side a handle or keeps an object for the
// call (an item's VariantArg or element, a reverse entry's result), which
// takes what it finds as a call's own converter does.  Inline: the value
// readers and every raw I/O callback open one.  A wait inside a wait is the
// outer one's.
class CallWaits {
  public:
    CallWaits() : call_(t_innermost_call), before_(0) {
        if (call_ != nullptr) {
            before_ = call_->waiting_since_;
            if (before_ == 0) {
                call_->waiting_since_ = ++g_call_clock;
                ++g_waiting_calls;
            }
        }
    }
    // A thread the finalisation ends leaves the call as it is, as the
    // call's own end does.
    ~CallWaits() {
        if (call_ != nullptr && before_ == 0 && !fn_thread_is_ending()) {
            call_->waiting_since_ = 0;
            --g_waiting_calls;
        }
    }
    CallWaits(const CallWaits &) = delete;
    CallWaits &operator=(const CallWaits &) = delete;

  private:
    CallScope *call_;
    uint64_t before_;
};

// Drops a reference the managed side's call let go of (an answer, an item,
// an exception): the last one's finaliser is Python code it waits for.
inline void fn_drop_waiting(PyObject *obj) {
    if (obj != nullptr && Py_REFCNT(obj) == 1) {
        CallWaits waits;
        Py_DECREF(obj);
    } else {
        Py_XDECREF(obj);
    }
}

// True while a call runs in this thread.
inline bool fn_call_running_here() { return t_innermost_call != nullptr; }

// Gives up a handle an instance held: released now when no call is running,
// else when no call that may use it runs.  False with MemoryError when it
// could not be kept; the caller then still owns it.
bool fn_retire_handle(void *handle, uint32_t kind);

// Notes that `handle` was just put into an instance that Python code holds
// (a re-initialisation's new handle, a new iterator's enumerator): calls
// waiting since before now never took it.
void fn_note_birth_while_waiting(void *handle);
inline void fn_note_handle_born(void *handle) {
    if (g_waiting_calls != 0 && handle != nullptr) {
        fn_note_birth_while_waiting(handle);
    }
}

// Takes over `obj` (a new reference) and keeps it until no call that may use
// it runs.  False with MemoryError, the object then dropped.  Only while a
// call runs.
bool fn_keep_for_calls(PyObject *obj);

// body(context) inside a call of its own (a CallScope), for code that
// converts as a managed entry's call does without being one: the test-only
// modules, which reach the calls' state only through the module.
PyObject *fn_call_in_scope(PyObject *(*body)(void *), void *context);

} // namespace zorvik

#endif
