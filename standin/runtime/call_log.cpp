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

void log_diagnostic(std::string_view line) { call_log().text.append(1, '!').append(line).append(1, '\n'); }

const std::string &call_log_text() { return call_log().text; }

void clear_call_log() { call_log().text.clear(); }

} // namespace zstandin
