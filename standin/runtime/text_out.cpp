#include "standin/runtime/text_out.h"

#include <algorithm>
#include <cstring>

namespace zstandin {

namespace {

bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

} // namespace

int64_t copy_text_out(std::string_view text, char *buffer, int64_t size) {
    if (buffer != nullptr && size > 0) {
        size_t copied = std::min(text.size(), static_cast<size_t>(size - 1));
        // A text cut short ends before the character the cut would split, so
        // that what the caller reads is UTF-8 still (a character has at most
        // three bytes after its first).
        for (int back = 0; copied < text.size() && back < 3 && copied > 0 && continues_character(text[copied]);
             ++back) {
            --copied;
        }
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<int64_t>(text.size());
}

} // namespace zstandin
