#include "standin/runtime/python_refs.h"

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
    if (obj_ != nullptr) {
        --live_references;
        release_(std::exchange(obj_, nullptr));
    }
}

void keep_until_shutdown(PyRef ref) { kept_references().push_back(std::move(ref)); }

void release_kept_references() {
    // Dropping a reference may run Python code that comes back here.
    std::vector<PyRef> released = std::move(kept_references());
    kept_references().clear();
}

} // namespace zstandin
