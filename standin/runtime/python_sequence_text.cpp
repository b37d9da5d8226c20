#include "standin/runtime/python_sequence_text.h"

#include <cstdint>
#include <cstring>

#include "standin/runtime/utf16.h"

namespace zstandin {

namespace {

template <typename Sink> void for_each_code_point(const PyStringArg &view, Sink sink) {
    const auto *bytes = static_cast<const unsigned char *>(view.data);
    for (int32_t i = 0; i < view.length; ++i) {
        const unsigned char *at = bytes + static_cast<size_t>(i) * view.bytes_per_char;
        if (view.bytes_per_char == 1) {
            sink(char32_t{*at});
        } else if (view.bytes_per_char == 2) {
            uint16_t unit;
            std::memcpy(&unit, at, sizeof unit);
            sink(char32_t{unit});
        } else {
            uint32_t cp;
            std::memcpy(&cp, at, sizeof cp);
            sink(char32_t{cp});
        }
    }
}

} // namespace

std::u16string utf16_of_view(const PyStringArg &view) {
    std::u16string units;
    for_each_code_point(view, [&](char32_t cp) { append_utf16(units, cp); });
    return units;
}

namespace {

void append_utf8(std::string &text, char32_t cp) {
    if (cp < 0x80) {
        text.push_back(static_cast<char>(cp));
        return;
    }
    const int tail = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    text.push_back(static_cast<char>(kLead[tail] | (cp >> (6 * tail))));
    for (int shift = 6 * (tail - 1); shift >= 0; shift -= 6) {
        text.push_back(static_cast<char>(0x80 | ((cp >> shift) & 0x3F)));
    }
}

} // namespace

std::string utf8_of_view(const PyStringArg &view) {
    std::string text;
    for_each_code_point(view, [&](char32_t cp) { append_utf8(text, cp); });
    return text;
}

std::string utf8_of_units(const std::u16string &units) {
    std::string text;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        append_utf8(text, cp);
    }
    return text;
}

} // namespace zstandin
