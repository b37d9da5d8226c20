#include "module/registry_turn.h"

#include <pthread.h>

namespace {

PyThread_type_lock g_lock = nullptr; // made at the first turn, and again after a fork
unsigned long g_owner = 0;
int g_depth = 0;
void (*g_abandoned)() = nullptr;
bool g_fork_handler_installed = false;

// In a forked child only the forking thread runs: a turn another thread
// held, or the lock a waiter had just taken, would never be given back.  The
// lock is dropped as it is (its state cannot be trusted, so it is not freed
// either) and the next turn makes a new one.  This runs before the
// interpreter's own after-fork work, so it touches nothing of the
// interpreter's.
void after_fork_in_child() {
    if (g_depth != 0 && g_owner == PyThread_get_thread_ident()) {
        return; // the forking thread holds the turn and gives it back as usual
    }
    const bool abandoned = g_depth != 0;
    g_lock = nullptr;
    g_owner = 0;
    g_depth = 0;
    if (abandoned && g_abandoned != nullptr) {
        g_abandoned();
    }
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
    PyThread_type_lock lock = turn_lock();
    if (lock == nullptr) {
        return;
    }
    // The holder may wait on I/O or run Python code for long: block without
    // the interpreter lock rather than poll for the turn.
    if (!PyThread_acquire_lock(lock, NOWAIT_LOCK)) {
        Py_BEGIN_ALLOW_THREADS
        PyThread_acquire_lock(lock, WAIT_LOCK);
        Py_END_ALLOW_THREADS
    }
    g_owner = me;
    g_depth = 1;
    taken_ = true;
}

RegistryTurn::~RegistryTurn() {
    if (taken_ && --g_depth == 0) {
        g_owner = 0;
        PyThread_release_lock(g_lock);
    }
}

void RegistryTurn::set_abandoned_handler(void (*handler)()) { g_abandoned = handler; }
