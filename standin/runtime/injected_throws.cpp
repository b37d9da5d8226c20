#include "standin/runtime/injected_throws.h"

#include <utility>
#include <vector>

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

std::vector<InjectedThrow> &armed_throws() {
    static std::vector<InjectedThrow> &instance = never_destroyed<std::vector<InjectedThrow>>();
    return instance;
}

bool g_failures_deliver = false;
std::optional<int32_t> g_failure_status;

} // namespace

void set_failures_deliver(bool enabled) { g_failures_deliver = enabled; }

bool failures_deliver() { return g_failures_deliver; }

void set_failure_status(std::optional<int32_t> status) { g_failure_status = status; }

int32_t failure_status(int32_t own) { return g_failure_status.value_or(own); }

void arm_throw(InjectedThrow armed) { armed_throws().push_back(std::move(armed)); }

void clear_armed_throws() { armed_throws().clear(); }

bool any_armed_throw() { return !armed_throws().empty(); }

std::optional<InjectedThrow> take_armed_throw(const char *class_name, const char *method) {
    std::vector<InjectedThrow> &armed = armed_throws();
    for (auto it = armed.begin(); it != armed.end(); ++it) {
        if (it->class_name == class_name && it->method == method) {
            InjectedThrow taken = std::move(*it);
            armed.erase(it);
            return taken;
        }
    }
    return std::nullopt;
}

} // namespace zstandin
