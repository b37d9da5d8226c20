// The EMF+ image-effect identifiers, where a test must see meaning: each
// static member hands out a fixed identifier text of its own, a new str at
// every read, and Contain is true for the tint effect's text alone (None and
// any other text false), so that a test sees which text crossed.

#include <cstdint>

#include "standin/runtime/default_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kManaged_122CCE4A.name;

// Eleven distinct texts in the form of a GUID, the last one the tint's.
constexpr const char16_t *kTintText = u"effec700-0000-4000-8000-00000000000b";

PyObject *identifier(const char *method, const char16_t *text) {
    ManagedCall call(kClass, method);
    if (call.intercepted() || null_python_results()) {
        return nullptr;
    }
    ModelField field;
    field.text = text;
    return text_of(&field);
}

#define ZSTANDIN_IDENTIFIER(method, text)                                                                              \
    PyObject *method() { return identifier(__func__, text); }

ZSTANDIN_IDENTIFIER(getsa_BlurEffectGuid, u"effec700-0000-4000-8000-000000000001")
ZSTANDIN_IDENTIFIER(getsa_BrightnessContrastEffectGuid, u"effec700-0000-4000-8000-000000000002")
ZSTANDIN_IDENTIFIER(getsa_ColorBalanceEffectGuid, u"effec700-0000-4000-8000-000000000003")
ZSTANDIN_IDENTIFIER(getsa_ColorCurveEffectGuid, u"effec700-0000-4000-8000-000000000004")
ZSTANDIN_IDENTIFIER(getsa_ColorLookupTableEffectGuid, u"effec700-0000-4000-8000-000000000005")
ZSTANDIN_IDENTIFIER(getsa_ColorMatrixEffectGuid, u"effec700-0000-4000-8000-000000000006")
ZSTANDIN_IDENTIFIER(getsa_HueSaturationLightnessEffectGuid, u"effec700-0000-4000-8000-000000000007")
ZSTANDIN_IDENTIFIER(getsa_LevelsEffectGuid, u"effec700-0000-4000-8000-000000000008")
ZSTANDIN_IDENTIFIER(getsa_RedEyeCorrectionEffectGuid, u"effec700-0000-4000-8000-000000000009")
ZSTANDIN_IDENTIFIER(getsa_SharpenEffectGuid, u"effec700-0000-4000-8000-00000000000a")
ZSTANDIN_IDENTIFIER(getsa_TintEffectGuid, kTintText)

#undef ZSTANDIN_IDENTIFIER

int32_t call_000_Contain(const PyStringArg *object_guid) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted() || object_guid == nullptr || object_guid->length < 0) {
        return 0;
    }
    return utf16_of_view(*object_guid) == kTintText ? 1 : 0;
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_000_Contain),
    ZSTANDIN_METHOD(kClass, getsa_BlurEffectGuid),
    ZSTANDIN_METHOD(kClass, getsa_BrightnessContrastEffectGuid),
    ZSTANDIN_METHOD(kClass, getsa_ColorBalanceEffectGuid),
    ZSTANDIN_METHOD(kClass, getsa_ColorCurveEffectGuid),
    ZSTANDIN_METHOD(kClass, getsa_ColorLookupTableEffectGuid),
    ZSTANDIN_METHOD(kClass, getsa_ColorMatrixEffectGuid),
    ZSTANDIN_METHOD(kClass, getsa_HueSaturationLightnessEffectGuid),
    ZSTANDIN_METHOD(kClass, getsa_LevelsEffectGuid),
    ZSTANDIN_METHOD(kClass, getsa_RedEyeCorrectionEffectGuid),
    ZSTANDIN_METHOD(kClass, getsa_SharpenEffectGuid),
    ZSTANDIN_METHOD(kClass, getsa_TintEffectGuid),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
