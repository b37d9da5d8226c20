// The runtime's own entry points, called by the bridge (see
// common/runtime_entry_points.h for the names it looks up).
#include <cstdio>
#include <string>
#include <utility>

#include "standin/common/export.h"
#include "standin/runtime/bind_failures.h"
#include "standin/runtime/domain.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/image_registries.h"
#include "standin/runtime/interrupt_monitor.h"
#include "standin/runtime/load_steps.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/python_sequence_values.h"

namespace {

constexpr int32_t kAlreadyRunning = static_cast<int32_t>(0x80004005u);
constexpr int32_t kNotRunning = static_cast<int32_t>(0x8000FFFFu);
// What an entry answers when memory runs out (no C++ exception leaves one).
constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);

const char *or_empty(const char *text) { return text != nullptr ? text : ""; }

// A real runtime's state goes with the library's static objects at exit; the
// stand-in keeps its own, but says when a shutdown comes after them.
bool g_statics_destroyed = false;
struct StaticsWatch {
    ~StaticsWatch() { g_statics_destroyed = true; }
} g_statics_watch;

void clear_handles() { zstandin::handles().clear(); }

} // namespace

ZSTANDIN_EXPORT int32_t zruntime_initialize(const char *exe_path, const char *domain_name, int32_t property_count,
                                            const char **keys, const char **values) {
    // What the library's load left undone for want of memory comes first:
    // out of memory there starts nothing.
    if (!zstandin::complete_load()) {
        return kOutOfMemory;
    }
    zstandin::Domain &domain = zstandin::domain();
    if (domain.running) {
        return kAlreadyRunning;
    }
    try {
        zstandin::StartInfo info{or_empty(exe_path), or_empty(domain_name), {}};
        for (int32_t i = 0; i < property_count; ++i) {
            info.properties.emplace_back(or_empty(keys[i]), or_empty(values[i]));
        }
        domain.start_info = std::move(info);
    } catch (...) { // std::bad_alloc, std::length_error: nothing has started
        zstandin::pass_on_thread_end();
        return kOutOfMemory;
    }
    if (!zstandin::watch_process_exit()) { // without room for its handler it could not tell an exit
        return kOutOfMemory;
    }
    domain.running = true;
    return 0;
}

ZSTANDIN_EXPORT int32_t zruntime_create_delegate(const char *assembly, const char *class_name, const char *method,
                                                 void **delegate) {
    if (!zstandin::domain().running) {
        return kNotRunning;
    }
    try {
        if (auto failure = zstandin::injected_bind_failure(class_name, method)) {
            return *failure;
        }
        return zstandin::find_managed_method(assembly, class_name, method, delegate);
    } catch (...) { // std::bad_alloc: the lookup map is built again at the next request
        zstandin::pass_on_thread_end();
        return kOutOfMemory;
    }
}

ZSTANDIN_EXPORT int32_t zruntime_shutdown() {
    zstandin::Domain &domain = zstandin::domain();
    if (!domain.running) {
        return kNotRunning;
    }
    if (g_statics_destroyed) {
        std::fputs("stand-in runtime: shut down after its static objects were destroyed\n", stderr);
    }
    if (zstandin::process_is_exiting()) {
        // What it holds goes with the process, and until then it serves the
        // threads that run on (and a child forked meanwhile): only the
        // release is left out, never a binding.
        return 0;
    }
    // Python references go first, then every object still held by a handle
    // (which may hold more of them).  Each step's drops wait, as an entry's
    // do, and are made after it in this frame, which may unwind (a finaliser
    // they run may end the thread).
    const size_t mark = zstandin::defer_releases();
    try {
        for (void (*step)() : {zstandin::clear_received_values, zstandin::reset_image_registries,
                               zstandin::release_kept_references, zstandin::release_thread_monitors,
                               clear_handles}) {
            step();
            zstandin::release_after_python();
        }
        zstandin::release_deferred(mark);
    } catch (...) { // std::bad_alloc: still running, for a shutdown to come
        zstandin::pass_on_thread_end();
        zstandin::release_deferred(mark);
        return kOutOfMemory;
    }
    domain.running = false;
    return 0;
}

ZSTANDIN_EXPORT int32_t zruntime_is_domain_initialized() { return zstandin::domain().running ? 1 : 0; }
