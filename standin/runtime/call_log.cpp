#include "standin/runtime/call_log.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "standin/runtime/bounded_log.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/text_out.h"

namespace zstandin {

namespace {

struct CallLog {
    bool enabled;
    BoundedLog<std::string> lines{kCallLogLines};
    size_t bytes = 0; // of the lines kept, each with its newline
};

CallLog &call_log() {
    static CallLog &instance = never_destroyed<CallLog>([] {
        const char *setting = std::getenv("ZORVIK_STANDIN_CALL_LOG");
        return CallLog{setting != nullptr && std::strcmp(setting, "1") == 0};
    }());
    return instance;
}

// Diagnostics are logged with the log off too, some of them long (an
// exception's message): with the log off only about the latest
// kDiagnosticBytes are kept, the oldest whole lines going half a bound at a
// time.
constexpr size_t kDiagnosticBytes = 64 * 1024;

void append(std::string line) {
    CallLog &log = call_log();
    const size_t added = line.size() + 1;
    if (std::optional<std::string> dropped = log.lines.add(std::move(line))) {
        log.bytes -= dropped->size() + 1;
    }
    log.bytes += added;
    if (!log.enabled && log.bytes > kDiagnosticBytes) {
        while (log.bytes > kDiagnosticBytes / 2) {
            log.bytes -= log.lines.take_oldest().size() + 1;
        }
    }
}

} // namespace

bool call_log_enabled() { return call_log().enabled; }

void set_call_log_enabled(bool enabled) { call_log().enabled = enabled; }

void log_call(const char *class_name, const char *method) {
    append(std::string(class_name).append(1, '.').append(method));
}

void log_diagnostic(std::string_view line) { append(std::string(1, '!').append(line)); }

std::string call_log_text() { return lines_text(call_log().lines); }

void clear_call_log() {
    CallLog &log = call_log();
    log.lines.clear();
    log.bytes = 0;
}

} // namespace zstandin
