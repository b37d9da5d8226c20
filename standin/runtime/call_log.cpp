#include "standin/runtime/call_log.h"

#include <cstdlib>
#include <cstring>

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

struct CallLog {
    bool enabled;
    std::string text;
};

CallLog &call_log() {
    static CallLog &instance = never_destroyed<CallLog>([] {
        const char *setting = std::getenv("ZORVIK_STANDIN_CALL_LOG");
        return CallLog{setting != nullptr && std::strcmp(setting, "1") == 0, {}};
    }());
    return instance;
}

} // namespace

bool call_log_enabled() { return call_log().enabled; }

void set_call_log_enabled(bool enabled) { call_log().enabled = enabled; }

void log_call(const char *class_name, const char *method) {
    std::string &text = call_log().text;
    text.append(class_name).append(1, '.').append(method).append(1, '\n');
}

// Diagnostics are logged with the log off too, so a process raising managed
// exceptions in a loop would grow the text for ever: with the log off only
// about the latest kDiagnosticBytes are kept, the oldest whole lines going
// half a bound at a time (each byte moved about once).
constexpr size_t kDiagnosticBytes = 64 * 1024;

void log_diagnostic(std::string_view line) {
    CallLog &log = call_log();
    log.text.append(1, '!').append(line).append(1, '\n');
    if (!log.enabled && log.text.size() > kDiagnosticBytes) {
        const size_t cut = log.text.find('\n', log.text.size() - kDiagnosticBytes / 2);
        log.text.erase(0, cut == std::string::npos ? log.text.size() : cut + 1);
    }
}

const std::string &call_log_text() { return call_log().text; }

void clear_call_log() { call_log().text.clear(); }

} // namespace zstandin
