// Diagnostic lines of the runtime host, switched on by COREHOST_TRACE.
#ifndef ZORVIK_HOST_TRACE_H
#define ZORVIK_HOST_TRACE_H

namespace trace {

void initialize();
// The two levels print alike; they only say how chatty a line is.
void info(const char *format, ...) __attribute__((format(printf, 1, 2)));
inline constexpr void (&verbose)(const char *, ...) = info;

} // namespace trace

#endif
