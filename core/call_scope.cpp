#include "core/call_scope.h"

#include <pthread.h>

#include "core/handle_release.h"

namespace zorvik {

uint64_t g_call_clock = 0;
CallScope *g_newest_call = nullptr;
__thread CallScope *t_innermost_call = nullptr;
size_t g_retired_count = 0;
size_t g_waiting_calls = 0;

namespace {

// The kind under which an entry holds a kept Python object.
constexpr uint32_t kKeptObject = UINT32_MAX;

struct RetiredEntry {
    void *handle; // or the kept PyObject
    uint32_t kind;
    uint64_t born;
    uint64_t retired;
};

// Oldest retirement first: what a call's end may set free is a tail.
RetiredEntry *g_retired = nullptr;
size_t g_retired_capacity = 0;

// The last handles born while a call waited (fn_note_handle_born), newest
// overwriting oldest.  An entry that outlives its handle can only be met by
// a later handle at the same address, which is younger than the entry says:
// it then counts as older than it is, which keeps it longer, never shorter.
struct Birth {
    void *handle;
    uint64_t born;
};
constexpr size_t kBirths = 32;
Birth g_births[kBirths];
size_t g_next_birth = 0;

// Entries retired at or before this are looked at again by the next call's
// end (after fork(), whose child lost the other threads' calls).
uint64_t g_look_again_after = UINT64_MAX;

uint64_t birth_of(void *handle) {
    for (Birth &birth : g_births) {
        if (birth.handle == handle) {
            birth.handle = nullptr;
            return birth.born;
        }
    }
    return 0;
}

bool append_entry(void *handle, uint32_t kind, uint64_t born, uint64_t retired) {
    if (g_retired_count == g_retired_capacity) {
        size_t capacity = g_retired_capacity == 0 ? 8 : g_retired_capacity * 2;
        auto *grown = static_cast<RetiredEntry *>(PyMem_RawRealloc(g_retired, capacity * sizeof(RetiredEntry)));
        if (grown == nullptr) {
            PyErr_NoMemory();
            return false;
        }
        g_retired = grown;
        g_retired_capacity = capacity;
    }
    g_retired[g_retired_count++] = RetiredEntry{handle, kind, born, retired};
    return true;
}

// How many entries the ends looked at.
size_t g_looked_at = 0;

// The first entry retired after `started`.
size_t first_retired_after(uint64_t started) {
    size_t low = 0, high = g_retired_count;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (g_retired[middle].retired > started) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// The entries one end takes off, off the list while they are released.
// Without the memory for all it may find, the few it has room for.  A
// release the finalisation ends this thread in unwinds through it: the
// list was left whole, and the rest goes with the process.
struct ReadyEntries {
    static constexpr size_t kSpare = 16;
    RetiredEntry spare[kSpare];
    RetiredEntry *entries = spare;
    size_t room = kSpare;
    size_t looked_for;
    size_t count = 0;
    size_t released = 0;

    explicit ReadyEntries(size_t tail) : looked_for(tail) {
        if (tail > kSpare) {
            auto *all = static_cast<RetiredEntry *>(PyMem_RawMalloc(tail * sizeof(RetiredEntry)));
            if (all != nullptr) {
                entries = all;
                room = tail;
            }
        }
    }
    ~ReadyEntries() {
        if (entries != spare) {
            PyMem_RawFree(entries);
        }
    }
    bool short_of_room() const { return room < looked_for; }
    ReadyEntries(const ReadyEntries &) = delete;
    ReadyEntries &operator=(const ReadyEntries &) = delete;
};

void release_entry(const RetiredEntry &entry) {
    if (entry.kind == kKeptObject) {
        Py_DECREF(static_cast<PyObject *>(entry.handle));
    } else {
        fn_release_clr_handle(entry.handle, entry.kind);
    }
}

} // namespace

struct RunningCalls {
    // What one pass of an end asks of the running calls, read once: an entry
    // retired after the oldest start of a call that keeps all it took (has
    // neither returned nor waits) is held; one no waiting call may hold
    // (retired before every wait's call started, or born after every wait
    // began) is not; only the rest walk the calls.
    struct Holders {
        uint64_t oldest_keeping = UINT64_MAX;
        uint64_t oldest_waiting = UINT64_MAX;
        uint64_t latest_wait = 0;
    };

    static Holders holders() {
        Holders found;
        for (const CallScope *call = g_newest_call; call != nullptr; call = call->older_) {
            if (call->returned_) {
                continue;
            }
            if (call->waiting_since_ == 0) {
                found.oldest_keeping = call->started_; // the list runs newest first
            } else {
                found.oldest_waiting = call->started_;
                if (call->waiting_since_ > found.latest_wait) {
                    found.latest_wait = call->waiting_since_;
                }
            }
        }
        return found;
    }

    // Whether a running call may still use what was born at `born` and
    // retired at `retired`: one that started before the retirement, has not
    // returned and was not waiting since before the birth.
    static bool may_be_used(const Holders &holders, uint64_t born, uint64_t retired) {
        if (holders.oldest_keeping < retired) {
            return true;
        }
        if (holders.oldest_waiting >= retired || holders.latest_wait <= born) {
            return false;
        }
        for (const CallScope *call = g_newest_call; call != nullptr; call = call->older_) {
            if (!call->returned_ && call->started_ < retired && call->waiting_since_ > born) {
                return true;
            }
        }
        return false;
    }

    static void unlink(CallScope *call) {
        for (CallScope *newer = g_newest_call; newer != nullptr; newer = newer->older_) {
            if (newer->older_ == call) {
                newer->older_ = call->older_;
                return;
            }
        }
    }

    // Only this thread's calls go on: in the child of fork(), and on the
    // thread that finalises the interpreter.
    static void keep_this_threads_calls() {
        g_waiting_calls = 0;
        for (CallScope *call = t_innermost_call; call != nullptr; call = call->outer_) {
            call->older_ = call->outer_;
            g_waiting_calls += call->waiting_since_ != 0;
        }
        g_newest_call = t_innermost_call;
        g_look_again_after = 0;
    }
};

namespace {

const int g_fork_handler = pthread_atfork(nullptr, nullptr, RunningCalls::keep_this_threads_calls);

} // namespace

void fn_drop_ended_threads_calls() { RunningCalls::keep_this_threads_calls(); }

void fn_unlink_older_call(CallScope *call) { RunningCalls::unlink(call); }

PyObject *fn_call_in_scope(PyObject *(*body)(void *), void *context) {
    CallScope scope;
    return body(context);
}

// Only while a call waits: every later wait starts after this birth.
void fn_note_birth_while_waiting(void *handle) {
    for (Birth &birth : g_births) {
        if (birth.handle == handle) {
            birth.born = ++g_call_clock;
            return;
        }
    }
    g_births[g_next_birth] = Birth{handle, ++g_call_clock};
    g_next_birth = (g_next_birth + 1) % kBirths;
}

bool fn_retire_handle(void *handle, uint32_t kind) {
    const uint64_t born = birth_of(handle);
    if (g_newest_call == nullptr) {
        fn_release_clr_handle(handle, kind);
        return true;
    }
    return append_entry(handle, kind, born, ++g_call_clock);
}

bool fn_keep_for_calls(PyObject *obj) {
    const uint64_t now = ++g_call_clock;
    if (!append_entry(obj, kKeptObject, now, now)) {
        Py_DECREF(obj);
        return false;
    }
    return true;
}

size_t fn_retired_entries_looked_at() { return g_looked_at; }

void fn_end_of_call(uint64_t started) {
    (void)g_fork_handler;
    if (g_look_again_after < started) {
        started = g_look_again_after;
        g_look_again_after = UINT64_MAX;
    }
    const size_t from = first_retired_after(started);
    if (from == g_retired_count) {
        return;
    }
    // Releasing reaches the managed side, which may call back into Python,
    // run calls of its own and retire or keep more: every ready entry is
    // taken off in one pass before the first is released, and the ending
    // call's own outcome stays.
    ReadyEntries ready(g_retired_count - from);
    const RunningCalls::Holders holders = RunningCalls::holders();
    size_t kept = from;
    for (size_t i = from; i < g_retired_count; ++i) {
        const RetiredEntry &entry = g_retired[i];
        ++g_looked_at;
        if (ready.count < ready.room && !RunningCalls::may_be_used(holders, entry.born, entry.retired)) {
            ready.entries[ready.count++] = entry;
        } else {
            g_retired[kept++] = entry;
        }
    }
    g_retired_count = kept;
    if (ready.short_of_room()) {
        // What did not fit is looked at again by a later end.
        g_look_again_after = started < g_look_again_after ? started : g_look_again_after;
    }
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    while (ready.released < ready.count) {
        release_entry(ready.entries[ready.released++]);
    }
    PyErr_Restore(type, value, traceback);
}

} // namespace zorvik
