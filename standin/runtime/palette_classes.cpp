// The managed wrapper classes of ColorPalette, IColorPalette and
// ColorPaletteHelper: palettes of ARGB entries made by the helper
// (monochrome, 4-bit, 8-bit and grayscale), the nearest entry to a colour by
// squared distance over the four channels (the first of equals), and whether
// a palette, managed or a Python implementation, has a transparent entry.
// The constructors and factories take ARGB values or colours, an array or a
// Python list, or copy a palette; a palette hands out its entries as new
// arrays; the palettes made from images answer as defaults.
#include <functional>
#include <iterator>
#include <vector>

#include "standin/runtime/colour_entries.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/int32_array.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/interface_types.h"
#include "standin/runtime/reverse_call.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedInterface kColorPaletteInterface{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IColorPa_94ABF788",
                                                  "Zorvik.Imaging.IColorPalette"};
constexpr ManagedClass kColorPaletteClass = kManaged_EDA7A033;
// The two class names are arrays at namespace scope because PaletteMembers takes them as template
// arguments, which a string literal cannot be. kHelperClass is only passed to functions, so a
// pointer is enough there.
constexpr char kPaletteClass[] = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ColorPal_EDA7A033";
constexpr char kPaletteInterface[] = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IColorPa_94ABF788";
constexpr const char *kHelperClass = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ColorPal_23F6E06E";
// The generic code of Color[].
constexpr const char *kColoursCode = "625B1A7D";
// Reverse entries of IColorPalette the helper calls.
constexpr int kGetArgb32Color = 13, kEntriesCount = 15;

// An immutable palette: the entries are const, so every change of colours means a new object, and
// a palette handed out through several handles reads the same through each of them.
class Palette : public ManagedObject {
  public:
    explicit Palette(std::vector<uint32_t> entries) : entries(std::move(entries)) {}
    std::shared_ptr<RuntimeType> runtime_type() const override {
        // Naming the interface here lets the object's runtime type present it as an implementation
        // of the interface as well as of its own class.
        return implementing_type(kColorPaletteClass.type_name, {&kColorPaletteInterface});
    }

    // The checked read behind GetArgb32Color and GetColor. An index equal to the size is already
    // outside, so an empty palette refuses every index.
    uint32_t entry(int32_t index) const {
        if (index < 0 || static_cast<size_t>(index) >= entries.size()) {
            throw ManagedFault{"System.ArgumentOutOfRangeException",
                               "Index was out of range. Must be non-negative and less than the size of the "
                               "collection. (Parameter 'index')"};
        }
        return entries[static_cast<size_t>(index)];
    }
    // Scans all entries and keeps the smallest sum of squared channel differences, alpha weighing
    // as much as each colour. With black and white entries, 0xFF808080 is 3 * 128 * 128 = 49152
    // from black and 3 * 127 * 127 = 48387 from white, so the answer is 1. An empty palette
    // answers 0, which is then not a valid index for entry().
    int32_t nearest(uint32_t argb) const {
        int32_t best = 0;
        // A sum of squares cannot be negative, so -1 marks that no entry has been measured yet.
        int64_t best_distance = -1;
        for (size_t i = 0; i < entries.size(); ++i) {
            int64_t distance = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Both channels are widened to a signed type before the subtraction; in uint32_t a
                // darker entry would wrap to a huge difference. The shift binds tighter than the
                // mask, so each term is one channel from 0 to 255.
                int64_t d = int64_t(entries[i] >> shift & 0xFF) - int64_t(argb >> shift & 0xFF);
                distance += d * d;
            }
            if (best_distance < 0 || distance < best_distance) {
                best = static_cast<int32_t>(i);
                best_distance = distance;
            }
        }
        return best;
    }

    const std::vector<uint32_t> entries;
};

// Turns the empty result of a failed or intercepted call into the null handle that the entries
// return.
void *or_null(std::optional<void *> handle) { return handle.value_or(nullptr); }

// The entries a palette and the interface's wrapper class share.
template <const char *Class> struct PaletteMembers {
    // Both instantiations work on Palette objects; they differ only in the class name under which
    // their calls are announced to ManagedCall.
    static constexpr const char *kClass = Class;

    // Colours cross the boundary as signed integers; the cast back to uint32_t keeps the bits, so
    // -1 is read as 0xFFFFFFFF.
    static int32_t call_000_GetNearestColorIndex(void *self, int32_t argb) {
        ManagedCall call(kClass, __func__);
        return or_default(on_palette(call, self, [=](const Palette &p) { return p.nearest(uint32_t(argb)); }));
    }
    // Same search as GetNearestColorIndex under a second name, registered for the palette class
    // but not for the interface wrapper.
    static int32_t call_000_GetNearestArgbIndex(void *self, int32_t argb) {
        ManagedCall call(kClass, __func__);
        return or_default(on_palette(call, self, [=](const Palette &p) { return p.nearest(uint32_t(argb)); }));
    }
    static int32_t call_001_GetNearestColorIndex(void *self, const VariantArg *color) {
        ManagedCall call(kClass, __func__);
        // The colour is read only when the call is not intercepted. An empty optional, from
        // interception or from an argument that could not be read, answers 0 without looking at
        // `self`.
        std::optional<Color> colour = call.intercepted() ? std::nullopt : argument_value<Color>(call, color);
        return colour ? or_default(on_palette(call, self, [&](const Palette &p) { return p.nearest(colour->argb); }))
                      : 0;
    }
    static int32_t call_000_GetArgb32Color(void *self, int32_t index) {
        ManagedCall call(kClass, __func__);
        // An opaque entry has its top bit set and so comes back negative: 0xFF000000 is returned
        // as -16777216.
        return or_default(on_palette(call, self, [=](const Palette &p) { return int32_t(p.entry(index)); }));
    }
    static void *call_000_GetColor(void *self, int32_t index) {
        ManagedCall call(kClass, __func__);
        return new_value_handle<Color>(
            on_palette(call, self, [=](const Palette &p) { return colour_from_argb(p.entry(index)); }));
    }
    static int32_t get_EntriesCount(void *self) {
        ManagedCall call(kClass, __func__);
        return or_default(on_palette(call, self, [](const Palette &p) { return int32_t(p.entries.size()); }));
    }
    // Its entries, as a new Int32[] of their ARGB values and as a new Color[].
    static void *get_Argb32Entries(void *self) {
        ManagedCall call(kClass, __func__);
        return or_null(on_palette(call, self, [](const Palette &p) {
            // The range constructor converts entry by entry and keeps the bits, so the Int32
            // values agree with those of GetArgb32Color. The array is a copy, and writing to it
            // does not touch the palette.
            return handles().add(new_int32_array(std::vector<int32_t>(p.entries.begin(), p.entries.end())));
        }));
    }
    static void *get_Entries(void *self) {
        ManagedCall call(kClass, __func__);
        return or_null(on_palette(call, self, [](const Palette &p) {
            // Created at full length, then filled by position. A null result means that no array
            // class exists for this code, and it is reported before any element is written.
            std::shared_ptr<GenericArray> array = new_generic_array(kColoursCode, p.entries.size());
            if (!array) {
                throw ManagedFault{"System.InvalidOperationException",
                                   std::string("no array class of ") + kColoursCode};
            }
            for (size_t i = 0; i < p.entries.size(); ++i) {
                // Each colour gets a box of its own, so equal entries do not share an object.
                array->items[i] = GenericItem{std::make_shared<BoxedValue<Color>>(colour_from_argb(p.entries[i]))};
            }
            return handles().add(array);
        }));
    }
    static int32_t get_IsCompactPalette(void *self) {
        ManagedCall call(kClass, __func__);
        // The answer is constant, but it still goes through on_palette so that `self` is checked
        // as in the other members.
        return truth(on_palette(call, self, [](const Palette &) { return false; }));
    }

  private:
    // The common path of the members: an intercepted call leaves by AlreadyRaised, otherwise
    // `self` is resolved to a Palette and `read` is applied to it. Throwing inside guarded makes
    // interception, a bad `self` and a fault from `read` all come back as an empty optional, which
    // each caller maps to 0 or null. The palette class is used for the lookup even when the entry
    // belongs to the interface wrapper.
    template <typename Read> static auto on_palette(const ManagedCall &call, const void *self, Read read) {
        return guarded([&] {
            if (call.intercepted()) {
                throw AlreadyRaised{};
            }
            return read(*instance_of<Palette>(call, self, kColorPaletteClass));
        });
    }
};

// ---- ColorPalette's constructors: from ARGB values or from colours ----

void *new_palette(std::vector<uint32_t> entries) { return handles().add(std::make_shared<Palette>(std::move(entries))); }

// Backs the constructors and factories that take ARGB values. The entry passes its own __func__ as
// `method`, since __func__ in here would name this helper.
void *palette_of_argb(const char *method, const VariantArg *values) {
    ManagedCall call(kPaletteClass, method);
    return or_null(guarded([&]() -> void * {
        std::optional<std::shared_ptr<GenericArray>> array;
        // Two levels of absence: an empty optional means that the argument could not be read,
        // while a present but null pointer means that a null array was given. Only the second
        // needs a new fault. The interception test comes first so that the argument is then left
        // unread.
        if (call.intercepted() || !(array = int32_array_argument(call, values))) {
            throw AlreadyRaised{};
        }
        if (!*array) { // read as the colours' null array is
            throw ManagedFault{"System.NullReferenceException", "Object reference not set to an instance of an object."};
        }
        const std::vector<int32_t> argb = int32_values(**array);
        // Negative values convert modulo 2 to the 32nd, which restores the original ARGB bits.
        return new_palette(std::vector<uint32_t>(argb.begin(), argb.end()));
    }));
}

// The colour counterpart of palette_of_argb. Only the argb value of each colour is carried over,
// so palettes built either way are alike and later reads make colours anew from those bits.
void *palette_of_colours(const char *method, const VariantArg *colours) {
    ManagedCall call(kPaletteClass, method);
    return or_null(guarded([&]() -> void * {
        std::optional<std::vector<Color>> values;
        if (call.intercepted() || !(values = element_values<Color>(call, colours, "Zorvik.Imaging.Color[]"))) {
            throw AlreadyRaised{};
        }
        std::vector<uint32_t> entries;
        for (const Color &colour : *values) {
            entries.push_back(colour.argb);
        }
        return new_palette(std::move(entries));
    }));
}

// The unnamed flag is accepted for the signature only, so each pair of overloads builds the same
// palette with or without it.
void *ctor_000_ColorPalette(const VariantArg *values, int32_t) { return palette_of_argb(__func__, values); }
void *ctor_001_ColorPalette(const VariantArg *values) { return palette_of_argb(__func__, values); }
void *ctor_002_ColorPalette(const VariantArg *colours, int32_t) { return palette_of_colours(__func__, colours); }
void *ctor_003_ColorPalette(const VariantArg *colours) { return palette_of_colours(__func__, colours); }

// ---- ColorPaletteHelper ----

uint32_t grey(uint32_t level) { return 0xFF000000u | level << 16 | level << 8 | level; }

// Spreads `count` levels evenly from 0 to 255. `count` must be at least 2, since count - 1 is the
// divisor. The callers pass 2, 4, 16 or 256, for which 255 divides exactly: 4 gives 0, 85, 170 and
// 255, and 16 gives steps of 17.
std::vector<uint32_t> greys(int32_t count, bool min_is_white) {
    std::vector<uint32_t> entries;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t level = static_cast<uint32_t>(i * 255 / (count - 1));
        // Mirroring the level reverses the ramp, so index 0 becomes white and the last index
        // black.
        entries.push_back(grey(min_is_white ? 255 - level : level));
    }
    return entries;
}

// The order is part of the result: the position is the palette index, and eight_bit puts these
// same entries at 0 to 15.
constexpr uint32_t kFourBitEntries[] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                        0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                        0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

std::vector<uint32_t> four_bit() { return {std::begin(kFourBitEntries), std::end(kFourBitEntries)}; }

// The 4-bit palette, a 6 x 6 x 6 colour cube and 24 greys.
std::vector<uint32_t> eight_bit() {
    // The parts add up to 16 + 216 + 24 = 256 entries, the full range of an 8-bit index. Their
    // order fixes the indices: the cube starts at 16 and the greys at 232.
    std::vector<uint32_t> entries = four_bit();
    for (uint32_t r = 0; r < 6; ++r) {
        for (uint32_t g = 0; g < 6; ++g) {
            for (uint32_t b = 0; b < 6; ++b) {
                // Six levels in steps of 51 reach from 0 to 255. Blue varies fastest, so the index
                // is 16 + 36 * r + 6 * g + b; pure red (5, 0, 0) lands at 196.
                entries.push_back(0xFF000000u | r * 51 << 16 | g * 51 << 8 | b * 51);
            }
        }
    }
    for (uint32_t i = 0; i < 24; ++i) {
        // Runs from 8 to 238 in steps of 10, leaving out black and white, which the cube already
        // has.
        entries.push_back(grey(8 + 10 * i));
    }
    return entries;
}

// Answers through the out parameter, which is reset to a null value before anything can fail, so
// an intercepted or failed call does not leave the caller's old contents there. `make` runs inside
// guarded, which lets a factory refuse its arguments by throwing.
void answer_palette(const char *method, VariantArg *palette, const std::function<std::vector<uint32_t>()> &make) {
    ManagedCall call(kHelperClass, method);
    *palette = VariantArg{0, nullptr};
    if (!call.intercepted()) {
        guarded([&] { palette->value = handles().add(std::make_shared<Palette>(make())); });
    }
}

void call_000_CreateMonochrome(VariantArg *palette) {
    // Black is index 0 and white index 1, the same two entries as CreateGrayscale gives for one
    // bit.
    answer_palette(__func__, palette, [] { return std::vector<uint32_t>{0xFF000000, 0xFFFFFFFF}; });
}
void call_000_Create4Bit(VariantArg *palette) { answer_palette(__func__, palette, four_bit); }
void call_000_Create8Bit(VariantArg *palette) { answer_palette(__func__, palette, eight_bit); }
void call_000_Create4BitGrayscale(int32_t min_is_white, VariantArg *palette) {
    answer_palette(__func__, palette, [=] { return greys(16, min_is_white != 0); });
}
void call_000_Create8BitGrayscale(int32_t min_is_white, VariantArg *palette) {
    answer_palette(__func__, palette, [=] { return greys(256, min_is_white != 0); });
}
void call_000_CreateGrayscale(int32_t bits, VariantArg *palette) {
    answer_palette(__func__, palette, [=] {
        // Besides limiting the depths, this check protects the code below: 0 bits would make greys
        // divide by zero, and a negative or large value would be an invalid shift. It sits in the
        // lambda so that the fault is thrown under guarded.
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8) {
            throw ManagedFault{"System.ArgumentOutOfRangeException",
                               "Specified argument was out of the range of valid values. (Parameter 'bits')"};
        }
        return greys(1 << bits, false);
    });
}

// The entries of a palette argument: a managed palette's own, or a Python
// implementation's, asked through its reverse entries.
std::vector<uint32_t> palette_entries(const ManagedCall &call, const VariantArg *palette) {
    // Kind 2 marks a Python object in `value`. It cannot be resolved as a managed instance and
    // must be asked entry by entry.
    if (palette->kind == 2 && palette->value != nullptr) {
        auto *implementation = static_cast<PyObject *>(palette->value);
        int32_t count = 0;
        ReverseCall<1> entries_count(kEntriesCount);
        // The count is asked for once, before the loop, so an implementation whose size changes
        // meanwhile is still read up to the first answer. A count of zero or less gives no
        // entries.
        entries_count(implementation, &count);
        std::vector<uint32_t> entries;
        for (int32_t i = 0; i < count; ++i) {
            int32_t argb = 0;
            ReverseCall<2> get_argb_32_color(kGetArgb32Color);
            get_argb_32_color(implementation, i, &argb);
            entries.push_back(static_cast<uint32_t>(argb));
        }
        return entries;
    }
    // A Python argument with a null value fails the first test and is refused here, along with
    // kinds above 2; what passes is a non-null managed value of kind 0 or 1.
    if (palette->kind > 1 || palette->value == nullptr) {
        throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'palette')"};
    }
    // Returned by value, so the caller owns a copy that does not depend on the palette staying
    // alive.
    return instance_of<Palette>(call, palette->value, kColorPaletteClass)->entries;
}

// ---- ColorPalette's factories: the constructors' forms, and a copy ----
// (No palette of the stand-in is compact, so the flag changes nothing.)

void *call_000_CreateWithArgbCompact(const VariantArg *values, int32_t) { return palette_of_argb(__func__, values); }
void *call_000_CreateWithArgb(const VariantArg *values) { return palette_of_argb(__func__, values); }
void *call_000_CreateWithColorsCompact(const VariantArg *colours, int32_t) {
    return palette_of_colours(__func__, colours);
}
void *call_000_CreateWithColors(const VariantArg *colours) { return palette_of_colours(__func__, colours); }

// A new palette of the entries of a managed palette or a Python implementation.
void *palette_copy(const char *method, const VariantArg *palette) {
    ManagedCall call(kPaletteClass, method);
    return or_null(guarded([&]() -> void * {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        // Even a managed palette is rebuilt as a new object with a new handle, so the copy does
        // not share its lifetime with the source.
        return new_palette(palette_entries(call, palette));
    }));
}
void *call_000_CopyPalette(const VariantArg *palette, int32_t) { return palette_copy(__func__, palette); }
void *call_001_CopyPalette(const VariantArg *palette) { return palette_copy(__func__, palette); }

// Any alpha below 255 counts, so a half-transparent entry such as 0x80FF0000 is enough. A Python
// palette is read in full before the scan starts, and an empty palette answers false.
int32_t call_000_HasTransparentColors(const VariantArg *palette) {
    ManagedCall call(kHelperClass, __func__);
    return truth(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        for (uint32_t argb : palette_entries(call, palette)) {
            if (argb >> 24 != 0xFF) {
                return true;
            }
        }
        return false;
    }));
}

using OfPalette = PaletteMembers<kPaletteClass>;
using OfInterface = PaletteMembers<kPaletteInterface>;

// The members registered for both the palette class and the interface wrapper. A member added here
// must exist in PaletteMembers, and it then appears under both names. The list ends without a
// comma so that it can be used as one element of the table.
#define ZSTANDIN_PALETTE_ENTRIES(members)                                                                              \
    ZSTANDIN_ENTRY_OF(members, call_000_GetNearestColorIndex),                                                         \
        ZSTANDIN_ENTRY_OF(members, call_001_GetNearestColorIndex), ZSTANDIN_ENTRY_OF(members, call_000_GetArgb32Color), \
        ZSTANDIN_ENTRY_OF(members, call_000_GetColor), ZSTANDIN_ENTRY_OF(members, get_EntriesCount),                   \
        ZSTANDIN_ENTRY_OF(members, get_Argb32Entries), ZSTANDIN_ENTRY_OF(members, get_Entries),                        \
        ZSTANDIN_ENTRY_OF(members, get_IsCompactPalette)

const MethodEntry kMethods[] = {
    ZSTANDIN_PALETTE_ENTRIES(OfPalette),
    ZSTANDIN_PALETTE_ENTRIES(OfInterface),
    ZSTANDIN_INTERFACE_WRAPPER_BUILTINS(kColorPaletteInterface),
    ZSTANDIN_METHOD(kPaletteClass, ctor_000_ColorPalette),
    ZSTANDIN_METHOD(kPaletteClass, ctor_001_ColorPalette),
    ZSTANDIN_METHOD(kPaletteClass, ctor_002_ColorPalette),
    ZSTANDIN_METHOD(kPaletteClass, ctor_003_ColorPalette),
    ZSTANDIN_METHOD(kPaletteClass, call_000_CreateWithArgbCompact),
    ZSTANDIN_METHOD(kPaletteClass, call_000_CreateWithArgb),
    ZSTANDIN_METHOD(kPaletteClass, call_000_CreateWithColorsCompact),
    ZSTANDIN_METHOD(kPaletteClass, call_000_CreateWithColors),
    ZSTANDIN_METHOD(kPaletteClass, call_000_CopyPalette),
    ZSTANDIN_METHOD(kPaletteClass, call_001_CopyPalette),
    ZSTANDIN_ENTRY_OF(OfPalette, call_000_GetNearestArgbIndex),
    ZSTANDIN_METHOD(kHelperClass, call_000_CreateMonochrome),
    ZSTANDIN_METHOD(kHelperClass, call_000_Create4Bit),
    ZSTANDIN_METHOD(kHelperClass, call_000_Create8Bit),
    ZSTANDIN_METHOD(kHelperClass, call_000_Create4BitGrayscale),
    ZSTANDIN_METHOD(kHelperClass, call_000_Create8BitGrayscale),
    ZSTANDIN_METHOD(kHelperClass, call_000_CreateGrayscale),
    ZSTANDIN_METHOD(kHelperClass, call_000_HasTransparentColors),
};

// A namespace-scope object, so its constructor registers the table during static initialisation;
// it has to stay below kMethods, which it reads.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
