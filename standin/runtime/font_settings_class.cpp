// The managed wrapper class of the static class FontSettings: its two
// settable statics are kept (in fields of one object of the runtime's own)
// until Reset.
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/python_sequence_text.h"

namespace zstandin {

namespace {

constexpr const char *kClass = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_FontSett_5B6EED4D";

// The object is made on the first call and not at program start, so its run-time type is looked up
// only once a setting is used. The static is a reference, so nothing is destroyed at exit.
ModelObject &settings() {
    static ModelObject &kept = never_destroyed<ModelObject>(runtime_type_named("Zorvik.Imaging.FontSettings"), false);
    return kept;
}

// Getters come with a get_ name and setters with a set_ name, and property_field has to lead both
// to the one field of the property.
ModelField &setting(const char *entry) { return *property_field(settings(), entry, true); }

int32_t getsa_GetSystemAlternativeFont() {
    ManagedCall call(kClass, __func__);
    // An intercepted call answers 0 before the field is looked up.
    return call.intercepted() ? 0 : number_of<int32_t>(&setting("get_GetSystemAlternativeFont"));
}
void setsa_GetSystemAlternativeFont(int32_t value) {
    ManagedCall call(kClass, __func__);
    if (!call.intercepted()) {
        store_number(setting("set_GetSystemAlternativeFont"), value);
    }
}
PyObject *getsa_DefaultFontName() {
    ManagedCall call(kClass, __func__);
    return call.intercepted() ? nullptr : text_of(&setting("get_DefaultFontName"));
}
void setsa_DefaultFontName(const PyStringArg *name) {
    ManagedCall call(kClass, __func__);
    if (!call.intercepted()) {
        ModelField &field = setting("set_DefaultFontName");
        // A null name or a negative length clears a name set earlier, whereas a length of zero
        // keeps an empty text.
        field.text = name != nullptr && name->length >= 0 ? std::optional(utf16_of_view(*name)) : std::nullopt;
    }
}
void call_000_Reset() {
    ManagedCall call(kClass, __func__);
    if (!call.intercepted()) {
        // This empties the field map and keeps the object. The next use of setting asks for its
        // field anew, so a ModelField reference must not be held across a reset.
        settings().fields.clear();
    }
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, getsa_GetSystemAlternativeFont), ZSTANDIN_METHOD(kClass, setsa_GetSystemAlternativeFont),
    ZSTANDIN_METHOD(kClass, getsa_DefaultFontName),          ZSTANDIN_METHOD(kClass, setsa_DefaultFontName),
    ZSTANDIN_METHOD(kClass, call_000_Reset),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
