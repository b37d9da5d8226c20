#include "standin/bridge/steering.h"

#include <cstdlib>
#include <cstring>

#include "standin/common/status_text.h"

namespace zstandin::steering {

namespace {

const char *setting(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

} // namespace

bool load_must_fail() {
    const char *value = setting("ZORVIK_STANDIN_FAIL_LOAD");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

std::optional<int32_t> forced_initialize_status() { return parse_status(setting("ZORVIK_STANDIN_INIT_STATUS")); }

std::optional<bool> forced_domain_answer() {
    const char *value = setting("ZORVIK_STANDIN_DOMAIN_INITIALIZED");
    if (value == nullptr || (std::strcmp(value, "0") != 0 && std::strcmp(value, "1") != 0)) {
        return std::nullopt;
    }
    return value[0] == '1';
}

const char *bind_log_path() { return setting("ZORVIK_STANDIN_BIND_LOG"); }

} // namespace zstandin::steering
