// What a call from Python into the managed side takes stays valid until the
// call ends.  A call passes the handles of its arguments and its instance
// without a reference of its own, and Python code that runs before or during
// the managed call (a later argument's converter, another overload attempt, a
// callback from the managed side, another thread while this one waits for
// the interpreter lock) may re-initialise one of those objects or drop the
// safe target handle a converter found a handle behind.
//
// So every call of a managed entry runs inside a CallScope, which records
// what the call takes: each handle read from a wrapper's own memory while
// the scope is this thread's innermost call (fn_take_handle, reached by the
// handle lookups of core/handles.h and core/base_slots.h, through which
// every conversion of an object to a handle passes: the instance, the
// arguments, what a callback's answer gives), and each object a converter
// found a handle behind (HandleKeeper::keep_for_call), whose reference the
// scope owns until it ends.  A take also marks the wrapper: one never marked
// was taken by no running call, and its deallocation or re-initialisation
// looks for no takers.  A handle an instance gives up (a second `__init__`,
// an iterator's end) is released at once unless a running call took it; then
// the last of the calls that took it releases it as it ends.  What others
// retire is never a call's to keep, whatever the call does meanwhile.
//
// The takers are found through a process-wide table keyed by handle
// (core/taken_table.h), one entry for each life of a value (the managed side
// hands released values out again) with the number of running calls' slots
// that hold it.  A take appends to its call's own array (inline for the
// first few); its slot is entered in the table later, in chunks as the call
// takes more (so no call holds many slots not entered), or when a
// retirement or a marked wrapper's deallocation first needs it.  That one
// enters the slots of the calls started since the last such entering, found
// from the newest call down to a mark, and from then on those calls enter
// each slot as they take it: the calls older than the mark hold none not
// entered, whatever they are doing, parked in a wait or taking more.  So the
// cost of finding a handle's takers does not grow with the other running
// calls, nor with what they took.
//
// A wrapper that goes while a running call had taken its handle releases
// the handle as its deallocation does (nothing can retire a handle whose
// wrapper is gone), and that life of the value is over: its entry leaves
// the table at once, so no later look-up walks it, however often the managed
// side hands the value out again.  The calls that took it drop their slots
// of it as their records grow, so a long call whose callbacks answer fresh
// wrappers, each dropped once the managed side has read it, keeps its
// record the size of what is still alive.  The sibling
// module's instances clear what the running calls took of them the same way
// (core/sibling_bridges.h).
//
// An end looks at what the call took only when it entered something or
// keeps an object, each slot once.
//
// Everything here runs holding the interpreter lock, except that a thread's
// innermost call is its own (thread-local), and that a thread the
// interpreter's finalisation ends (core/thread_end.h) unwinds its calls
// without it: they then unlink and release nothing, and the finalising
// thread drops them from the list unread before it next walks it, counting
// again the takers of what is left.  In the child of fork() only the forking
// thread's calls run on: what the others held is let go by the child's next
// call end.
#ifndef ZORVIK_CORE_CALL_SCOPE_H
#define ZORVIK_CORE_CALL_SCOPE_H

#include <cstddef>
#include <cstdint>

#include "core/handle_release.h"
#include "core/python.h"
#include "core/thread_end.h"

namespace zorvik {

class CallScope;

// The running calls of every thread, newest first, and this thread's
// innermost one.
extern CallScope *g_newest_call;
// Initial-exec, and `__thread` rather than `thread_local`: read at every
// take, and an extern `thread_local` is reached through a check for a
// dynamic initialiser at every use.  The module's one thread-local.
extern __thread CallScope *t_innermost_call __attribute__((tls_model("initial-exec")));
// Calls a fork() left behind in the child, to be let go.
extern CallScope *g_calls_left_by_fork;
// The mark: the newest running call whose slots are all entered, as are
// those of every call older, each of which enters a slot as it takes it.
// Null: none (or none known, after fork() or an ended thread's calls went).
extern CallScope *g_entered_calls;

// What one slot of a call's record holds.
enum class TakenKind : uint64_t {
    Entered, // a handle whose life's entry in the table counts this slot
    Object,  // a reference the call owns: what keeps a looked-up handle valid
    Handle,  // a handle read from a wrapper, borrowed, not entered yet (null: cleared)
};

struct Taken {
    void *what;
    uint64_t tag; // the kind; above its two bits, an entered handle's life

    TakenKind kind() const { return static_cast<TakenKind>(tag & 3); }
    uint64_t life() const { return tag >> 2; }
};

// While the interpreter finalises, only its finalising thread runs calls: the
// calls of threads it ended, which unlinked nothing, leave the list unread.
void fn_drop_ended_threads_calls();
// Unlinks a call that a call of another thread started after.
void fn_unlink_older_call(CallScope *call);
// How many of their slots the calls' ends have looked at, and how many slots
// and table places the retirements and deallocations have (for the tests).
size_t fn_taken_slots_looked_at();
size_t fn_retirement_slots_looked_at();
// How many running calls the retirements and deallocations have visited to
// enter their slots (for the tests).
size_t fn_calls_visited();
// The slots this thread's innermost call holds (for the tests); 0 outside
// any call.
size_t fn_innermost_call_slots();

// The running calls' list holds scopes that live on the stack, each unlinked
// by its destructor, which the compiler cannot see from the constructor.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
class CallScope {
  public:
    // It writes into no other call, which may be one of a thread the
    // finalisation ended.
    CallScope() : older_(g_newest_call), outer_(t_innermost_call), entered_(0), enters_each_(0) {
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
                return; // being ended: the list and what it holds stay for the shutdown
            }
            fn_drop_ended_threads_calls();
        }
        if (g_newest_call == this) {
            g_newest_call = older_;
        } else {
            fn_unlink_older_call(this);
        }
        if (g_entered_calls == this) {
            g_entered_calls = older_;
        }
        t_innermost_call = outer_;
        if (held_ != 0 || g_calls_left_by_fork != nullptr) {
            let_go();
        }
        if (taken_ != inline_) {
            PyMem_RawFree(taken_ - 1); // the grown array's head
        }
    }
    CallScope(const CallScope &) = delete;
    CallScope &operator=(const CallScope &) = delete;

    // Records a handle the call passes on.  False with MemoryError.
    bool take(void *handle) {
        if (count_ < limit_) {
            taken_[count_++] = Taken{handle, static_cast<uint64_t>(TakenKind::Handle)};
            return true;
        }
        return take_beyond_limit(handle);
    }

  private:
    friend struct RunningCalls; // call_scope.cpp: entering, retirements, the list after fork() or while the
                                // interpreter finalises
    friend bool fn_keep_for_calls(PyObject *obj);
    friend size_t fn_innermost_call_slots();

    static constexpr uint32_t kInline = 4;

    bool take_beyond_limit(void *handle);
    // Releases what only this call held and drops what it kept.
    void let_go();

    CallScope *older_; // the call of any thread that started before
    CallScope *outer_; // the call of this thread this one runs inside
    // A grown array has a head slot before it, which holds its capacity:
    // the scope, which every call's frame holds, has no field for it.
    Taken *taken_ = inline_;
    uint32_t count_ = 0;
    // Where a take leaves the inline path: the capacity, or sooner, where
    // the slots not entered make a chunk, or at once for a call that enters
    // each slot as it takes it.
    uint32_t limit_ = kInline;
    uint32_t held_ = 0; // slots entered or keeping an object
    // The record's slots [0, entered_) are entered (or hold no handle).
    uint32_t entered_ : 31;
    uint32_t enters_each_ : 1; // older than the mark: enters each slot as it takes it
    Taken inline_[kInline];
};

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

// True while a call runs in this thread.
inline bool fn_call_running_here() { return t_innermost_call != nullptr; }

// `handle`, read from a wrapper's own memory, recorded as taken by this
// thread's innermost call, and the wrapper's mark `taken` set (outside any
// call nothing can retire it under the reader before it is used).  False
// with MemoryError.
inline bool fn_take_handle(void *handle, uint32_t *taken) {
    CallScope *call = t_innermost_call;
    if (call == nullptr || handle == nullptr) {
        return true;
    }
    *taken = 1;
    return call->take(handle);
}

// Gives up a handle an instance held, `taken` its mark: released now unless
// a running call took it, else when the last call that took it ends.  False
// with MemoryError when the takers could not be looked for; the caller then
// still owns it.
bool fn_retire_handle(void *handle, uint32_t kind, uint32_t taken);

// The running calls that took `handle` forget it: its wrapper goes.  Never
// raises.
void fn_forget_taken(void *handle);

// What a wrapper's deallocation does before it releases its handle, `taken`
// its mark: the running calls that took the handle forget it.  Inline: every
// wrapper's deallocation passes here.
inline void fn_forget_dropped_handle(void *handle, uint32_t taken) {
    if (__builtin_expect(taken != 0, 0) && g_newest_call != nullptr && handle != nullptr) {
        fn_forget_taken(handle); // out of line: runs for a marked wrapper while calls run only
    }
}

// Releases the handle of a wrapper being deallocated; the running calls that
// took it forget it.
inline void fn_release_dropped_handle(void *handle, uint32_t kind, uint32_t taken) {
    fn_forget_dropped_handle(handle, taken);
    fn_release_clr_handle(handle, kind);
}

// Takes over `obj` (a new reference) for this thread's innermost call, which
// drops it as it ends.  False with MemoryError, the object then dropped.
// Only while a call runs.
bool fn_keep_for_calls(PyObject *obj);

// body(context) inside a call of its own (a CallScope), for code that
// converts as a managed entry's call does without being one: the test-only
// modules, which reach the calls' state only through the module.
PyObject *fn_call_in_scope(PyObject *(*body)(void *), void *context);

} // namespace zorvik

#endif
