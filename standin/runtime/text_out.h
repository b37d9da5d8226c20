// Texts handed to a caller's buffer, C style: at most size - 1 bytes and a
// terminating zero are written, a text cut short cut at a character's
// boundary (some callers, the reverse-call driver's, cannot ask again); the
// result is the full length, so a caller whose buffer was too small asks
// again with a larger one.
#ifndef ZORVIK_STANDIN_RUNTIME_TEXT_OUT_H
#define ZORVIK_STANDIN_RUNTIME_TEXT_OUT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace zstandin {

int64_t copy_text_out(std::string_view text, char *buffer, int64_t size);

// The lines as one text, each ended by a newline.
template <typename Lines> std::string lines_text(const Lines &lines) {
    std::string text;
    for (const std::string &line : lines) {
        text.append(line).append(1, '\n');
    }
    return text;
}

} // namespace zstandin

#endif
