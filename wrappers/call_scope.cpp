#include "wrappers/call_scope.h"

#include "core/handles.h"

namespace zorvik {

size_t g_running_calls = 0;
size_t g_retired_count = 0;

namespace {

struct RetiredHandle {
    void *handle;
    uint32_t kind;
};

RetiredHandle *g_retired = nullptr;
size_t g_retired_capacity = 0;

} // namespace

bool fn_retire_handle(void *handle, uint32_t kind) {
    if (g_running_calls == 0) {
        fn_release_clr_handle(handle, kind);
        return true;
    }
    if (g_retired_count == g_retired_capacity) {
        size_t capacity = g_retired_capacity == 0 ? 8 : g_retired_capacity * 2;
        auto *grown = static_cast<RetiredHandle *>(PyMem_RawRealloc(g_retired, capacity * sizeof(RetiredHandle)));
        if (grown == nullptr) {
            PyErr_NoMemory();
            return false;
        }
        g_retired = grown;
        g_retired_capacity = capacity;
    }
    g_retired[g_retired_count++] = RetiredHandle{handle, kind};
    return true;
}

void fn_release_retired_handles() {
    // A release reaches the managed side, which may call back into Python and
    // retire more handles: each is taken off the list before it is released.
    while (g_retired_count != 0 && g_running_calls == 0) {
        RetiredHandle retired = g_retired[--g_retired_count];
        fn_release_clr_handle(retired.handle, retired.kind);
    }
}

} // namespace zorvik
