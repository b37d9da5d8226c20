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

void release_entry(const RetiredEntry &entry) {
    if (entry.kind == kKeptObject) {
        Py_DECREF(static_cast<PyObject *>(entry.handle));
    } else {
        fn_release_clr_handle(entry.handle, entry.kind);
    }
}

} // namespace

struct RunningCalls {
    // Whether a running call may still use what was born at `born` and
    // retired at `retired`: one that started before the retirement and was
    // not waiting since before the birth.
    static bool may_be_used(uint64_t born, uint64_t retired) {
        for (const CallScope *call = g_newest_call; call != nullptr; call = call->older_) {
            if (call->started_ < retired && (call->waiting_since_ == 0 || call->waiting_since_ > born)) {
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

void fn_end_of_call(uint64_t started) {
    (void)g_fork_handler;
    if (g_look_again_after < started) {
        started = g_look_again_after;
        g_look_again_after = UINT64_MAX;
    }
    // Releasing reaches the managed side, which may call back into Python,
    // run calls of its own and retire or keep more: a batch is taken off
    // before it is released, and the ending call's own outcome stays.
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    constexpr size_t kBatch = 16;
    for (;;) {
        RetiredEntry ready[kBatch];
        size_t ready_count = 0;
        size_t from = g_retired_count;
        while (from != 0 && g_retired[from - 1].retired > started) {
            --from;
        }
        size_t kept = from;
        for (size_t i = from; i < g_retired_count; ++i) {
            const RetiredEntry &entry = g_retired[i];
            if (ready_count < kBatch && !RunningCalls::may_be_used(entry.born, entry.retired)) {
                ready[ready_count++] = entry;
            } else {
                g_retired[kept++] = entry;
            }
        }
        g_retired_count = kept;
        for (size_t i = 0; i < ready_count; ++i) {
            release_entry(ready[i]);
        }
        if (ready_count < kBatch) {
            break;
        }
    }
    PyErr_Restore(type, value, traceback);
}

} // namespace zorvik
