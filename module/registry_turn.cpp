#include "module/registry_turn.h"

#include <pthread.h>

#include "core/thread_end.h"

namespace {

PyThread_type_lock g_lock = nullptr; // made at the first turn, and again after one forgotten
unsigned long g_owner = 0;
int g_depth = 0;
void (*g_abandoned)() = nullptr;
bool g_fork_handler_installed = false;

// The turn of a thread that will never give it back, or the lock a waiter
// has just taken: the lock is dropped as it is (its state cannot be trusted,
// so it is not freed either) and the next turn makes a new one; what the
// holder was registering is registered again.
void forget_turn() {
    const bool abandoned = g_depth != 0;
    g_lock = nullptr;
    g_owner = 0;
    g_depth = 0;
    if (abandoned && g_abandoned != nullptr) {
        g_abandoned();
    }
}

// In a forked child only the forking thread runs.  This runs before the
// interpreter's own after-fork work, so it touches nothing of the
// interpreter's.
void after_fork_in_child() {
    if (g_depth != 0 && g_owner == PyThread_get_thread_ident()) {
        return; // the forking thread holds the turn and gives it back as usual
    }
    forget_turn();
}

// The lock, made (with the fork handler, once) if there is none; null with
// MemoryError.
PyThread_type_lock turn_lock() {
    if (g_lock != nullptr) {
        return g_lock;
    }
    if (!g_fork_handler_installed) {
        if (pthread_atfork(nullptr, nullptr, after_fork_in_child) != 0) {
            PyErr_NoMemory();
            return nullptr;
        }
        g_fork_handler_installed = true;
    }
    g_lock = PyThread_allocate_lock();
    if (g_lock == nullptr) {
        PyErr_NoMemory();
    }
    return g_lock;
}

} // namespace

RegistryTurn::RegistryTurn() {
    const unsigned long me = PyThread_get_thread_ident();
    if (g_depth != 0 && g_owner == me) {
        ++g_depth;
        taken_ = true;
        return;
    }
    // Taken only holding the interpreter lock, which is where a thread the
    // finalisation ends stops: then it holds no turn.  The holder may wait on
    // I/O or run Python code for long: the wait blocks without the
    // interpreter lock until the lock is given back, rather than poll.
    for (;;) {
        PyThread_type_lock lock = turn_lock();
        if (lock == nullptr) {
            return;
        }
        if (PyThread_acquire_lock(lock, NOWAIT_LOCK)) {
            break;
        }
        if (zorvik::fn_interpreter_finalizing()) {
            // No other thread runs Python code again: the one that held the
            // turn (or the lock) is ended, or will be when it next reaches
            // for the interpreter lock.
            forget_turn();
            continue;
        }
        Py_BEGIN_ALLOW_THREADS
        if (PyThread_acquire_lock(lock, WAIT_LOCK)) {
            PyThread_release_lock(lock);
        }
        Py_END_ALLOW_THREADS
    }
    g_owner = me;
    g_depth = 1;
    taken_ = true;
}

// A thread being ended leaves the turn to the finalising thread.
RegistryTurn::~RegistryTurn() {
    if (taken_ && !zorvik::fn_thread_is_ending() && --g_depth == 0) {
        g_owner = 0;
        PyThread_release_lock(g_lock);
    }
}

void RegistryTurn::set_abandoned_handler(void (*handler)()) { g_abandoned = handler; }
