#include "standin/runtime/bind_failures.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>

#include "standin/common/status_text.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

using FailureKey = std::pair<std::string_view, std::string_view>;

// By class, then method; found by views, so that a binding allocates nothing.
struct ByClassThenMethod {
    using is_transparent = void;
    template <typename L, typename R> bool operator()(const L &left, const R &right) const {
        return FailureKey(left.first, left.second) < FailureKey(right.first, right.second);
    }
};

using FailureMap = std::map<std::pair<std::string, std::string>, int32_t, ByClassThenMethod>;

std::string_view trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One "Class:Method[=status]" item; a malformed item is reported and skipped.
void add_setting_item(FailureMap &failures, std::string_view item) {
    item = trimmed(item);
    if (item.empty()) {
        return;
    }
    size_t equals = item.find('=');
    std::optional<int32_t> status = kMethodNotFound;
    if (equals != std::string_view::npos) {
        status = parse_status(std::string(trimmed(item.substr(equals + 1))).c_str());
    }
    std::string_view target = item.substr(0, equals);
    size_t colon = target.find(':');
    std::string_view class_name = trimmed(target.substr(0, colon));
    std::string_view method =
        colon == std::string_view::npos ? std::string_view() : trimmed(target.substr(colon + 1));
    if (class_name.empty() || method.empty() || !status) {
        std::fprintf(stderr, "stand-in runtime: ignoring ZORVIK_STANDIN_FAIL_BIND item '%.*s'\n",
                     static_cast<int>(item.size()), item.data());
        return;
    }
    failures[{std::string(class_name), std::string(method)}] = *status;
}

FailureMap &failures() {
    static FailureMap &instance = never_destroyed<FailureMap>([] {
        FailureMap seeded;
        const char *setting = std::getenv("ZORVIK_STANDIN_FAIL_BIND");
        std::string_view rest = setting != nullptr ? setting : "";
        while (!rest.empty()) {
            size_t end = rest.find(';');
            add_setting_item(seeded, rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        return seeded;
    }());
    return instance;
}

} // namespace

void add_bind_failure(std::string class_name, std::string method, int32_t status) {
    failures()[{std::move(class_name), std::move(method)}] = status;
}

void clear_bind_failures() { failures().clear(); }

std::optional<int32_t> injected_bind_failure(const char *class_name, const char *method) {
    FailureMap &map = failures();
    if (map.empty() || class_name == nullptr || method == nullptr) {
        return std::nullopt;
    }
    auto found = map.find(FailureKey(class_name, method));
    if (found == map.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace zstandin
