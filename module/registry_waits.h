// Waiting for another thread's registration.  Registration runs Python code
// (enumerations are made by it, and up to 3.11 a collection may run
// finalisers at any allocation), during which the interpreter may switch
// threads and the registering thread may wait on anything, another thread's
// lock among them.  So no lock is held across it: each entry being registered
// belongs to the thread registering it (the registry's own state, read and
// written holding the interpreter lock), and only a thread that needs that
// very entry waits, without the interpreter lock, until its owner lets an
// entry go.  A wait that would close a circle (the owner waits, itself or
// through other waiting threads, for this one) is refused rather than entered.
#ifndef ZORVIK_MODULE_REGISTRY_WAITS_H
#define ZORVIK_MODULE_REGISTRY_WAITS_H

#include <cstddef>

#include "core/python.h"

namespace registry_waits {

using Thread = unsigned long;

inline Thread fn_this_thread() { return PyThread_get_thread_ident(); }

enum class Waited {
    Again,  // let go, or a look for signals and the finalisation is due: the caller looks again
    Circle, // the owner waits for this thread: nothing waited for, no error set
    Failed, // the exception set: MemoryError, or what a signal handler raised
};

// Holding the interpreter lock, with the entry the caller needs still held by
// `owner`: blocks without the interpreter lock until `owner` lets an entry go
// (or the registry is reset, or the threads are forgotten), at most 0.1 s,
// then takes the interpreter lock again and runs the signal handlers, as the
// interpreter's own lock waits do.  A thread the finalisation ends is ended
// as it takes the lock back, holding nothing.
Waited fn_wait_for(Thread owner);

// Holding the interpreter lock: this thread let an entry go (done, or pending
// again); the threads waiting for it are let go.  One test while none waits.
void fn_released();

// Holding the interpreter lock: every waiting thread is let go (the registry
// was replaced).
void fn_release_all();

// Installed once, before any entry is owned: `handler` is called when the
// threads other than this one are gone for good (in a forked child, before
// the interpreter's own after-fork work, touching nothing of the
// interpreter's; or by the finalising thread), so that what they were
// registering is registered again.  False with MemoryError.
bool fn_install(void (*handler)());

// Called by the finalising thread when it meets an entry another thread
// holds: that thread runs no Python code again.  Lets the waiters go, which
// are ended as they take the interpreter lock back.
void fn_forget_other_threads();

// Tests: the waiting threads and whom each waits for, at most `room` of them,
// holding the interpreter lock; the number of waiting threads.
size_t fn_wait_records(Thread *waiters, Thread *owners, size_t room);

} // namespace registry_waits

#endif
