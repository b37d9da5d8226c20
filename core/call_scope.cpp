#include "core/call_scope.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

#include "core/handle_release.h"
#include "core/taken_table.h"

namespace zorvik {

CallScope *g_newest_call = nullptr;
__thread CallScope *t_innermost_call = nullptr;
CallScope *g_calls_left_by_fork = nullptr;
CallScope *g_entered_calls = nullptr;

namespace {

// How many slots the ends looked at, and the retirements and deallocations
// beside the table's places.
size_t g_looked_at = 0;
size_t g_retirement_looked_at = 0;
size_t g_calls_visited = 0;

// A call holds at most this many slots not entered: so many the first
// retirement beside it enters at once, however much it took.
constexpr uint32_t kChunk = 256;

constexpr uint64_t tag_of(TakenKind kind, uint64_t life = 0) { return life << 2 | static_cast<uint64_t>(kind); }

const Taken kCleared{nullptr, tag_of(TakenKind::Handle)};

} // namespace

struct RunningCalls {
    static uint32_t capacity_of(const CallScope &call) {
        return call.taken_ == call.inline_ ? CallScope::kInline : static_cast<uint32_t>(call.taken_[-1].tag);
    }

    // Enters the slots taken since the last entering.  False, raising
    // nothing, when the table finds no memory: the slots entered so far stay
    // entered.
    static bool enter_pending(CallScope &call) {
        for (; call.entered_ < call.count_; ++call.entered_) {
            Taken &slot = call.taken_[call.entered_];
            ++g_retirement_looked_at;
            if (slot.kind() != TakenKind::Handle || slot.what == nullptr) {
                continue;
            }
            TakenEntry *entry = fn_taken_add_taker(slot.what);
            if (entry == nullptr) {
                return false;
            }
            slot.tag = tag_of(TakenKind::Entered, entry->life);
            ++call.held_;
        }
        return true;
    }

    // Every slot of the calls started since the last entering, entered; they
    // then enter each slot as they take it.  False, raising nothing, without
    // the memory.
    static bool enter_new_calls() {
        for (CallScope *call = g_newest_call; call != g_entered_calls; call = call->older_) {
            ++g_calls_visited;
            if (!enter_pending(*call)) {
                return false;
            }
        }
        for (CallScope *call = g_newest_call; call != g_entered_calls; call = call->older_) {
            call->enters_each_ = 1;
            call->limit_ = call->count_;
        }
        g_entered_calls = g_newest_call;
        return true;
    }

    static bool retire(void *handle, uint32_t kind) {
        if (!enter_new_calls()) {
            PyErr_NoMemory();
            return false;
        }
        TakenEntry *entry = fn_taken_live(handle);
        if (entry == nullptr) {
            fn_release_clr_handle(handle, kind);
            return true;
        }
        entry->state = TakenState::Retired;
        entry->kind = static_cast<uint16_t>(kind);
        return true;
    }

    // Nothing can retire the handle of a wrapper that goes: the life the
    // calls took is over, and its entry goes at once, so that the value's
    // next lives (the managed side hands it out again) never meet it; the
    // slots naming it hold nothing from then on.  Without the memory to
    // enter the new calls' slots, those slots of the handle are cleared
    // instead.
    static void forget(void *handle) {
        if (!enter_new_calls()) {
            for (CallScope *call = g_newest_call; call != g_entered_calls; call = call->older_) {
                for (uint32_t i = call->entered_; i < call->count_; ++i) {
                    ++g_retirement_looked_at;
                    Taken &slot = call->taken_[i];
                    if (slot.kind() == TakenKind::Handle && slot.what == handle) {
                        slot = kCleared;
                    }
                }
            }
        }
        if (TakenEntry *entry = fn_taken_live(handle)) {
            fn_taken_remove(entry);
        }
    }

    // One taker less of the life an entered slot held (none for a life that
    // is over); the last releases a retired handle.  The table is whole
    // before the release runs anything.
    static void drop_taker(const Taken &slot) {
        TakenEntry *entry = fn_taken_life(slot.what, slot.life());
        if (entry == nullptr || --entry->takers != 0) {
            return;
        }
        const TakenEntry gone = *entry;
        fn_taken_remove(entry);
        if (gone.state == TakenState::Retired) {
            fn_release_clr_handle(gone.handle, gone.kind);
        }
    }

    // Each slot is cleared before what it held goes, so that whatever a
    // release runs (callbacks, finalisers, calls of its own) finds nothing
    // of this call's to let go again.
    static void let_go_of(CallScope &call) {
        for (uint32_t i = 0; i < call.count_ && call.held_ != 0; ++i) {
            let_go_of_slot(call, call.taken_[i]);
        }
    }

    static void let_go_of_slot(CallScope &call, Taken &slot) {
        ++g_looked_at;
        const Taken held = slot;
        if (held.kind() == TakenKind::Handle) {
            return;
        }
        slot = kCleared;
        --call.held_;
        if (held.kind() == TakenKind::Object) {
            Py_DECREF(static_cast<PyObject *>(held.what));
            return;
        }
        drop_taker(held);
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
            call->limit_ = CallScope::kInline;
            call->entered_ = 0;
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

    // Only this thread's calls go on, in its own order.  True when calls of
    // other threads were dropped.
    // Reads no other thread's call, whose frame may be gone.
    static bool keep_this_threads_calls() {
        bool others = g_newest_call != t_innermost_call;
        for (CallScope *call = t_innermost_call; call != nullptr; call = call->outer_) {
            others = others || call->older_ != call->outer_;
            call->older_ = call->outer_;
        }
        g_newest_call = t_innermost_call;
        g_entered_calls = nullptr; // the mark may have been another thread's
        return others;
    }

    // The takers of each life counted again from the calls left: what only
    // the dropped calls held goes, a retired handle released.
    static void count_takers_again() {
        fn_taken_for_each([](TakenEntry &entry, void *) { entry.takers = 0; }, nullptr);
        for (CallScope *call = g_newest_call; call != nullptr; call = call->older_) {
            for (uint32_t i = 0; i < call->count_; ++i) {
                const Taken &slot = call->taken_[i];
                if (slot.kind() == TakenKind::Entered) {
                    if (TakenEntry *entry = fn_taken_life(slot.what, slot.life())) {
                        ++entry->takers;
                    }
                }
            }
        }
        struct Untaken {
            TakenEntry *gone;
            size_t count;
        } untaken{static_cast<TakenEntry *>(PyMem_RawMalloc((fn_taken_entries() + 1) * sizeof(TakenEntry))), 0};
        if (untaken.gone == nullptr) {
            return; // kept for the shutdown
        }
        fn_taken_for_each(
            [](TakenEntry &entry, void *context) {
                auto &list = *static_cast<Untaken *>(context);
                if (entry.takers == 0) {
                    list.gone[list.count++] = entry;
                }
            },
            &untaken);
        for (size_t i = 0; i < untaken.count; ++i) {
            fn_taken_remove(fn_taken_life(untaken.gone[i].handle, untaken.gone[i].life));
        }
        for (size_t i = 0; i < untaken.count; ++i) {
            if (untaken.gone[i].state == TakenState::Retired) {
                fn_release_clr_handle(untaken.gone[i].handle, untaken.gone[i].kind);
            }
        }
        PyMem_RawFree(untaken.gone);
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
        (void)keep_this_threads_calls();
    }

    // One slot for each thing taken more than once, and none for a life
    // that is over: a long call's callbacks (a write a chunk into the stream
    // it lent) take the same few handles again and again, or answer fresh
    // wrappers dropped once read, and the record stays the size of what they took
    // that is still alive.  The entered slots come first, then the kept
    // objects, then the slots not entered.  Runs no Python code: a kept
    // object's extra references are never its last, and a life that is
    // over has no entry, its handle released already.
    static void merge_repeats(CallScope &call) {
        Taken *slots = call.taken_;
        for (uint32_t i = 0; i < call.count_; ++i) {
            if (slots[i].kind() != TakenKind::Entered) {
                continue;
            }
            if (fn_taken_life(slots[i].what, slots[i].life()) == nullptr) {
                slots[i] = kCleared;
                --call.held_;
            }
        }
        std::sort(slots, slots + call.count_, [](const Taken &a, const Taken &b) {
            return a.kind() != b.kind()   ? a.kind() < b.kind()
                   : a.what != b.what     ? std::less<void *>()(a.what, b.what)
                                          : a.tag < b.tag;
        });
        uint32_t kept = 0;
        uint32_t entered = 0;
        for (uint32_t i = 0; i < call.count_; ++i) {
            const Taken slot = slots[i];
            if (slot.kind() == TakenKind::Handle && slot.what == nullptr) {
                continue;
            }
            if (kept != 0 && slots[kept - 1].tag == slot.tag && slots[kept - 1].what == slot.what) {
                if (slot.kind() == TakenKind::Object) {
                    Py_DECREF(static_cast<PyObject *>(slot.what));
                } else if (slot.kind() == TakenKind::Entered) {
                    drop_taker(slot); // never the last: the slot kept holds it
                }
                if (slot.kind() != TakenKind::Handle) {
                    --call.held_;
                }
                continue;
            }
            entered += slot.kind() != TakenKind::Handle;
            slots[kept++] = slot;
        }
        call.count_ = kept;
        call.entered_ = entered;
    }

    // Room for one more slot.  False with MemoryError.
    static bool make_room(CallScope &call) {
        const uint32_t capacity = capacity_of(call);
        if (call.count_ < capacity) {
            return true;
        }
        merge_repeats(call);
        if (call.count_ < capacity / 2) {
            return true;
        }
        if (capacity > UINT32_MAX / 4) {
            PyErr_NoMemory();
            return false;
        }
        const uint32_t grown_capacity = capacity * 2;
        // The head slot first, holding the capacity.
        auto *head = static_cast<Taken *>(PyMem_RawMalloc((size_t{grown_capacity} + 1) * sizeof(Taken)));
        if (head == nullptr) {
            PyErr_NoMemory();
            return false;
        }
        head[0] = Taken{nullptr, grown_capacity};
        Taken *grown = head + 1;
        std::memcpy(grown, call.taken_, call.count_ * sizeof(Taken));
        Taken *was = call.taken_;
        // Set before the old array goes: a fork() on another thread copies
        // either, both whole.
        call.taken_ = grown;
        if (was != call.inline_) {
            PyMem_RawFree(was - 1);
        }
        return true;
    }

    // Where the next take leaves the inline path.
    static void set_limit(CallScope &call) {
        if (call.enters_each_) {
            call.limit_ = call.count_;
            return;
        }
        const uint32_t chunk_end = call.entered_ + kChunk;
        call.limit_ = std::max(call.count_, std::min(capacity_of(call), chunk_end));
    }

    static bool take(CallScope &call, void *handle) {
        if (!make_room(call)) {
            return false;
        }
        call.taken_[call.count_++] = Taken{handle, tag_of(TakenKind::Handle)};
        if (call.enters_each_ && !enter_pending(call)) {
            call.taken_[--call.count_] = kCleared;
            call.entered_ = std::min(call.entered_, call.count_);
            set_limit(call);
            PyErr_NoMemory();
            return false;
        }
        if (call.count_ - call.entered_ >= kChunk) {
            (void)enter_pending(call); // without the memory, entered at the next chunk's end
        }
        set_limit(call);
        return true;
    }

    static bool keep(CallScope &call, PyObject *obj) {
        if (!make_room(call)) {
            return false;
        }
        call.taken_[call.count_++] = Taken{obj, tag_of(TakenKind::Object)};
        ++call.held_;
        set_limit(call); // a merge may have made room below it
        return true;
    }
};

namespace {

const int g_fork_handler = pthread_atfork(nullptr, nullptr, RunningCalls::after_fork_in_child);

} // namespace

bool CallScope::take_beyond_limit(void *handle) { return RunningCalls::take(*this, handle); }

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

void fn_drop_ended_threads_calls() {
    if (RunningCalls::keep_this_threads_calls()) {
        RunningCalls::count_takers_again();
    }
}

void fn_unlink_older_call(CallScope *call) { RunningCalls::unlink(call); }

size_t fn_taken_slots_looked_at() { return g_looked_at; }

size_t fn_retirement_slots_looked_at() { return g_retirement_looked_at + fn_taken_places_looked_at(); }

size_t fn_calls_visited() { return g_calls_visited; }

size_t fn_innermost_call_slots() {
    const CallScope *call = t_innermost_call;
    return call == nullptr ? 0 : call->count_;
}

PyObject *fn_call_in_scope(PyObject *(*body)(void *), void *context) {
    CallScope scope;
    return body(context);
}

bool fn_retire_handle(void *handle, uint32_t kind, uint32_t taken) {
    if (g_newest_call == nullptr || taken == 0) {
        fn_release_clr_handle(handle, kind);
        return true;
    }
    if (fn_interpreter_finalizing()) {
        fn_drop_ended_threads_calls(); // their frames may be gone: never read them
    }
    return RunningCalls::retire(handle, kind);
}

void fn_forget_taken(void *handle) {
    if (fn_interpreter_finalizing()) {
        fn_drop_ended_threads_calls(); // their frames may be gone: never read them
    }
    RunningCalls::forget(handle);
}

bool fn_keep_for_calls(PyObject *obj) {
    if (!RunningCalls::keep(*t_innermost_call, obj)) {
        Py_DECREF(obj);
        return false;
    }
    return true;
}

} // namespace zorvik
