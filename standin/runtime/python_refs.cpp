#include "standin/runtime/python_refs.h"

#include <new>
#include <utility>
#include <vector>

#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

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

// This thread's entries running, and the references their destructors
// dropped.  A thread ended inside an entry leaves them as they are.
struct ThreadReleases {
    size_t depth = 0;
    std::vector<Deferred> waiting;
};

thread_local ThreadReleases releases;

// Room for a few at the thread's first entry, so that an entry's drops
// seldom allocate (and memory that runs out later stays the entry's own).
void reserve_once(std::vector<Deferred> &waiting) {
    if (waiting.capacity() == 0) {
        try {
            waiting.reserve(8);
        } catch (const std::bad_alloc &) {
            // the drops find room or are made at once
        }
    }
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

void PyRef::reset() {
    if (obj_ == nullptr) {
        return;
    }
    --live_references;
    drop_from_destructor(std::exchange(obj_, nullptr), release_);
}

void drop_from_destructor(PyObject *obj, py_xref_fn release) {
    if (releases.depth > 0) {
        try {
            releases.waiting.push_back({obj, release});
            return;
        } catch (const std::bad_alloc &) {
            // no room to wait: dropped at once, as outside an entry
        }
    }
    release(obj);
}

size_t defer_releases() {
    ++releases.depth;
    reserve_once(releases.waiting);
    return releases.waiting.size();
}

void release_deferred(size_t mark) {
    --releases.depth;
    // Each is taken out before it is dropped: its finaliser may call entries
    // that drop more.
    while (releases.waiting.size() > mark) {
        Deferred next = releases.waiting[mark];
        releases.waiting.erase(releases.waiting.begin() + static_cast<std::ptrdiff_t>(mark));
        next.release(next.obj);
    }
}

void keep_until_shutdown(PyRef ref) { kept_references().push_back(std::move(ref)); }

void release_kept_references() {
    // Dropping a reference may run Python code that comes back here.
    std::vector<PyRef> released = std::move(kept_references());
    kept_references().clear();
}

} // namespace zstandin
