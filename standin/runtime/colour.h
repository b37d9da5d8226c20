// The colour values of the managed library's root namespace as plain values:
// an ARGB colour with its known-colour identity and name, a CMYK colour, and
// the arithmetic between them.  The named colours carry the standard web
// colour table's values; CMYK converts by the usual formula (the profile
// forms read their profiles and convert the same way).
#ifndef ZORVIK_STANDIN_RUNTIME_COLOUR_H
#define ZORVIK_STANDIN_RUNTIME_COLOUR_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "standin/runtime/boxed_value.h"

namespace zstandin {

struct Color {
    uint32_t argb = 0;
    int32_t known = 0;      // the KnownColor value, 0 for none
    bool has_value = false; // made from components (the empty colour has none)
    bool named = false;     // made from a name, known or not
    std::string name;       // the name of a named colour that is not known
};

struct CmykColor {
    int32_t c = 0, m = 0, y = 0, k = 0;
};

// clang-format off
template <> inline constexpr ValueClass kValueClass<Color> = {"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Color_18668428", "Zorvik.Imaging.Color", ", "};
template <> inline constexpr ValueClass kValueClass<CmykColor> = {"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_CmykColo_649D4BC0", "Zorvik.Imaging.CmykColor", ", "};
// clang-format on

// The known colours: KnownColor values from kFirstKnownColor, in the order
// of the static colours after Empty.
constexpr int32_t kFirstKnownColor = 27;
constexpr size_t kKnownColorCount = 141;
struct KnownColorInfo {
    const char *name;
    uint32_t argb;
};
extern const std::array<KnownColorInfo, kKnownColorCount> kKnownColors;

// FromArgb: components outside 0-255 raise System.ArgumentException
// (ManagedFault), naming the first such parameter.
Color colour_from_components(int32_t alpha, int32_t red, int32_t green, int32_t blue);
Color colour_from_argb(uint32_t argb);
// A value outside the known colours gives the empty colour.
Color known_colour(int32_t known);
// A known colour by its name (case-insensitive), else a named colour of that
// name whose components are 0.
Color colour_named(std::string_view name);

uint8_t alpha_of(const Color &c);
uint8_t red_of(const Color &c);
uint8_t green_of(const Color &c);
uint8_t blue_of(const Color &c);
bool is_empty(const Color &c);
bool is_known(const Color &c);
// The known name, the name given, else the ARGB value in lower-case hex
// ("ff010203"; "0" for the empty colour).
std::string colour_name(const Color &c);
// Hue in degrees, saturation and brightness from 0 to 1, of the HSL model.
float colour_hue(const Color &c);
float colour_saturation(const Color &c);
float colour_brightness(const Color &c);

// K = 255 - max(R, G, B); C, M and Y scaled by 255 - K (all 0 for black);
// back, R = (255 - C)(255 - K) / 255, rounded; alpha is 255.
CmykColor cmyk_of(uint32_t argb);
uint32_t argb_of(const CmykColor &cmyk);
// Packed CMYK: C in the high byte, then M, Y and K.
int32_t packed_cmyk(const CmykColor &cmyk);
CmykColor unpacked_cmyk(int32_t packed);

inline std::array<int32_t, 4> components(const CmykColor &v) { return {v.c, v.m, v.y, v.k}; }
inline constexpr std::array<const char *, 4> labels(const CmykColor &) { return {"C", "M", "Y", "K"}; }

// "Color [Red]", "Color [Empty]", "Color [A=255, R=1, G=2, B=3]".
template <> std::string BoxedValue<Color>::to_string() const;
template <> int32_t BoxedValue<Color>::hash_code() const;
template <> bool BoxedValue<Color>::equals(const ManagedObject &other) const;

} // namespace zstandin

#endif
