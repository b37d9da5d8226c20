#include "standin/common/status_text.h"

#include <cerrno>
#include <cstdlib>

namespace zstandin {

std::optional<int32_t> parse_status(const char *text) {
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    char *end = nullptr;
    errno = 0;
    long long value = std::strtoll(text, &end, 0);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > static_cast<long long>(UINT32_MAX)) {
        return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

} // namespace zstandin
