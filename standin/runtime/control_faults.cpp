// Control API: fault injection.
#include "standin/control_api.h"
#include "standin/runtime/bind_failures.h"
#include "standin/runtime/default_entries.h"
#include "standin/runtime/injected_throws.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/text_out.h"

namespace {

const char *or_empty(const char *text) { return text != nullptr ? text : ""; }

} // namespace

void zstandin_fail_bind(const char *class_name, const char *method, int32_t status) {
    zstandin::guarded([&] {
        zstandin::add_bind_failure(or_empty(class_name), or_empty(method),
                                   status != 0 ? status : zstandin::kMethodNotFound);
    });
}

void zstandin_fail_bind_clear() { zstandin::clear_bind_failures(); }

void zstandin_throw_next(const char *class_name, const char *method, const char *exception_type,
                         const char *message) {
    zstandin::guarded([&] {
        zstandin::arm_throw({or_empty(class_name), or_empty(method), or_empty(exception_type), or_empty(message)});
    });
}

void zstandin_throw_clear() { zstandin::clear_armed_throws(); }

void zstandin_failures_deliver(int32_t enabled) { zstandin::set_failures_deliver(enabled != 0); }

void zstandin_failure_status(int32_t status, int32_t enabled) {
    zstandin::set_failure_status(enabled != 0 ? std::optional<int32_t>(status) : std::nullopt);
}

void zstandin_null_object_results(int32_t enabled) { zstandin::set_null_python_results(enabled != 0); }

int64_t zstandin_exception_count() { return zstandin::managed_exception_count(); }

int64_t zstandin_last_exception(char *buffer, int64_t size) {
    return zstandin::copy_text_out(zstandin::last_managed_exception(), buffer, size);
}
