// The managed wrapper class of Color: colours from components, known colours
// and names, what they tell, the static colours and the single-colour CMYK
// conversions.
#include <utility>

#include "standin/runtime/colour_entries.h"
#include "standin/runtime/load_steps.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/py_text.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/value_members.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kValueClass<Color>.wrapper_class;

// Fixes the value type for on_self, so that each getter passes just the function that reads the
// colour. The getters then unwrap the outcome with or_default or truth.
template <typename Read> auto on_colour(const ManagedCall &call, const void *self, Read read) {
    return on_self<Color>(call, self, read);
}

void *ctor_000_Color() {
    ManagedCall call(kClass, __func__);
    // Color{} has neither a value nor a name, which is what is_empty tests for. It differs from
    // FromArgb(0), whose colour has has_value set.
    return new_value_handle(call, Color{});
}

void *call_000_FromArgb(int32_t argb) {
    ManagedCall call(kClass, __func__);
    // Each 32-bit pattern is a valid colour, so no step here can reject the argument. The known
    // number is not looked up: 0xFFFF0000 does not become the known colour Red.
    return new_value_handle(call, colour_from_argb(static_cast<uint32_t>(argb)));
}

void *call_001_FromArgb(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    ManagedCall call(kClass, __func__);
    // colour_from_components throws on a component outside 0 to 255, so it runs inside made_value
    // and not as a plain argument of new_value_handle.
    return made_value<Color>(call, [=] { return colour_from_components(alpha, red, green, blue); });
}

void *call_002_FromArgb(int32_t alpha, const VariantArg *base_color) {
    ManagedCall call(kClass, __func__);
    // The base colour is fetched before anything is made. Without one, whether through
    // interception or a failed argument, the entry answers null.
    std::optional<Color> base = call.intercepted() ? std::nullopt : argument_value<Color>(call, base_color);
    if (!base) {
        return nullptr;
    }
    // The base's own alpha, name and known number are dropped. Its red, green and blue are bytes
    // already, so alpha alone can fail the check: 128 over 0xFFFF0000 gives 0x80FF0000.
    return made_value<Color>(
        call, [&] { return colour_from_components(alpha, red_of(*base), green_of(*base), blue_of(*base)); });
}

void *call_003_FromArgb(int32_t red, int32_t green, int32_t blue) {
    ManagedCall call(kClass, __func__);
    return made_value<Color>(call, [=] { return colour_from_components(255, red, green, blue); });
}

void *call_000_FromKnownColor(int32_t color) {
    ManagedCall call(kClass, __func__);
    // A number outside the known colours gives the empty colour and raises nothing.
    return new_value_handle(call, known_colour(color));
}

void *call_000_FromName(const PyStringArg *name) {
    ManagedCall call(kClass, __func__);
    return made_value<Color>(call, [=] {
        // A null pointer and a negative length both count as a null name. A length of zero passes
        // on to colour_named as an empty text.
        if (name == nullptr || name->length < 0) {
            throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'name')"};
        }
        // An unknown name is no failure: the result is a colour that is named but not known, and
        // it keeps the text as given.
        return colour_named(utf8_of_view(*name));
    });
}

float call_000_GetBrightness(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_colour(call, self, colour_brightness));
}

float call_000_GetHue(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_colour(call, self, colour_hue));
}

float call_000_GetSaturation(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_colour(call, self, colour_saturation));
}

int32_t call_000_ToArgb(void *self) {
    ManagedCall call(kClass, __func__);
    // The same 32 bits are read as signed, so colours with alpha of 128 or more come out negative:
    // 0xFF000000 is -16777216.
    return or_default(on_colour(call, self, [](const Color &c) { return static_cast<int32_t>(c.argb); }));
}

int32_t call_000_ToKnownColor(void *self) {
    ManagedCall call(kClass, __func__);
    // The result is 0 for a colour that was not made from the known colour table, even if its ARGB
    // value equals that of a table entry.
    return or_default(on_colour(call, self, [](const Color &c) { return c.known; }));
}

// The reader function is a template argument, which lets the lambda work without a capture. The
// method name has to be passed in, since __func__ in this body would be "component" for all four
// getters.
template <uint8_t (*Of)(const Color &)> uint32_t component(const char *method, void *self) {
    ManagedCall call(kClass, method);
    return or_default(on_colour(call, self, [](const Color &c) { return uint32_t{Of(c)}; }));
}

uint32_t get_A(void *self) { return component<alpha_of>(__func__, self); }
uint32_t get_R(void *self) { return component<red_of>(__func__, self); }
uint32_t get_G(void *self) { return component<green_of>(__func__, self); }
uint32_t get_B(void *self) { return component<blue_of>(__func__, self); }

int32_t get_IsKnownColor(void *self) {
    ManagedCall call(kClass, __func__);
    // Each known colour is also named, but a colour made by FromName from an unknown text is named
    // without being known.
    return truth(on_colour(call, self, [](const Color &c) { return is_known(c); }));
}

int32_t get_IsNamedColor(void *self) {
    ManagedCall call(kClass, __func__);
    return truth(on_colour(call, self, [](const Color &c) { return c.named; }));
}

PyObject *get_Name(void *self) {
    ManagedCall call(kClass, __func__);
    // The text is the table's spelling for a known colour, the given text for another named one,
    // and otherwise the ARGB value in hexadecimal, such as "ffff0000".
    return or_default(on_colour(call, self, [](const Color &c) { return new_py_str(colour_name(c)); }));
}

// The CMYK value of a colour argument, after reading the profiles of the
// profile forms.
void *cmyk_of_argument(const char *method, const VariantArg *pixel, const VariantArg *rgb_icc_stream = nullptr,
                       const VariantArg *cmyk_icc_stream = nullptr) {
    ManagedCall call(kClass, method);
    // The result is a handle to a CmykColor value, not a packed Int32. The conversion takes c.argb
    // alone, so the forms with and without profiles share the same arithmetic.
    return converted_argument<Color, CmykColor>(
        call, pixel, [](const Color &c) { return cmyk_of(c.argb); }, rgb_icc_stream, "rgbIccStream",
        cmyk_icc_stream, "cmykIccStream");
}

void *call_001_ToCmyk(const VariantArg *pixel) { return cmyk_of_argument(__func__, pixel); }
void *call_000_ToCmykIcc(const VariantArg *pixel) { return cmyk_of_argument(__func__, pixel); }
void *call_003_ToCmykIcc(const VariantArg *pixel, const VariantArg *rgb, const VariantArg *cmyk) {
    return cmyk_of_argument(__func__, pixel, rgb, cmyk);
}
void *call_000_ToCmykColor(const VariantArg *pixel) { return cmyk_of_argument(__func__, pixel); }
void *call_000_ToCmykColorWithDefIcc(const VariantArg *pixel) { return cmyk_of_argument(__func__, pixel); }
void *call_000_ToCmykColorWithIcc(const VariantArg *pixel, const VariantArg *rgb, const VariantArg *cmyk) {
    return cmyk_of_argument(__func__, pixel, rgb, cmyk);
}

// The static colours: getsa_<name> of each known colour.
template <size_t K> void *static_colour();

// The method entries keep bare c_str() pointers into these strings. The array is therefore made
// once, on first use, and never destroyed, so the pointers stay valid for as long as a table may
// be read.
const std::array<std::string, kKnownColorCount> &static_entry_names() {
    static const auto &names = never_destroyed<std::array<std::string, kKnownColorCount>>([] {
        std::array<std::string, kKnownColorCount> made;
        for (size_t i = 0; i < kKnownColorCount; ++i) {
            // Names stand in the order of kKnownColors, so index 0 is "getsa_Transparent".
            // static_colour and static_entries rely on this shared index.
            made[i] = std::string("getsa_") + kKnownColors[i].name;
        }
        return made;
    }());
    return names;
}

// K counts from zero while known numbers start at kFirstKnownColor, hence the sum: K = 0 is
// Transparent. The name and the colour are picked by the same K and cannot drift apart.
template <size_t K> void *static_colour() {
    ManagedCall call(kClass, static_entry_names()[K].c_str());
    return new_value_handle(call, known_colour(kFirstKnownColor + static_cast<int32_t>(K)));
}

// The pack expands to one entry for each K in ascending order, and taking the address of
// static_colour<K> is what instantiates each function.
template <size_t... K> std::array<MethodEntry, sizeof...(K)> static_entries(std::index_sequence<K...>) {
    return {MethodEntry{kClass, static_entry_names()[K].c_str(), entry_address<&static_colour<K>>}...};
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Color),
    ZSTANDIN_METHOD(kClass, call_000_FromArgb),
    ZSTANDIN_METHOD(kClass, call_001_FromArgb),
    ZSTANDIN_METHOD(kClass, call_002_FromArgb),
    ZSTANDIN_METHOD(kClass, call_003_FromArgb),
    ZSTANDIN_METHOD(kClass, call_000_FromKnownColor),
    ZSTANDIN_METHOD(kClass, call_000_FromName),
    ZSTANDIN_METHOD(kClass, call_000_GetBrightness),
    ZSTANDIN_METHOD(kClass, call_000_GetHue),
    ZSTANDIN_METHOD(kClass, call_000_GetSaturation),
    ZSTANDIN_METHOD(kClass, call_000_ToArgb),
    ZSTANDIN_METHOD(kClass, call_000_ToKnownColor),
    ZSTANDIN_METHOD(kClass, get_A),
    ZSTANDIN_METHOD(kClass, get_R),
    ZSTANDIN_METHOD(kClass, get_G),
    ZSTANDIN_METHOD(kClass, get_B),
    ZSTANDIN_METHOD(kClass, get_IsKnownColor),
    ZSTANDIN_METHOD(kClass, get_IsNamedColor),
    ZSTANDIN_METHOD(kClass, get_Name),
    ZSTANDIN_METHOD(kClass, call_001_ToCmyk),
    ZSTANDIN_METHOD(kClass, call_000_ToCmykIcc),
    ZSTANDIN_METHOD(kClass, call_003_ToCmykIcc),
    ZSTANDIN_METHOD(kClass, call_000_ToCmykColor),
    ZSTANDIN_METHOD(kClass, call_000_ToCmykColorWithDefIcc),
    ZSTANDIN_METHOD(kClass, call_000_ToCmykColorWithIcc),
    ZSTANDIN_VALUE_TYPE_ENTRIES(Color),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

// Filled as the library loads, by a step (their names are made on the heap).
std::array<MethodEntry, kKnownColorCount> g_statics{};
// The step assigns into the existing array, so the address of g_statics stays the same while its
// empty entries are replaced. Until the step has run, the entries hold no names or functions.
const LoadStep kStaticsStep(
    [](const void *) { g_statics = static_entries(std::make_index_sequence<kKnownColorCount>{}); }, nullptr);
const MethodTableRegistrar kStaticsRegistrar(hand_written(g_statics));

} // namespace

} // namespace zstandin
