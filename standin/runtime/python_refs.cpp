#include "standin/runtime/python_refs.h"

#include <new>
#include <utility>
#include <vector>

#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

__thread size_t t_entry_depth = 0;
__thread size_t t_waiting_count = 0;
__thread size_t t_entry_mark = 0;

namespace {

py_xref_fn object_primitive(int position) {
    void *const *api = registrations().object_api;
    return api != nullptr ? reinterpret_cast<py_xref_fn>(api[position]) : nullptr;
}

int64_t live_references = 0;

struct Deferred {
    PyObject *obj;
    py_xref_fn release;
    bool counted;
};

// The references this thread's entries' destructors dropped, in order: the
// first few in place (so that a drop inside an entry seldom allocates, and
// memory that runs out stays the entry's own), the rest after them, whose
// storage goes once none waits there.  A thread ended inside an entry
// leaves them as they are.
// Plain storage, never destroyed: exit() runs the runtime's shutdown, whose
// drops wait here too, after the calling thread's thread_local objects are
// gone.
constexpr size_t kInPlace = 8;
thread_local Deferred t_in_place[kInPlace];
__thread Deferred *t_beyond = nullptr;
__thread size_t t_beyond_room = 0;

// Room for `count` drops after those in place; throws std::bad_alloc.
void make_room_beyond(size_t count) {
    if (count <= t_beyond_room) {
        return;
    }
    const size_t room = count > 2 * t_beyond_room ? count : 2 * t_beyond_room;
    auto *grown = static_cast<Deferred *>(::operator new(room * sizeof(Deferred)));
    for (size_t k = 0; k < t_beyond_room; ++k) {
        grown[k] = t_beyond[k];
    }
    ::operator delete(t_beyond);
    t_beyond = grown;
    t_beyond_room = room;
}

void free_beyond() {
    ::operator delete(t_beyond);
    t_beyond = nullptr;
    t_beyond_room = 0;
}
// Every read or store of a waiting reference, for the control API: a pass
// that moved the later ones up for each it drops would show.
thread_local uint64_t t_waiting_touches = 0;

Deferred &waiting_at(size_t at) {
    ++t_waiting_touches;
    return at < kInPlace ? t_in_place[at] : t_beyond[at - kInPlace];
}

// Drops one reference now.  Outside an entry only a thread that holds the
// interpreter lock drops (the stand-in runs no code of its own elsewhere, and
// a thread the finalisation ends only unwinds entries, whose drops wait), so
// the count is written under the lock.
void drop_now(const Deferred &dropped) {
    live_references -= dropped.counted ? 1 : 0;
    dropped.release(dropped.obj);
}

std::vector<PyRef> &kept_references() {
    static std::vector<PyRef> &instance = never_destroyed<std::vector<PyRef>>();
    return instance;
}

} // namespace

std::optional<PyRef> PyRef::take(PyObject *obj) {
    py_xref_fn add = object_primitive(ZORVIK_OBJ_API_XINC_REF);
    py_xref_fn release = object_primitive(ZORVIK_OBJ_API_XDEC_REF);
    if (add == nullptr || release == nullptr) {
        return std::nullopt;
    }
    add(obj);
    live_references += obj != nullptr ? 1 : 0;
    return PyRef(obj, release);
}

std::optional<PyRef> PyRef::adopt(PyObject *obj) {
    py_xref_fn release = object_primitive(ZORVIK_OBJ_API_XDEC_REF);
    if (release == nullptr) {
        return std::nullopt;
    }
    live_references += obj != nullptr ? 1 : 0;
    return PyRef(obj, release);
}

PyObject *PyRef::release() {
    live_references -= obj_ != nullptr ? 1 : 0;
    return std::exchange(obj_, nullptr);
}

int64_t live_python_references() { return live_references; }

PyRef::PyRef(PyRef &&other) noexcept : obj_(std::exchange(other.obj_, nullptr)), release_(other.release_) {}

PyRef &PyRef::operator=(PyRef &&other) noexcept {
    if (this != &other) {
        // The old reference goes last: its finaliser may reach what holds
        // this one, which then holds the new object already.
        PyRef old(std::move(*this));
        obj_ = std::exchange(other.obj_, nullptr);
        release_ = other.release_;
    }
    return *this;
}

PyRef::~PyRef() { reset(); }

// The count goes down as the reference is dropped, not as the PyRef lets go:
// on a thread the finalisation ends the PyRef's drop waits, never made, and
// nothing shared is written.
void PyRef::reset() {
    if (obj_ != nullptr) {
        drop_from_destructor(std::exchange(obj_, nullptr), release_, true);
    }
}

void drop_from_destructor(PyObject *obj, py_xref_fn release, bool counted) {
    const Deferred dropped{obj, release, counted};
    if (t_entry_depth > 0) {
        try {
            if (t_waiting_count >= kInPlace) {
                make_room_beyond(t_waiting_count - kInPlace + 1);
            }
            waiting_at(t_waiting_count) = dropped;
            ++t_waiting_count;
            return;
        } catch (const std::bad_alloc &) {
            // no room to wait: dropped at once, as outside an entry
        }
    }
    drop_now(dropped);
}

void release_waiting(size_t mark) {
    // In order, each read afresh: a finaliser may call entries whose drops
    // wait after these and are dropped before they return.  No reverse call
    // drops any of them meanwhile (kReleasing); an entry started here drops
    // only what waits after its own start.
    const size_t outer = t_entry_mark;
    t_entry_mark = kReleasing;
    for (size_t k = mark; k < t_waiting_count; ++k) {
        const Deferred next = waiting_at(k);
        live_references -= next.counted ? 1 : 0;
        next.release(next.obj);
    }
    t_waiting_count = mark;
    t_entry_mark = outer;
    if (mark <= kInPlace) {
        free_beyond();
    }
}

uint64_t waiting_touches() { return t_waiting_touches; }

void keep_until_shutdown(PyRef ref) { kept_references().push_back(std::move(ref)); }

void release_kept_references() {
    // Dropping a reference may run Python code that comes back here.
    std::vector<PyRef> released = std::move(kept_references());
    kept_references().clear();
}

} // namespace zstandin
