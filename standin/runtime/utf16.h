// Managed text is UTF-16; the stand-in's own texts are UTF-8.
#ifndef ZORVIK_STANDIN_RUNTIME_UTF16_H
#define ZORVIK_STANDIN_RUNTIME_UTF16_H

#include <string>
#include <string_view>

namespace zstandin {

// Malformed sequences become U+FFFD, one per offending byte.
std::u16string utf8_to_utf16(std::string_view text);

// A lone surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view units);

// Appends one code point as one unit or a surrogate pair.
void append_utf16(std::u16string &units, char32_t code_point);

} // namespace zstandin

#endif
