#include "core/call_scope.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

#include "core/handle_release.h"

namespace zorvik {

CallScope *g_newest_call = nullptr;
__thread CallScope *t_innermost_call = nullptr;
CallScope *g_calls_left_by_fork = nullptr;

namespace {

// A handle given up while running calls had taken it: released by the last
// of them to end.
struct RetiredHandle {
    void *handle;
    uint32_t kind;
    uint32_t holders; // the slots of running calls that hold it
};

// How many slots the ends looked at, and the retirements.
size_t g_looked_at = 0;
size_t g_retirement_looked_at = 0;

// A call that took at most this many is searched slot by slot.
constexpr uint32_t kScanned = 16;

} // namespace

// Where each handle a call took sits in its record: open addressing over a
// power of two of entries, at least twice the record's capacity.  Entered
// once each, in the record's order; a later slot of a handle already entered
// repeats it and is cleared, so each handle has one slot.  The record's
// merge of repeats moves its slots: the index then goes.
struct TakenIndex {
    struct Entry {
        void *handle; // null: free
        uint32_t slot;
    };
    uint32_t entered;  // the record's slots [0, entered) are entered
    uint32_t mask;     // entries - 1
    uint32_t capacity; // the record's capacity it was made for
    Entry entries[1];

    static size_t hash(void *handle) {
        auto bits = reinterpret_cast<uintptr_t>(handle);
        bits ^= bits >> 17;
        bits *= static_cast<uintptr_t>(0x9E3779B97F4A7C15ull);
        return static_cast<size_t>(bits ^ (bits >> 29));
    }

    // The entry of `handle`, or the free one where it would go.
    Entry &find(void *handle) {
        for (size_t at = hash(handle) & mask;; at = (at + 1) & mask) {
            ++g_retirement_looked_at;
            Entry &entry = entries[at];
            if (entry.handle == handle || entry.handle == nullptr) {
                return entry;
            }
        }
    }
};

struct RunningCalls {
    // Every slot of a running call that took `handle` shares one entry.
    // False with MemoryError, nothing changed, when there is no memory for
    // the entry or an index.
    static bool retire(void *handle, uint32_t kind) {
        for (CallScope *call = g_newest_call; call != nullptr; call = call->older_) {
            if (call->count_ > kScanned && !index_up_to_date(*call)) {
                PyErr_NoMemory();
                return false;
            }
        }
        RetiredHandle *entry = nullptr;
        for (CallScope *call = g_newest_call; call != nullptr; call = call->older_) {
            if (call->count_ <= kScanned) {
                for (uint32_t i = 0; i < call->count_; ++i) {
                    if (!retire_slot(*call, call->taken_[i], handle, kind, entry)) {
                        return false;
                    }
                }
                continue;
            }
            TakenIndex::Entry &found = index_of(*call)->find(handle);
            if (found.handle != nullptr && !retire_slot(*call, call->taken_[found.slot], handle, kind, entry)) {
                return false;
            }
        }
        if (entry == nullptr) {
            fn_release_clr_handle(handle, kind);
        }
        return true;
    }

    // Nothing can retire the handle of a wrapper that goes: the calls that
    // took it clear their slots of it.  A call whose index finds no
    // memory is searched slot by slot; nothing is raised.
    static void forget(void *handle) {
        for (CallScope *call = g_newest_call; call != nullptr; call = call->older_) {
            if (call->count_ > kScanned && index_up_to_date(*call)) {
                TakenIndex::Entry &found = index_of(*call)->find(handle);
                if (found.handle != nullptr) {
                    forget_slot(call->taken_[found.slot], handle);
                }
                continue;
            }
            for (uint32_t i = 0; i < call->count_; ++i) {
                forget_slot(call->taken_[i], handle);
            }
        }
    }

    static void forget_slot(Taken &slot, void *handle) {
        ++g_retirement_looked_at;
        if (slot.kind == TakenKind::Handle && slot.what == handle) {
            slot.what = nullptr;
        }
    }

    // `slot`, of `call`, shares `entry` (made on the first) when it holds
    // `handle`.  False with MemoryError, nothing changed, only on the first.
    static bool retire_slot(CallScope &call, Taken &slot, void *handle, uint32_t kind, RetiredHandle *&entry) {
        ++g_retirement_looked_at;
        if (slot.kind != TakenKind::Handle || slot.what != handle) {
            return true;
        }
        if (entry == nullptr) {
            entry = static_cast<RetiredHandle *>(PyMem_RawMalloc(sizeof(RetiredHandle)));
            if (entry == nullptr) {
                PyErr_NoMemory();
                return false;
            }
            *entry = RetiredHandle{handle, kind, 0};
        }
        slot = Taken{entry, TakenKind::Retired};
        ++entry->holders;
        ++call.held_;
        return true;
    }

    // Kept in the grown array's head slot; an inline record has none.
    static TakenIndex *index_of(const CallScope &call) { return static_cast<TakenIndex *>(call.taken_[-1].what); }

    static void drop_index(CallScope &call) {
        if (call.taken_ != call.inline_ && index_of(call) != nullptr) {
            PyMem_RawFree(index_of(call));
            call.taken_[-1].what = nullptr;
            --call.held_;
        }
    }

    // Enters the slots taken since the last search.  False, raising
    // nothing, when a new index finds no memory: the record is as it was.
    static bool index_up_to_date(CallScope &call) {
        if (index_of(call) != nullptr && index_of(call)->capacity != call.capacity_) {
            drop_index(call); // the record grew: made again for its size
        }
        if (index_of(call) == nullptr) {
            size_t entries = 1;
            while (entries < 2 * static_cast<size_t>(call.capacity_)) {
                entries *= 2;
            }
            const size_t size = offsetof(TakenIndex, entries) + entries * sizeof(TakenIndex::Entry);
            auto *index = static_cast<TakenIndex *>(PyMem_RawCalloc(1, size));
            if (index == nullptr) {
                return false;
            }
            index->mask = static_cast<uint32_t>(entries - 1);
            index->capacity = call.capacity_;
            call.taken_[-1].what = index;
            ++call.held_;
        }
        TakenIndex &index = *index_of(call);
        for (; index.entered < call.count_; ++index.entered) {
            Taken &slot = call.taken_[index.entered];
            if (slot.kind != TakenKind::Handle || slot.what == nullptr) {
                continue;
            }
            TakenIndex::Entry &entry = index.find(slot.what);
            if (entry.handle == nullptr) {
                entry = TakenIndex::Entry{slot.what, index.entered};
                continue;
            }
            const Taken &first = call.taken_[entry.slot];
            if (first.kind == TakenKind::Handle && first.what == slot.what) {
                slot = Taken{nullptr, TakenKind::Handle}; // a repeat
            } else {
                entry.slot = index.entered; // the first one's handle was retired since: another handle of its value
            }
        }
        return true;
    }

    // Each slot is cleared before what it held goes, so that whatever a
    // release runs (callbacks, finalisers, calls of its own) finds nothing
    // of this call's to let go again.
    static void let_go_of(CallScope &call) {
        drop_index(call);
        for (uint32_t i = 0; i < call.count_ && call.held_ != 0; ++i) {
            let_go_of_slot(call, call.taken_[i]);
        }
    }

    static void let_go_of_slot(CallScope &call, Taken &slot) {
        ++g_looked_at;
        const Taken held = slot;
        if (held.kind == TakenKind::Handle) {
            return;
        }
        slot = Taken{nullptr, TakenKind::Handle};
        --call.held_;
        if (held.kind == TakenKind::Object) {
            Py_DECREF(static_cast<PyObject *>(held.what));
            return;
        }
        auto *entry = static_cast<RetiredHandle *>(held.what);
        if (--entry->holders == 0) {
            const RetiredHandle retired = *entry;
            PyMem_RawFree(entry);
            fn_release_clr_handle(retired.handle, retired.kind);
        }
    }

    // In the child of fork(), what the calls of the threads it lost held.
    static void let_go_of_fork_leftovers() {
        CallScope *left = g_calls_left_by_fork;
        g_calls_left_by_fork = nullptr;
        while (left != nullptr) {
            CallScope *call = left;
            left = call->older_;
            let_go_of(*call);
            if (call->taken_ != call->inline_) {
                PyMem_RawFree(call->taken_ - 1);
            }
            call->taken_ = call->inline_; // the memory is the lost thread's stack, never unwound
            call->count_ = 0;
            call->capacity_ = CallScope::kInline;
        }
    }

    static void unlink(CallScope *call) {
        for (CallScope *newer = g_newest_call; newer != nullptr; newer = newer->older_) {
            if (newer->older_ == call) {
                newer->older_ = call->older_;
                return;
            }
        }
    }

    static bool is_this_threads(const CallScope *call) {
        for (const CallScope *own = t_innermost_call; own != nullptr; own = own->outer_) {
            if (own == call) {
                return true;
            }
        }
        return false;
    }

    // Only this thread's calls go on, in its own order.
    static void keep_this_threads_calls() {
        for (CallScope *call = t_innermost_call; call != nullptr; call = call->outer_) {
            call->older_ = call->outer_;
        }
        g_newest_call = t_innermost_call;
    }

    // The child of fork() runs the forking thread only.  The other threads'
    // calls are left for the child's next end to let go of (no Python code
    // may run here): their memory is there, copied, and never unwound.
    static void after_fork_in_child() {
        CallScope *left = g_calls_left_by_fork;
        for (CallScope *call = g_newest_call, *older; call != nullptr; call = older) {
            older = call->older_;
            if (!is_this_threads(call)) {
                call->older_ = left;
                left = call;
            }
        }
        g_calls_left_by_fork = left;
        keep_this_threads_calls();
    }

    // One slot for each thing taken more than once: a long call's callbacks
    // (a write a chunk into the stream it lent) take the same few handles
    // again and again, and the record stays the size of what they took.
    // Runs no Python code: a kept object's extra references are never its
    // last.
    static void merge_repeats(CallScope &call) {
        drop_index(call); // the slots move
        Taken *slots = call.taken_;
        std::sort(slots, slots + call.count_, [](const Taken &a, const Taken &b) {
            return a.kind != b.kind ? a.kind < b.kind : std::less<void *>()(a.what, b.what);
        });
        uint32_t kept = 0;
        for (uint32_t i = 0; i < call.count_; ++i) {
            if (kept != 0 && slots[kept - 1].kind == slots[i].kind && slots[kept - 1].what == slots[i].what) {
                if (slots[i].kind == TakenKind::Object) {
                    Py_DECREF(static_cast<PyObject *>(slots[i].what));
                } else if (slots[i].kind == TakenKind::Retired) {
                    --static_cast<RetiredHandle *>(slots[i].what)->holders;
                }
                if (slots[i].kind != TakenKind::Handle) {
                    --call.held_;
                }
                continue;
            }
            slots[kept++] = slots[i];
        }
        call.count_ = kept;
    }

    static bool grow(CallScope &call, Taken taken) {
        merge_repeats(call);
        if (call.count_ < call.capacity_ / 2) {
            call.taken_[call.count_++] = taken;
            return true;
        }
        if (call.capacity_ > UINT32_MAX / 2) {
            PyErr_NoMemory();
            return false;
        }
        const uint32_t capacity = call.capacity_ * 2;
        // The head slot first: no index yet (the merge dropped any).
        auto *head = static_cast<Taken *>(PyMem_RawMalloc((size_t{capacity} + 1) * sizeof(Taken)));
        if (head == nullptr) {
            PyErr_NoMemory();
            return false;
        }
        head[0] = Taken{nullptr, TakenKind::Handle};
        Taken *grown = head + 1;
        std::memcpy(grown, call.taken_, call.count_ * sizeof(Taken));
        Taken *was = call.taken_;
        // Set before the old array goes: a fork() on another thread copies
        // either, both whole.
        call.taken_ = grown;
        call.capacity_ = capacity;
        if (was != call.inline_) {
            PyMem_RawFree(was - 1);
        }
        call.taken_[call.count_++] = taken;
        return true;
    }

    static bool keep(CallScope &call, PyObject *obj) {
        const Taken taken{obj, TakenKind::Object};
        if (call.count_ < call.capacity_) {
            call.taken_[call.count_++] = taken;
        } else if (!grow(call, taken)) {
            return false;
        }
        ++call.held_;
        return true;
    }
};

namespace {

const int g_fork_handler = pthread_atfork(nullptr, nullptr, RunningCalls::after_fork_in_child);

} // namespace

bool CallScope::grow_and_record(Taken taken) { return RunningCalls::grow(*this, taken); }

void CallScope::let_go() {
    (void)g_fork_handler;
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    if (g_calls_left_by_fork != nullptr) {
        RunningCalls::let_go_of_fork_leftovers();
    }
    RunningCalls::let_go_of(*this);
    PyErr_Restore(type, value, traceback);
}

void fn_drop_ended_threads_calls() { RunningCalls::keep_this_threads_calls(); }

void fn_unlink_older_call(CallScope *call) { RunningCalls::unlink(call); }

size_t fn_taken_slots_looked_at() { return g_looked_at; }

size_t fn_retirement_slots_looked_at() { return g_retirement_looked_at; }

size_t fn_innermost_call_slots() {
    const CallScope *call = t_innermost_call;
    return call == nullptr ? 0 : call->count_;
}

PyObject *fn_call_in_scope(PyObject *(*body)(void *), void *context) {
    CallScope scope;
    return body(context);
}

bool fn_retire_handle(void *handle, uint32_t kind) {
    if (g_newest_call == nullptr) {
        fn_release_clr_handle(handle, kind);
        return true;
    }
    if (fn_interpreter_finalizing()) {
        fn_drop_ended_threads_calls(); // their frames may be gone: never read them
    }
    return RunningCalls::retire(handle, kind);
}

void fn_forget_taken(void *handle) {
    if (!fn_interpreter_finalizing()) {
        RunningCalls::forget(handle);
    }
}

bool fn_keep_for_calls(PyObject *obj) {
    if (!RunningCalls::keep(*t_innermost_call, obj)) {
        Py_DECREF(obj);
        return false;
    }
    return true;
}

} // namespace zorvik
