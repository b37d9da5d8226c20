#include "standin/runtime/managed_exception.h"

#include <exception>

#include "standin/runtime/call_log.h"
#include "standin/runtime/load_steps.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/py_text.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/utf16.h"

namespace zstandin {

namespace {

constexpr std::string_view kOutOfMemory = "System.OutOfMemoryException";
constexpr std::string_view kOutOfMemoryMessage = "Insufficient memory to continue the execution of the program.";
constexpr std::u16string_view kOutOfMemoryUnits = u"System.OutOfMemoryException";
constexpr std::u16string_view kOutOfMemoryMessageUnits =
    u"Insufficient memory to continue the execution of the program.";

struct ExceptionRecord {
    // Room for the record of an out-of-memory exception, which must not
    // allocate.
    ExceptionRecord() { last.reserve(kOutOfMemory.size() + 2 + kOutOfMemoryMessage.size()); }

    int64_t count = 0;
    std::string last;
};

ExceptionRecord &record() {
    static ExceptionRecord &instance = never_destroyed<ExceptionRecord>();
    return instance;
}

// Made while the library loads, not when memory may have run out (by the
// runtime's start, when it ran out then).
const LoadStep kRecordStep([](const void *) { record(); }, nullptr);

void report(std::u16string_view type_name, std::u16string_view message) {
    if (on_clr_exception_fn report = registrations().exception_callback) {
        // Both references pass to the callback.
        report(new_py_str(type_name), new_py_str(message));
    }
}

} // namespace

void raise_managed_exception(std::string_view type_name, std::string_view message) {
    std::u16string type_units, message_units;
    try {
        ExceptionRecord &r = record();
        r.last.assign(type_name).append(": ").append(message);
        log_diagnostic("exception " + r.last);
        type_units = utf8_to_utf16(type_name);
        message_units = utf8_to_utf16(message);
    } catch (const std::exception &) { // std::bad_alloc, std::length_error
        raise_out_of_memory();
        return;
    }
    ++record().count;
    report(type_units, message_units);
}

void raise_out_of_memory() {
    ExceptionRecord &r = record();
    ++r.count;
    try {
        r.last.assign(kOutOfMemory).append(": ").append(kOutOfMemoryMessage); // within the room reserved
        log_diagnostic("exception " + r.last);
    } catch (const std::exception &) {
        // The call log misses the line: it is a test aid.
    }
    report(kOutOfMemoryUnits, kOutOfMemoryMessageUnits);
}

void raise_invalid_cast(std::string_view from_type, std::string_view to_type) {
    std::string message = "Unable to cast object of type '";
    message.append(from_type).append("' to type '").append(to_type).append("'.");
    raise_managed_exception("System.InvalidCastException", message);
}

int64_t managed_exception_count() { return record().count; }

const std::string &last_managed_exception() { return record().last; }

} // namespace zstandin
