#include "standin/runtime/text_out.h"

#include <algorithm>
#include <cstring>

namespace zstandin {

int64_t copy_text_out(std::string_view text, char *buffer, int64_t size) {
    if (buffer != nullptr && size > 0) {
        size_t copied = std::min(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<int64_t>(text.size());
}

} // namespace zstandin
