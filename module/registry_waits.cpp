#include "module/registry_waits.h"

#include <pthread.h>

#include <new>
#include <vector>

#include "core/thread_end.h"

namespace registry_waits {
namespace {

// A waiting thread: whom it waits for and the gate it blocks on, which it
// takes before it waits.  Written holding the interpreter lock.  Whoever lets
// it go opens the gate and takes the record out at once, so a record names a
// thread that is blocked in its wait and will be until its gate opens: one
// let go but not yet running again waits for nobody.  A waiter the
// finalisation ends leaves its record: only the finalising thread runs then,
// and it never waits.
struct WaitRecord {
    Thread waiter;
    Thread owner;
    PyThread_type_lock gate;
};

std::vector<WaitRecord> *g_waits = nullptr; // made at install, used up to exit

void (*g_abandoned)() = nullptr;

// How long a wait blocks before it looks for signals and the finalisation.
constexpr PY_TIMEOUT_T kLook = 100000; // us

// Whether `owner` waits, itself or through other waiting threads, for `me`.
bool waits_for(Thread owner, Thread me) {
    for (size_t steps = 0; steps <= g_waits->size(); ++steps) {
        if (owner == me) {
            return true;
        }
        const WaitRecord *next = nullptr;
        for (const WaitRecord &record : *g_waits) {
            if (record.waiter == owner) {
                next = &record;
                break;
            }
        }
        if (next == nullptr) {
            return false;
        }
        owner = next->owner;
    }
    return false;
}

// Takes out `me`'s record, if still there: false when it was let go.
bool take_out(Thread me) {
    for (size_t i = 0; i < g_waits->size(); ++i) {
        if ((*g_waits)[i].waiter == me) {
            (*g_waits)[i] = g_waits->back();
            g_waits->pop_back();
            return true;
        }
    }
    return false;
}

// Lets go the waiters `which` picks.
template <typename Which> void let_go(Which which) {
    for (size_t i = 0; i < g_waits->size();) {
        WaitRecord &record = (*g_waits)[i];
        if (!which(record)) {
            ++i;
            continue;
        }
        PyThread_release_lock(record.gate);
        record = g_waits->back();
        g_waits->pop_back();
    }
}

// In a forked child only the forking thread runs, and it waits for nothing:
// the records are other threads', whose gates nobody takes again.
void after_fork_in_child() {
    g_waits->clear();
    g_abandoned();
}

} // namespace

Waited fn_wait_for(Thread owner) {
    const Thread me = fn_this_thread();
    if (waits_for(owner, me)) {
        return Waited::Circle;
    }
    PyThread_type_lock gate = PyThread_allocate_lock();
    if (gate == nullptr) {
        PyErr_NoMemory();
        return Waited::Failed;
    }
    PyThread_acquire_lock(gate, WAIT_LOCK); // a new lock: taken at once
    try {
        g_waits->push_back(WaitRecord{me, owner, gate});
    } catch (const std::bad_alloc &) {
        PyThread_free_lock(gate);
        PyErr_NoMemory();
        return Waited::Failed;
    }
    PyLockStatus status;
    Py_BEGIN_ALLOW_THREADS
    // A signal interrupts the wait (PY_LOCK_INTR): its handler runs below.
    status = PyThread_acquire_lock_timed(gate, kLook, 1);
    Py_END_ALLOW_THREADS
    // Let go meanwhile, the record is gone and the gate open; else this
    // thread takes its record out and looks again, running no Python code
    // while it stands.
    take_out(me);
    PyThread_free_lock(gate);
    if (status != PY_LOCK_ACQUIRED && PyErr_CheckSignals() != 0) {
        return Waited::Failed;
    }
    return Waited::Again;
}

void fn_released() {
    if (g_waits == nullptr || g_waits->empty()) {
        return;
    }
    const Thread me = fn_this_thread();
    let_go([me](const WaitRecord &record) { return record.owner == me; });
}

void fn_release_all() {
    if (g_waits != nullptr) {
        let_go([](const WaitRecord &) { return true; });
    }
}

bool fn_install(void (*handler)()) {
    if (g_waits != nullptr) {
        return true;
    }
    g_waits = new (std::nothrow) std::vector<WaitRecord>();
    if (g_waits == nullptr || pthread_atfork(nullptr, nullptr, after_fork_in_child) != 0) {
        delete g_waits;
        g_waits = nullptr;
        PyErr_NoMemory();
        return false;
    }
    g_abandoned = handler;
    return true;
}

void fn_forget_other_threads() {
    g_abandoned();
    fn_release_all();
}

size_t fn_wait_records(Thread *waiters, Thread *owners, size_t room) {
    const size_t count = g_waits == nullptr ? 0 : g_waits->size();
    for (size_t i = 0; i < count && i < room; ++i) {
        waiters[i] = (*g_waits)[i].waiter;
        owners[i] = (*g_waits)[i].owner;
    }
    return count;
}

} // namespace registry_waits
