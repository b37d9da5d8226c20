// The managed wrapper class of ColorTranslator: colours from and to their
// HTML forms ("#RRGGBB", "#RGB", a known colour's name; the empty text is the
// empty colour) and their OLE and Win32 forms (0x00BBGGRR, opaque).
#include <cctype>
#include <cstdio>

#include "standin/runtime/colour_entries.h"
#include "standin/runtime/py_text.h"
#include "standin/runtime/python_sequence_text.h"

namespace zstandin {

namespace {

constexpr const char *kClass = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ColorTra_868BC239";

// The forms are tried in order: empty text, "#" with three or six hexadecimal digits, then a name.
// A "#" text of another length or with other characters falls through to the name lookup and ends
// in the System.ArgumentException below.
Color colour_of_html(const std::string &text) {
    if (text.empty()) {
        return Color{};
    }
    if (text[0] == '#' && (text.size() == 7 || text.size() == 4)) {
        // All characters after the "#" are checked first, because std::stoul would stop at the
        // first bad one and return what it had read so far.
        bool hex = text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (hex) {
            std::string digits = text.substr(1);
            if (digits.size() == 3) {
                // Each digit is doubled, so "#1AF" reads as 11AAFF. The list copies the characters
                // before digits is overwritten.
                digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
            }
            // The text has no alpha, so the colour is made opaque. "#FF0000" gives the value of
            // Red without its name.
            return colour_from_argb(0xFF000000u | static_cast<uint32_t>(std::stoul(digits, nullptr, 16)));
        }
    }
    // colour_named also returns a colour for an unknown text, so the failure has to be found with
    // is_known.
    Color named = colour_named(text);
    if (!is_known(named)) {
        throw ManagedFault{"System.ArgumentException", "'" + text + "' is not a valid HTML colour."};
    }
    return named;
}

std::string html_of(const Color &c) {
    // The order matters: the empty colour must give the empty text, and a known colour its name,
    // before the digits are considered. Alpha is lost in the digit form.
    if (is_empty(c)) {
        return "";
    }
    if (is_known(c)) {
        return colour_name(c);
    }
    // Eight characters hold "#", six digits and the ending zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", red_of(c), green_of(c), blue_of(c));
    return text;
}

Color colour_of_ole(int32_t ole) {
    auto bits = static_cast<uint32_t>(ole);
    // Red is in the low byte, so it and blue change places while green stays: 0x000000FF becomes
    // 0xFFFF0000. The top byte of the input is ignored.
    return colour_from_argb(0xFF000000u | (bits & 0xFF) << 16 | (bits & 0xFF00) | (bits >> 16 & 0xFF));
}

int32_t ole_of(const Color &c) {
    // Each byte is widened to 32 bits before the shift. Alpha is dropped, so the top byte is zero
    // and the result is never negative.
    return static_cast<int32_t>(uint32_t{red_of(c)} | uint32_t{green_of(c)} << 8 | uint32_t{blue_of(c)} << 16);
}

void *call_000_FromHtml(const PyStringArg *html_color) {
    ManagedCall call(kClass, __func__);
    return made_value<Color>(call, [=] {
        // A null text is read as the empty text and gives the empty colour; Color's FromName
        // raises for it instead.
        return colour_of_html(html_color == nullptr || html_color->length < 0 ? "" : utf8_of_view(*html_color));
    });
}

void *call_000_FromOle(int32_t ole_color) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, colour_of_ole(ole_color));
}

void *call_000_FromWin32(int32_t win_32_color) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, colour_of_ole(win_32_color));
}

// Shared by the three outgoing entries: an intercepted call or a failed argument gives an empty
// optional, and the converter is not run.
template <typename Of> auto of_colour(const ManagedCall &call, const VariantArg *c, Of of) {
    std::optional<Color> colour = call.intercepted() ? std::nullopt : argument_value<Color>(call, c);
    return colour ? std::optional(of(*colour)) : std::nullopt;
}

PyObject *call_000_ToHtml(const VariantArg *c) {
    ManagedCall call(kClass, __func__);
    return or_default(of_colour(call, c, [](const Color &colour) { return new_py_str(html_of(colour)); }));
}

int32_t call_000_ToOle(const VariantArg *c) {
    ManagedCall call(kClass, __func__);
    return or_default(of_colour(call, c, ole_of));
}

int32_t call_000_ToWin32(const VariantArg *c) {
    ManagedCall call(kClass, __func__);
    return or_default(of_colour(call, c, ole_of));
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_000_FromHtml), ZSTANDIN_METHOD(kClass, call_000_FromOle),
    ZSTANDIN_METHOD(kClass, call_000_FromWin32), ZSTANDIN_METHOD(kClass, call_000_ToHtml),
    ZSTANDIN_METHOD(kClass, call_000_ToOle),     ZSTANDIN_METHOD(kClass, call_000_ToWin32),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
