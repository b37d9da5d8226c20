// The call log: "Class.Method" for every managed entry called while the log is
// enabled (ZORVIK_STANDIN_CALL_LOG=1 enables it from the start), and, always,
// diagnostic lines beginning with '!' (bad handles, managed exceptions).  It
// keeps its last kCallLogLines lines, and while the log is off only the
// latest 32 to 64 KiB of them, so a process calling entries or raising
// managed exceptions in a loop holds a bounded log.
#ifndef ZORVIK_STANDIN_RUNTIME_CALL_LOG_H
#define ZORVIK_STANDIN_RUNTIME_CALL_LOG_H

#include <cstddef>
#include <string>
#include <string_view>

namespace zstandin {

// The tests read what one action called, a few dozen lines at most.
constexpr size_t kCallLogLines = 1024;

bool call_log_enabled();
void set_call_log_enabled(bool enabled);
void log_call(const char *class_name, const char *method);
void log_diagnostic(std::string_view line); // without the leading '!'
// The lines kept, oldest first, each ended by a newline.
std::string call_log_text();
void clear_call_log();

} // namespace zstandin

#endif
