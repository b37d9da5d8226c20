/*
 * Names a handle fault from the handle's state and the use made of it, counts it, and logs one
 * line with class, method and address. The count is kept for the whole process and never reset.
 */
#include "standin/runtime/handle_faults.h"

#include <cstdio>
#include <string>

#include "standin/runtime/call_log.h"

namespace zstandin {

namespace {

int64_t g_fault_count = 0;

const char *fault_name(HandleState state, HandleUse use) {
    switch (state) {
    case HandleState::released:
        return use == HandleUse::release ? "double-free" : "use-after-free";
    case HandleState::null:
        return "null-free";
    // A live state would land here too, so callers report only bad handles.
    default:
        return "unknown-handle";
    }
}

} // namespace

void report_handle_fault(HandleState state, HandleUse use, const char *class_name, const char *method,
                         const void *handle) {
    ++g_fault_count;
    char address[32];
    std::snprintf(address, sizeof address, "%p", handle);
    log_diagnostic(std::string(fault_name(state, use)) + ' ' + class_name + '.' + method + ' ' + address);
}

int64_t handle_fault_count() { return g_fault_count; }

} // namespace zstandin
