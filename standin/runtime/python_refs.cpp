#include "standin/runtime/python_refs.h"

#include <new>
#include <utility>
#include <vector>

#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

__thread size_t t_entry_depth = 0;
__thread size_t t_waiting_count = 0;

namespace {

py_xref_fn object_primitive(int position) {
    void *const *api = registrations().object_api;
    return api != nullptr ? reinterpret_cast<py_xref_fn>(api[position]) : nullptr;
}

int64_t live_references = 0;

struct Deferred {
    PyObject *obj;
    py_xref_fn release;
};

// The references this thread's entries' destructors dropped, in order: the
// first few in place (so that a drop inside an entry seldom allocates, and
// memory that runs out stays the entry's own), the rest after them.  A
// thread ended inside an entry leaves them as they are.
constexpr size_t kInPlace = 8;
thread_local Deferred t_in_place[kInPlace];
thread_local std::vector<Deferred> t_beyond;

Deferred &waiting_at(size_t at) { return at < kInPlace ? t_in_place[at] : t_beyond[at - kInPlace]; }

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

void PyRef::reset() {
    if (obj_ == nullptr) {
        return;
    }
    --live_references;
    drop_from_destructor(std::exchange(obj_, nullptr), release_);
}

void drop_from_destructor(PyObject *obj, py_xref_fn release) {
    if (t_entry_depth > 0) {
        try {
            if (t_waiting_count < kInPlace) {
                t_in_place[t_waiting_count] = Deferred{obj, release};
            } else {
                t_beyond.push_back(Deferred{obj, release});
            }
            ++t_waiting_count;
            return;
        } catch (const std::bad_alloc &) {
            // no room to wait: dropped at once, as outside an entry
        }
    }
    release(obj);
}

void release_waiting(size_t mark) {
    // In order, each read afresh: a finaliser may call entries whose drops
    // wait after these and are dropped before they return.
    for (size_t k = mark; k < t_waiting_count; ++k) {
        const Deferred next = waiting_at(k);
        next.release(next.obj);
    }
    t_waiting_count = mark;
    t_beyond.resize(mark > kInPlace ? mark - kInPlace : 0);
}

void keep_until_shutdown(PyRef ref) { kept_references().push_back(std::move(ref)); }

void release_kept_references() {
    // Dropping a reference may run Python code that comes back here.
    std::vector<PyRef> released = std::move(kept_references());
    kept_references().clear();
}

} // namespace zstandin
