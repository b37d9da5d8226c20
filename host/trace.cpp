#include "host/trace.h"

#include <cstdarg>

#include "host/pal.h"

namespace trace {
namespace {

// Owned by this module: another module of the family keeps its own flag.
bool g_enabled = false;

} // namespace

void initialize() {
    pal::string_t value;
    if (!g_enabled && pal::getenv("COREHOST_TRACE", value) && pal::to_int(value) > 0) {
        g_enabled = true;
        info("%s", "CLR host tracing enabled");
    }
}

void info(const char *format, ...) {
    if (g_enabled) {
        va_list args;
        va_start(args, format);
        pal::out_vprintf(format, args);
        va_end(args);
    }
}

} // namespace trace
