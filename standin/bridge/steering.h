// The environment variables through which a test steers the bridge.  They are
// read at each call, so a test sets them before the module is imported (or,
// in a native test, before the call they should affect).
#ifndef ZORVIK_STANDIN_BRIDGE_STEERING_H
#define ZORVIK_STANDIN_BRIDGE_STEERING_H

#include <cstdint>
#include <optional>

namespace zstandin::steering {

// ZORVIK_STANDIN_FAIL_LOAD=1: the runtime library "cannot be loaded".
bool load_must_fail();

// ZORVIK_STANDIN_INIT_STATUS: the status the domain start reports instead of
// starting the runtime.
std::optional<int32_t> forced_initialize_status();

// ZORVIK_STANDIN_DOMAIN_INITIALIZED=0|1: the answer to "is a domain running?".
std::optional<bool> forced_domain_answer();

// ZORVIK_STANDIN_BIND_LOG: the file every binding request is appended to, or
// null when none is wanted.
const char *bind_log_path();

} // namespace zstandin::steering

#endif
