#include "module/registry_waits.h"

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <new>
#include <vector>

#include "core/thread_end.h"

namespace registry_waits {
namespace {

// What each waiting thread waits for, written holding the interpreter lock.
// A waiter the finalisation ends leaves its record: only the finalising
// thread runs then, and it never waits.
struct WaitRecord {
    Thread waiter;
    Thread owner;
};

std::vector<WaitRecord> *g_waits = nullptr; // made at install, used up to exit
size_t g_waiting = 0;                       // how many of them block now

// The mutex guards nothing but the wake-up: it is held only to read or move
// the generation and to block on the condition, never while Python code runs.
pthread_mutex_t g_mutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_released = PTHREAD_COND_INITIALIZER;
std::atomic<unsigned long long> g_generation{0};

void (*g_abandoned)() = nullptr;

constexpr long kFinalisationLook = 100000000L; // ns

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

void forget_record(Thread me) {
    for (size_t i = 0; i < g_waits->size(); ++i) {
        if ((*g_waits)[i].waiter == me) {
            (*g_waits)[i] = g_waits->back();
            g_waits->pop_back();
            return;
        }
    }
}

void wake_all() {
    pthread_mutex_lock(&g_mutex);
    g_generation.fetch_add(1, std::memory_order_relaxed);
    pthread_cond_broadcast(&g_released);
    pthread_mutex_unlock(&g_mutex);
}

// In a forked child only the forking thread runs: a waiter's record, the
// mutex's state and the entries other threads held are left behind.
void after_fork_in_child() {
    pthread_mutex_init(&g_mutex, nullptr);
    pthread_cond_init(&g_released, nullptr);
    g_waiting = 0;
    g_waits->clear();
    g_abandoned();
}

} // namespace

Waited fn_wait_for(Thread owner) {
    const Thread me = fn_this_thread();
    if (waits_for(owner, me)) {
        return Waited::Circle;
    }
    try {
        g_waits->push_back(WaitRecord{me, owner});
    } catch (const std::bad_alloc &) {
        PyErr_NoMemory();
        return Waited::Failed;
    }
    ++g_waiting;
    // Read holding the interpreter lock, which every release holds too: no
    // release between the caller's look and this wait is missed.
    const unsigned long long seen = g_generation.load(std::memory_order_relaxed);
    Py_BEGIN_ALLOW_THREADS
    pthread_mutex_lock(&g_mutex);
    while (g_generation.load(std::memory_order_relaxed) == seen && !zorvik::fn_interpreter_finalizing()) {
        // The finalisation wakes nobody: a waiter looks for it now and then,
        // and is ended as it takes the interpreter lock back.
        timespec until{};
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_nsec += kFinalisationLook;
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        pthread_cond_timedwait(&g_released, &g_mutex, &until);
    }
    pthread_mutex_unlock(&g_mutex);
    Py_END_ALLOW_THREADS
    --g_waiting;
    forget_record(me);
    return Waited::Again;
}

void fn_released() {
    if (g_waiting == 0) {
        g_generation.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    wake_all();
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
    wake_all();
}

} // namespace registry_waits
