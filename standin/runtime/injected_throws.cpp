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

} // namespace

void set_failures_deliver(bool enabled) { g_failures_deliver = enabled; }

bool failures_deliver() { return g_failures_deliver; }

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
