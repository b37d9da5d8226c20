// Managed exceptions armed by a test: the next call of the named entry raises
// the exception instead of running.  Several armed for one entry are raised
// by its next calls, in the order armed.
#ifndef ZORVIK_STANDIN_RUNTIME_INJECTED_THROWS_H
#define ZORVIK_STANDIN_RUNTIME_INJECTED_THROWS_H

#include <cstdint>
#include <optional>
#include <string>

namespace zstandin {

struct InjectedThrow {
    std::string class_name;
    std::string method;
    std::string exception_type;
    std::string message;
};

void arm_throw(InjectedThrow armed);
void clear_armed_throws();
bool any_armed_throw(); // cheap: asked by every call
std::optional<InjectedThrow> take_armed_throw(const char *class_name, const char *method);
// While set, a builtin an armed exception fails hands back an object all the
// same, as a careless managed side might: the caller must release it.
void set_failures_deliver(bool enabled);
bool failures_deliver();
// While set, a builtin an armed exception fails answers `status` in place of
// its own failure status (`own`), as a careless managed side might: the
// caller must believe the pending error whatever the status.
void set_failure_status(std::optional<int32_t> status);
int32_t failure_status(int32_t own);

} // namespace zstandin

#endif
