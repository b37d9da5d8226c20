// The call log: "Class.Method" for every managed entry called while the log is
// enabled (ZORVIK_STANDIN_CALL_LOG=1 enables it from the start), and, always,
// diagnostic lines beginning with '!' (bad handles, managed exceptions), of
// which only the latest 32 to 64 KiB are kept while the log is off.
#ifndef ZORVIK_STANDIN_RUNTIME_CALL_LOG_H
#define ZORVIK_STANDIN_RUNTIME_CALL_LOG_H

#include <string>
#include <string_view>

namespace zstandin {

bool call_log_enabled();
void set_call_log_enabled(bool enabled);
void log_call(const char *class_name, const char *method);
void log_diagnostic(std::string_view line); // without the leading '!'
const std::string &call_log_text();
void clear_call_log();

} // namespace zstandin

#endif
