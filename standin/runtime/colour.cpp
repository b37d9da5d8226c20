// The colour values and their arithmetic (colour.h).
#include "standin/runtime/colour.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "standin/runtime/managed_fault.h"

namespace zstandin {

// The standard web colour table, in KnownColor order.
const std::array<KnownColorInfo, kKnownColorCount> kKnownColors = {{
    {"Transparent", 0x00FFFFFFu},
    {"AliceBlue", 0xFFF0F8FFu},
    {"AntiqueWhite", 0xFFFAEBD7u},
    {"Aqua", 0xFF00FFFFu},
    {"Aquamarine", 0xFF7FFFD4u},
    {"Azure", 0xFFF0FFFFu},
    {"Beige", 0xFFF5F5DCu},
    {"Bisque", 0xFFFFE4C4u},
    {"Black", 0xFF000000u},
    {"BlanchedAlmond", 0xFFFFEBCDu},
    {"Blue", 0xFF0000FFu},
    {"BlueViolet", 0xFF8A2BE2u},
    {"Brown", 0xFFA52A2Au},
    {"BurlyWood", 0xFFDEB887u},
    {"CadetBlue", 0xFF5F9EA0u},
    {"Chartreuse", 0xFF7FFF00u},
    {"Chocolate", 0xFFD2691Eu},
    {"Coral", 0xFFFF7F50u},
    {"CornflowerBlue", 0xFF6495EDu},
    {"Cornsilk", 0xFFFFF8DCu},
    {"Crimson", 0xFFDC143Cu},
    {"Cyan", 0xFF00FFFFu},
    {"DarkBlue", 0xFF00008Bu},
    {"DarkCyan", 0xFF008B8Bu},
    {"DarkGoldenrod", 0xFFB8860Bu},
    {"DarkGray", 0xFFA9A9A9u},
    {"DarkGreen", 0xFF006400u},
    {"DarkKhaki", 0xFFBDB76Bu},
    {"DarkMagenta", 0xFF8B008Bu},
    {"DarkOliveGreen", 0xFF556B2Fu},
    {"DarkOrange", 0xFFFF8C00u},
    {"DarkOrchid", 0xFF9932CCu},
    {"DarkRed", 0xFF8B0000u},
    {"DarkSalmon", 0xFFE9967Au},
    {"DarkSeaGreen", 0xFF8FBC8Fu},
    {"DarkSlateBlue", 0xFF483D8Bu},
    {"DarkSlateGray", 0xFF2F4F4Fu},
    {"DarkTurquoise", 0xFF00CED1u},
    {"DarkViolet", 0xFF9400D3u},
    {"DeepPink", 0xFFFF1493u},
    {"DeepSkyBlue", 0xFF00BFFFu},
    {"DimGray", 0xFF696969u},
    {"DodgerBlue", 0xFF1E90FFu},
    {"Firebrick", 0xFFB22222u},
    {"FloralWhite", 0xFFFFFAF0u},
    {"ForestGreen", 0xFF228B22u},
    {"Fuchsia", 0xFFFF00FFu},
    {"Gainsboro", 0xFFDCDCDCu},
    {"GhostWhite", 0xFFF8F8FFu},
    {"Gold", 0xFFFFD700u},
    {"Goldenrod", 0xFFDAA520u},
    {"Gray", 0xFF808080u},
    {"Green", 0xFF008000u},
    {"GreenYellow", 0xFFADFF2Fu},
    {"Honeydew", 0xFFF0FFF0u},
    {"HotPink", 0xFFFF69B4u},
    {"IndianRed", 0xFFCD5C5Cu},
    {"Indigo", 0xFF4B0082u},
    {"Ivory", 0xFFFFFFF0u},
    {"Khaki", 0xFFF0E68Cu},
    {"Lavender", 0xFFE6E6FAu},
    {"LavenderBlush", 0xFFFFF0F5u},
    {"LawnGreen", 0xFF7CFC00u},
    {"LemonChiffon", 0xFFFFFACDu},
    {"LightBlue", 0xFFADD8E6u},
    {"LightCoral", 0xFFF08080u},
    {"LightCyan", 0xFFE0FFFFu},
    {"LightGoldenrodYellow", 0xFFFAFAD2u},
    {"LightGray", 0xFFD3D3D3u},
    {"LightGreen", 0xFF90EE90u},
    {"LightPink", 0xFFFFB6C1u},
    {"LightSalmon", 0xFFFFA07Au},
    {"LightSeaGreen", 0xFF20B2AAu},
    {"LightSkyBlue", 0xFF87CEFAu},
    {"LightSlateGray", 0xFF778899u},
    {"LightSteelBlue", 0xFFB0C4DEu},
    {"LightYellow", 0xFFFFFFE0u},
    {"Lime", 0xFF00FF00u},
    {"LimeGreen", 0xFF32CD32u},
    {"Linen", 0xFFFAF0E6u},
    {"Magenta", 0xFFFF00FFu},
    {"Maroon", 0xFF800000u},
    {"MediumAquamarine", 0xFF66CDAAu},
    {"MediumBlue", 0xFF0000CDu},
    {"MediumOrchid", 0xFFBA55D3u},
    {"MediumPurple", 0xFF9370DBu},
    {"MediumSeaGreen", 0xFF3CB371u},
    {"MediumSlateBlue", 0xFF7B68EEu},
    {"MediumSpringGreen", 0xFF00FA9Au},
    {"MediumTurquoise", 0xFF48D1CCu},
    {"MediumVioletRed", 0xFFC71585u},
    {"MidnightBlue", 0xFF191970u},
    {"MintCream", 0xFFF5FFFAu},
    {"MistyRose", 0xFFFFE4E1u},
    {"Moccasin", 0xFFFFE4B5u},
    {"NavajoWhite", 0xFFFFDEADu},
    {"Navy", 0xFF000080u},
    {"OldLace", 0xFFFDF5E6u},
    {"Olive", 0xFF808000u},
    {"OliveDrab", 0xFF6B8E23u},
    {"Orange", 0xFFFFA500u},
    {"OrangeRed", 0xFFFF4500u},
    {"Orchid", 0xFFDA70D6u},
    {"PaleGoldenrod", 0xFFEEE8AAu},
    {"PaleGreen", 0xFF98FB98u},
    {"PaleTurquoise", 0xFFAFEEEEu},
    {"PaleVioletRed", 0xFFDB7093u},
    {"PapayaWhip", 0xFFFFEFD5u},
    {"PeachPuff", 0xFFFFDAB9u},
    {"Peru", 0xFFCD853Fu},
    {"Pink", 0xFFFFC0CBu},
    {"Plum", 0xFFDDA0DDu},
    {"PowderBlue", 0xFFB0E0E6u},
    {"Purple", 0xFF800080u},
    {"Red", 0xFFFF0000u},
    {"RosyBrown", 0xFFBC8F8Fu},
    {"RoyalBlue", 0xFF4169E1u},
    {"SaddleBrown", 0xFF8B4513u},
    {"Salmon", 0xFFFA8072u},
    {"SandyBrown", 0xFFF4A460u},
    {"SeaGreen", 0xFF2E8B57u},
    {"SeaShell", 0xFFFFF5EEu},
    {"Sienna", 0xFFA0522Du},
    {"Silver", 0xFFC0C0C0u},
    {"SkyBlue", 0xFF87CEEBu},
    {"SlateBlue", 0xFF6A5ACDu},
    {"SlateGray", 0xFF708090u},
    {"Snow", 0xFFFFFAFAu},
    {"SpringGreen", 0xFF00FF7Fu},
    {"SteelBlue", 0xFF4682B4u},
    {"Tan", 0xFFD2B48Cu},
    {"Teal", 0xFF008080u},
    {"Thistle", 0xFFD8BFD8u},
    {"Tomato", 0xFFFF6347u},
    {"Turquoise", 0xFF40E0D0u},
    {"Violet", 0xFFEE82EEu},
    {"Wheat", 0xFFF5DEB3u},
    {"White", 0xFFFFFFFFu},
    {"WhiteSmoke", 0xFFF5F5F5u},
    {"Yellow", 0xFFFFFF00u},
    {"YellowGreen", 0xFF9ACD32u},
}};

namespace {

// Both ends of 0 to 255 are allowed. The parameter name goes into the message, so callers must
// pass the name the managed caller knows.
void check_component(int32_t value, const char *parameter) {
    if (value < 0 || value > 255) {
        std::string name = parameter;
        throw ManagedFault{"System.ArgumentException", "Value of '" + std::to_string(value) +
                                                           "' is not valid for '" + name + "'. '" + name +
                                                           "' should be greater than or equal to 0 and less "
                                                           "than or equal to 255."};
    }
}

bool same_name(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes its length from a alone and would read
    // past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts are needed because std::tolower is undefined for a negative char, which
               // bytes of UTF-8 text can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Maps a byte to the range 0 to 1, in which brightness, saturation and hue are worked out.
float channel(uint8_t value) { return static_cast<float>(value) / 255.0f; }

} // namespace

Color colour_from_argb(uint32_t argb) {
    Color c;
    c.argb = argb;
    // has_value separates a colour whose ARGB value is 0 from the empty colour. The name and known
    // number are left unset, even when the value matches a table entry.
    c.has_value = true;
    return c;
}

Color colour_from_components(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    // The checks come before the shifts, since a value above 255 or below 0 would spill into the
    // bytes of its neighbours. The first bad component, in the order alpha, red, green, blue, is
    // the one reported.
    check_component(alpha, "alpha");
    check_component(red, "red");
    check_component(green, "green");
    check_component(blue, "blue");
    // Alpha 255, red 18, green 52 and blue 86 join to 0xFF123456.
    return colour_from_argb(static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
                            static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue));
}

Color known_colour(int32_t known) {
    // The range runs from kFirstKnownColor up to, but not including, kFirstKnownColor +
    // kKnownColorCount. Without this test the subtraction below could index outside the table.
    if (known < kFirstKnownColor || known >= kFirstKnownColor + static_cast<int32_t>(kKnownColorCount)) {
        return Color{};
    }
    Color c = colour_from_argb(kKnownColors[static_cast<size_t>(known - kFirstKnownColor)].argb);
    // The known number is kept beside the ARGB value because the value alone cannot name the
    // colour: Aqua and Cyan are both 0xFF00FFFF.
    c.known = known;
    c.named = true;
    return c;
}

// Searches the table from the start and ignores case, so "red" gives the known colour Red, which
// reports the table's spelling. It never fails.
Color colour_named(std::string_view name) {
    for (size_t i = 0; i < kKnownColorCount; ++i) {
        if (same_name(name, kKnownColors[i].name)) {
            return known_colour(kFirstKnownColor + static_cast<int32_t>(i));
        }
    }
    Color c;
    // An unknown name sets named but not has_value, so the colour is neither empty nor known. The
    // text is copied because the view may not outlive the call.
    c.named = true;
    c.name = std::string(name);
    return c;
}

uint8_t alpha_of(const Color &c) { return static_cast<uint8_t>(c.argb >> 24); }
// The cast drops the bits above the low eight: 0xFF123456 shifted by 16 is 0xFF12, and 0x12
// remains.
uint8_t red_of(const Color &c) { return static_cast<uint8_t>(c.argb >> 16); }
uint8_t green_of(const Color &c) { return static_cast<uint8_t>(c.argb >> 8); }
uint8_t blue_of(const Color &c) { return static_cast<uint8_t>(c.argb); }
// Both flags must be unset. Looking at argb would not do, since FromArgb(0) makes a colour with a
// value.
bool is_empty(const Color &c) { return !c.has_value && !c.named; }
bool is_known(const Color &c) { return c.known != 0; }

std::string colour_name(const Color &c) {
    // known_colour does not fill in c.name, so the known case must come before the named one and
    // read the table.
    if (is_known(c)) {
        return kKnownColors[static_cast<size_t>(c.known - kFirstKnownColor)].name;
    }
    if (c.named) {
        return c.name;
    }
    // Room for eight digits and the ending zero. The number is not padded, so 0x00000010 gives
    // "10".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(c.argb));
    return hex;
}

// The mean of the largest and smallest channel, with alpha left out: pure red gives (1 + 0) / 2 =
// 0.5.
float colour_brightness(const Color &c) {
    uint8_t high = std::max({red_of(c), green_of(c), blue_of(c)});
    uint8_t low = std::min({red_of(c), green_of(c), blue_of(c)});
    return (channel(high) + channel(low)) / 2.0f;
}

float colour_saturation(const Color &c) {
    float high = channel(std::max({red_of(c), green_of(c), blue_of(c)}));
    float low = channel(std::min({red_of(c), green_of(c), blue_of(c)}));
    // Greys have no saturation. Leaving here also avoids 0 / 0, which the formulas below would
    // give for black and for white.
    if (high == low) {
        return 0.0f;
    }
    float lightness = (high + low) / 2.0f;
    // The divisor is the largest spread possible at this lightness. 0xFFFF8080 has high 1 and low
    // about 0.502, so the lightness is about 0.75 and the result 0.498 / 0.498 = 1.
    return lightness <= 0.5f ? (high - low) / (high + low) : (high - low) / (2.0f - high - low);
}

float colour_hue(const Color &c) {
    float r = channel(red_of(c)), g = channel(green_of(c)), b = channel(blue_of(c));
    float high = std::max({r, g, b}), low = std::min({r, g, b});
    // A grey has no hue and answers 0; going on would divide by a delta of zero.
    if (high == low) {
        return 0.0f;
    }
    float delta = high - low;
    // The largest channel picks the base, 0 for red, 2 for green and 4 for blue, and the other two
    // shift it by at most 1. On a tie red is taken before green, and green before blue. Pure blue
    // gives 4, which is 240 degrees.
    float hue = r == high ? (g - b) / delta : g == high ? 2.0f + (b - r) / delta : 4.0f + (r - g) / delta;
    hue *= 60.0f;
    // A colour between red and blue can come out negative: magenta gives (0 - 1) / 1 = -1, so -60,
    // and is turned to 300.
    return hue < 0.0f ? hue + 360.0f : hue;
}

// Alpha is ignored, so colours that differ in alpha alone give the same CMYK value.
CmykColor cmyk_of(uint32_t argb) {
    int32_t r = static_cast<int32_t>(argb >> 16 & 0xFF), g = static_cast<int32_t>(argb >> 8 & 0xFF),
            b = static_cast<int32_t>(argb & 0xFF);
    // Black is what the brightest channel lacks to 255, so the scaled value of that channel is 0.
    int32_t k = 255 - std::max({r, g, b});
    // Pure black is answered here because 255 - k would be a divisor of zero below.
    if (k == 255) {
        return CmykColor{0, 0, 0, 255};
    }
    auto scaled = [k](int32_t value) {
        // For 0xFF804020, k is 127 and cyan 0. Magenta is 64 * 255 / 128 = 127.5, rounded to 128,
        // and yellow is 96 * 255 / 128 = 191.25, rounded to 191.
        return static_cast<int32_t>(std::lround((255.0 - value - k) * 255.0 / (255.0 - k)));
    };
    return CmykColor{scaled(r), scaled(g), scaled(b), k};
}

uint32_t argb_of(const CmykColor &cmyk) {
    auto channel_of = [&](int32_t value) {
        // The reverse of cmyk_of, up to rounding. With c = 0, m = 128, y = 191 and k = 127 the
        // channels are 128, 63.75 and 32.13, which round to 128, 64 and 32 and give 0xFF804020
        // again.
        long v = std::lround((255.0 - value) * (255.0 - cmyk.k) / 255.0);
        // The clamp keeps components outside 0 to 255 from spilling into other channels: a value
        // of 300 with k = 0 gives -45 and becomes 0.
        return static_cast<uint32_t>(std::clamp(v, 0L, 255L));
    };
    return 0xFF000000u | channel_of(cmyk.c) << 16 | channel_of(cmyk.m) << 8 | channel_of(cmyk.y);
}

int32_t packed_cmyk(const CmykColor &cmyk) {
    // The mask is applied before the shift, so a component wider than a byte cannot reach its
    // neighbours.
    auto byte = [](int32_t v) { return static_cast<uint32_t>(v) & 0xFFu; };
    // The values 0, 128, 191 and 127 pack to 0x0080BF7F. A cyan of 128 or more sets the top bit
    // and makes the Int32 negative.
    return static_cast<int32_t>(byte(cmyk.c) << 24 | byte(cmyk.m) << 16 | byte(cmyk.y) << 8 | byte(cmyk.k));
}

CmykColor unpacked_cmyk(int32_t packed) {
    // Shifting the unsigned form fills with zeros, so a negative packed value still gives a cyan
    // between 128 and 255.
    auto bits = static_cast<uint32_t>(packed);
    return CmykColor{static_cast<int32_t>(bits >> 24), static_cast<int32_t>(bits >> 16 & 0xFF),
                     static_cast<int32_t>(bits >> 8 & 0xFF), static_cast<int32_t>(bits & 0xFF)};
}

template <> std::string BoxedValue<Color>::to_string() const {
    // The empty colour is tested first, then names, and the component form is left for colours
    // with a bare ARGB value.
    if (is_empty(value)) {
        return "Color [Empty]";
    }
    if (value.named) {
        return "Color [" + colour_name(value) + "]";
    }
    return "Color [A=" + std::to_string(alpha_of(value)) + ", R=" + std::to_string(red_of(value)) +
           ", G=" + std::to_string(green_of(value)) + ", B=" + std::to_string(blue_of(value)) + "]";
}

template <> int32_t BoxedValue<Color>::hash_code() const {
    // The hash uses a subset of the fields that equals compares, so equal colours have equal
    // hashes. Two unknown names can share one, and equals tells them apart. A field added here
    // must be compared there too.
    return static_cast<int32_t>(value.argb ^ static_cast<uint32_t>(value.known) * 31u ^ (value.named ? 1u : 0u));
}

template <> bool BoxedValue<Color>::equals(const ManagedObject &other) const {
    auto *that = dynamic_cast<const BoxedValue *>(&other);
    // A boxed value of another type fails the cast and is unequal. Since all five fields count,
    // Aqua differs from Cyan, and Red from a colour made out of 0xFFFF0000.
    return that != nullptr && that->value.argb == value.argb && that->value.known == value.known &&
           that->value.has_value == value.has_value && that->value.named == value.named &&
           that->value.name == value.name;
}

} // namespace zstandin
