#include "core/thread_end.h"

#include <new>
#include <vector>

namespace zorvik {

namespace {

// This thread's frames that drop after their body, and what waits for them.
// A thread ended inside one leaves it as it is.
struct ThreadDrops {
    size_t depth = 0;
    std::vector<PyObject *> waiting;
};

thread_local ThreadDrops drops;

} // namespace

void fn_drop_from_destructor(PyObject *obj) {
    if (obj == nullptr || fn_thread_is_ending()) {
        return;
    }
    if (Py_REFCNT(obj) > 1 || drops.depth == 0) {
        Py_DECREF(obj);
        return;
    }
    try {
        drops.waiting.push_back(obj);
    } catch (const std::bad_alloc &) {
        Py_DECREF(obj); // no room to wait: at once, as outside such a frame
    }
}

size_t fn_defer_drops() {
    ++drops.depth;
    if (drops.waiting.capacity() == 0) {
        // Room for a few at the first such frame, so that a drop seldom
        // allocates.
        try {
            drops.waiting.reserve(8);
        } catch (const std::bad_alloc &) {
        }
    }
    return drops.waiting.size();
}

void fn_drop_deferred(size_t mark) {
    --drops.depth;
    // Each is taken out first: its finaliser may come back and drop more.
    while (drops.waiting.size() > mark) {
        PyObject *next = drops.waiting[mark];
        drops.waiting.erase(drops.waiting.begin() + static_cast<std::ptrdiff_t>(mark));
        Py_DECREF(next);
    }
}

} // namespace zorvik
