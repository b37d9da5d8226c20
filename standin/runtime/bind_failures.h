// Bindings that fail on purpose, by full class name and method name.  Seeded
// on first use from ZORVIK_STANDIN_FAIL_BIND ("Class:Method=status;..."; the
// status is optional and defaults to "method not found"), changed at run time
// through the control API.
#ifndef ZORVIK_STANDIN_RUNTIME_BIND_FAILURES_H
#define ZORVIK_STANDIN_RUNTIME_BIND_FAILURES_H

#include <cstdint>
#include <optional>
#include <string>

namespace zstandin {

void add_bind_failure(std::string class_name, std::string method, int32_t status);
void clear_bind_failures();
std::optional<int32_t> injected_bind_failure(const char *class_name, const char *method);

} // namespace zstandin

#endif
