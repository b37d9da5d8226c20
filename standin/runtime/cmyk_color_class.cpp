// The managed wrapper class of CmykColor: CMYK values from ARGB values and
// colours and back, one value at a time (the array forms answer as defaults).
#include "standin/runtime/colour_entries.h"
#include "standin/runtime/value_members.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kValueClass<CmykColor>.wrapper_class;

// The colour of a CMYK argument, after reading the profiles of the profile
// forms.
void *colour_of_argument(const char *method, const VariantArg *cmyk_pixel, const VariantArg *cmyk_icc_stream = nullptr,
                         const VariantArg *rgb_icc_stream = nullptr) {
    ManagedCall call(kClass, method);
    // The colour is computed from the CMYK value alone: the lambda never sees the profiles, so
    // they cannot change the result. Forms without profiles leave both streams null.
    return converted_argument<CmykColor, Color>(
        call, cmyk_pixel, [](const CmykColor &cmyk) { return colour_from_argb(argb_of(cmyk)); }, cmyk_icc_stream,
        "cmykIccStream", rgb_icc_stream, "rgbIccStream");
}

void *ctor_000_CmykColor() {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, CmykColor{});
}

// The components are taken as given, with no clamping here.
void *call_000_FromParams(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, CmykColor{cyan, magenta, yellow, black});
}

// The pixel arrives signed, and the cast recovers its bit pattern: opaque red, 0xFFFF0000, comes
// in as -65536 and becomes 4294901760.
void *cmyk_of_argb(const char *method, int32_t argb_pixel) {
    ManagedCall call(kClass, method);
    return new_value_handle(call, cmyk_of(static_cast<uint32_t>(argb_pixel)));
}

// Each entry passes its own __func__, so that the call goes under the entry's name and not the
// shared helper's.
void *call_001_ToCmyk(int32_t argb_pixel) { return cmyk_of_argb(__func__, argb_pixel); }
void *call_000_ToCmykColor(int32_t argb_pixel) { return cmyk_of_argb(__func__, argb_pixel); }
void *call_001_ToColor(const VariantArg *cmyk_pixel) { return colour_of_argument(__func__, cmyk_pixel); }
void *call_001_ToColorIcc(const VariantArg *cmyk_pixel) { return colour_of_argument(__func__, cmyk_pixel); }
void *call_003_ToColorIcc(const VariantArg *cmyk_pixel, const VariantArg *cmyk, const VariantArg *rgb) {
    return colour_of_argument(__func__, cmyk_pixel, cmyk, rgb);
}
void *call_000_ToColorWithDefIcc(const VariantArg *cmyk_pixel) { return colour_of_argument(__func__, cmyk_pixel); }
void *call_000_ToColorWithIcc(const VariantArg *cmyk_pixel, const VariantArg *cmyk, const VariantArg *rgb) {
    return colour_of_argument(__func__, cmyk_pixel, cmyk, rgb);
}

int64_t call_000_ToValue(void *self) {
    ManagedCall call(kClass, __func__);
    // The braces allow only a conversion that keeps every value, so the packed colour cannot be
    // cut short. If self gives no colour, or_default supplies the result.
    return or_default(on_self<CmykColor>(call, self, [](const CmykColor &v) { return int64_t{packed_cmyk(v)}; }));
}

// The member pointer is a template argument, so the four getters share one body and differ only in
// the field read. The cast to unsigned wraps negatives: a component of -1 reads as 4294967295.
template <int32_t CmykColor::*Component> uint32_t component(const char *method, void *self) {
    ManagedCall call(kClass, method);
    return or_default(
        on_self<CmykColor>(call, self, [](const CmykColor &v) { return static_cast<uint32_t>(v.*Component); }));
}

uint32_t get_C(void *self) { return component<&CmykColor::c>(__func__, self); }
uint32_t get_M(void *self) { return component<&CmykColor::m>(__func__, self); }
uint32_t get_Y(void *self) { return component<&CmykColor::y>(__func__, self); }
uint32_t get_K(void *self) { return component<&CmykColor::k>(__func__, self); }

// The functions' names serve as the entry names, so renaming a function here changes the entry it
// answers.
const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_CmykColor),
    ZSTANDIN_METHOD(kClass, call_000_FromParams),
    ZSTANDIN_METHOD(kClass, call_001_ToCmyk),
    ZSTANDIN_METHOD(kClass, call_000_ToCmykColor),
    ZSTANDIN_METHOD(kClass, call_001_ToColor),
    ZSTANDIN_METHOD(kClass, call_001_ToColorIcc),
    ZSTANDIN_METHOD(kClass, call_003_ToColorIcc),
    ZSTANDIN_METHOD(kClass, call_000_ToColorWithDefIcc),
    ZSTANDIN_METHOD(kClass, call_000_ToColorWithIcc),
    ZSTANDIN_METHOD(kClass, call_000_ToValue),
    ZSTANDIN_METHOD(kClass, get_C),
    ZSTANDIN_METHOD(kClass, get_M),
    ZSTANDIN_METHOD(kClass, get_Y),
    ZSTANDIN_METHOD(kClass, get_K),
    ZSTANDIN_VALUE_TYPE_ENTRIES(CmykColor),
};

// Runs during static initialisation and must stay below the table it registers.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
