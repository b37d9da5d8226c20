#include "standin/runtime/managed_exception.h"

#include "standin/runtime/call_log.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/py_text.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

namespace {

struct ExceptionRecord {
    int64_t count = 0;
    std::string last;
};

ExceptionRecord &record() {
    static ExceptionRecord &instance = never_destroyed<ExceptionRecord>();
    return instance;
}

} // namespace

void raise_managed_exception(std::string_view type_name, std::string_view message) {
    ExceptionRecord &r = record();
    ++r.count;
    r.last.assign(type_name).append(": ").append(message);
    log_diagnostic("exception " + r.last);
    if (on_clr_exception_fn report = registrations().exception_callback) {
        // Both references pass to the callback.
        report(new_py_str(type_name), new_py_str(message));
    }
}

void raise_invalid_cast(std::string_view from_type, std::string_view to_type) {
    std::string message = "Unable to cast object of type '";
    message.append(from_type).append("' to type '").append(to_type).append("'.");
    raise_managed_exception("System.InvalidCastException", message);
}

int64_t managed_exception_count() { return record().count; }

const std::string &last_managed_exception() { return record().last; }

} // namespace zstandin
