#include "standin/runtime/utf16.h"

#include <cstdint>

namespace zstandin {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at text[at]; advances `at` past it.
char32_t next_code_point(std::string_view text, size_t &at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    if (length == 1) {
        ++at;
        return lead;
    }
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return value;
}

} // namespace

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        append_utf16(units, next_code_point(text, at));
    }
    return units;
}

void append_utf16(std::u16string &units, char32_t code_point) {
    if (code_point < 0x10000) {
        units.push_back(static_cast<char16_t>(code_point));
    } else {
        code_point -= 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
    }
}

std::string utf16_to_utf8(std::u16string_view units) {
    std::string text;
    for (size_t at = 0; at < units.size(); ++at) {
        char32_t value = units[at];
        if (value >= 0xD800 && value <= 0xDBFF && at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
            units[at + 1] <= 0xDFFF) {
            value = 0x10000 + ((value - 0xD800) << 10) + (units[++at] - 0xDC00);
        } else if (value >= 0xD800 && value <= 0xDFFF) {
            value = kReplacement;
        }
        if (value < 0x80) {
            text += static_cast<char>(value);
        } else if (value < 0x800) {
            text += static_cast<char>(0xC0 | value >> 6);
            text += static_cast<char>(0x80 | (value & 0x3F));
        } else if (value < 0x10000) {
            text += static_cast<char>(0xE0 | value >> 12);
            text += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (value & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | value >> 18);
            text += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (value & 0x3F));
        }
    }
    return text;
}

} // namespace zstandin
