// The managed wrapper class of Font: its properties are read only, so its
// constructors store them in the model's fields (name, size, style, unit,
// character set); the style's flags answer bold, italic, underline and
// strikeout.
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

// The wrapper class is spelled once here; kClass takes its name from it, so the handle checks and
// the method table below agree on the same class.
inline constexpr ManagedClass kFontClass = kManaged_8ED31EB6;
constexpr const char *kClass = kFontClass.name;
constexpr int32_t kUnitPoint = 3, kCharacterSetDefault = 1;
constexpr int32_t kBold = 1, kItalic = 2, kUnderline = 4, kStrikeout = 8;

// The constructor helpers fill this by position, so the order of the members is part of their
// contract: a member added or moved changes what every braced list below means. Members left out
// take the defaults, so {name, 12} is a font of style 0, unit 3 and character set 1.
struct FontSpec {
    const PyStringArg *name;
    float size;
    int32_t style = 0;
    int32_t unit = kUnitPoint;
    int32_t character_set = kCharacterSetDefault;
};

void *new_font(const ManagedCall &call, const FontSpec &spec) {
    if (call.intercepted()) {
        return nullptr;
    }
    auto font = std::make_shared<ModelObject>(class_type(kFontClass), false);
    // A null argument or a negative length stores no name at all, while a length of zero stores an
    // empty one.
    if (spec.name != nullptr && spec.name->length >= 0) {
        property_field(*font, "get_Name", true)->text = utf16_of_view(*spec.name);
    }
    // Each value is stored under the name of its getter, the key by which style_has later looks up
    // the style. An entry name changed on one side only would part the two.
    store_number(*property_field(*font, "get_Size", true), spec.size);
    store_number(*property_field(*font, "get_Style", true), spec.style);
    store_number(*property_field(*font, "get_Unit", true), spec.unit);
    store_number(*property_field(*font, "get_CharacterSet", true), spec.character_set);
    return handles().add(font);
}

// A copy of the font with another style.
void *restyled(const ManagedCall &call, const void *prototype, int32_t style) {
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               auto font = std::make_shared<ModelObject>(class_type(kFontClass), false);
               // The copy comes first and the new style second; the other way round, the
               // prototype's style would overwrite the one asked for. The prototype is resolved
               // inside guarded, so a fault from it ends the call with null, and the unfinished
               // font is dropped before it has a handle.
               font->copy_fields(*model_instance(call, required_handle(prototype, "prototype"), kFontClass));
               store_number(*property_field(*font, "get_Style", true), style);
               return handles().add(font);
           })
        .value_or(nullptr);
}

void *with_size(const ManagedCall &call, const PyStringArg *name, float size) { return new_font(call, {name, size}); }
void *with_style(const ManagedCall &call, const PyStringArg *name, float size, int32_t style) {
    return new_font(call, {name, size, style});
}
void *with_unit(const ManagedCall &call, const PyStringArg *name, float size, int32_t unit) {
    // The 0 holds the place of the style. Without it the unit would land in the style member, and
    // a unit of 2 would make the font italic.
    return new_font(call, {name, size, 0, unit});
}
void *with_style_unit(const ManagedCall &call, const PyStringArg *name, float size, int32_t style, int32_t unit) {
    return new_font(call, {name, size, style, unit});
}
void *with_character_set(const ManagedCall &call, const PyStringArg *name, float size, int32_t style, int32_t unit,
                         int32_t character_set) {
    return new_font(call, {name, size, style, unit, character_set});
}

// Each constructor and its static twin.
#define ZSTANDIN_FONT_ENTRIES(X)                                                                      \
    X(ctor_000_Font, &restyled) X(ctor_001_Font, &with_size) X(ctor_002_Font, &with_style)             \
    X(ctor_003_Font, &with_unit) X(ctor_004_Font, &with_character_set) X(ctor_005_Font, &with_style_unit) \
    X(call_000_CreateFromPrototype, &restyled) X(call_000_CreateWithSize, &with_size)                  \
    X(call_000_CreateWithSizeStyle, &with_style) X(call_000_CreateWithSizeUnit, &with_unit)

// The list is expanded twice, here into the entry functions and in kMethods into their table rows,
// so a constructor added to the list is both defined and registered. The numbers do not follow the
// parameter count: ctor_004 takes the character set, ctor_005 stops at the unit.
ZSTANDIN_FONT_ENTRIES(ZSTANDIN_ENTRY_NAME)

void *call_000_DeepClone(void *self) {
    ManagedCall call(kClass, __func__);
    return guarded([&] {
               auto font = std::make_shared<ModelObject>(class_type(kFontClass), false);
               // Every field is copied, the style included, and the clone goes out under a handle
               // of its own, so later changes to the fields of one font do not reach the other.
               font->copy_fields(*model_instance(call, self, kFontClass));
               return handles().add(font);
           })
        .value_or(nullptr);
}

// A flag is a single bit of the stored style. Style 5 is bold and underline: 5 & 4 is 4, so
// underline answers true, and 5 & 2 is 0, so italic answers false.
int32_t style_has(const char *entry, void *self, int32_t flag) {
    ManagedCall call(kClass, entry);
    return truth(guarded([&] {
        return (number_of<int32_t>(property_field(*model_instance(call, self, kFontClass), "get_Style", false)) &
                flag) != 0;
    }));
}
// The getters pass their own __func__, so the call is recorded under the getter's name and not
// under style_has.
int32_t get_Bold(void *self) { return style_has(__func__, self, kBold); }
int32_t get_Italic(void *self) { return style_has(__func__, self, kItalic); }
int32_t get_Underline(void *self) { return style_has(__func__, self, kUnderline); }
int32_t get_Strikeout(void *self) { return style_has(__func__, self, kStrikeout); }

const MethodEntry kMethods[] = {
    ZSTANDIN_FONT_ENTRIES(ZSTANDIN_NAMED_ENTRY)
    ZSTANDIN_METHOD(kClass, call_000_DeepClone),
    ZSTANDIN_METHOD(kClass, get_Bold),
    ZSTANDIN_METHOD(kClass, get_Italic),
    ZSTANDIN_METHOD(kClass, get_Underline),
    ZSTANDIN_METHOD(kClass, get_Strikeout),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
