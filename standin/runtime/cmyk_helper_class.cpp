// The managed wrapper class of CmykColorHelper: CMYK values packed into an
// Int32 (C in the high byte, then M, Y and K) from ARGB values and colours and
// back, one value at a time (the array and byte forms answer as defaults).
#include "standin/runtime/colour_entries.h"

namespace zstandin {

namespace {

constexpr const char *kClass = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_CmykColo_FA0BC785";

// The entry hands in its own __func__ as method, so the call is made under the entry's name and
// not under this helper's. The forms without profiles leave both streams null.
int32_t packed_of_argb(const char *method, int32_t argb, const VariantArg *rgb_icc_stream = nullptr,
                       const VariantArg *cmyk_icc_stream = nullptr) {
    ManagedCall call(kClass, method);
    // An intercepted call answers 0 before either profile is read.
    if (call.intercepted()) {
        return 0;
    }
    return or_default(guarded([&] {
        // The streams are read ahead of the arithmetic, so a fault from reading them leaves no
        // result. The CMYK value itself comes from argb alone: 0xFFFF0000 has k = 0, c = 0 and m =
        // y = 255, and packs to 0x00FFFF00.
        read_profiles(call, rgb_icc_stream, "rgbIccStream", cmyk_icc_stream, "cmykIccStream");
        return packed_cmyk(cmyk_of(static_cast<uint32_t>(argb)));
    }));
}

int32_t packed_of_colour(const char *method, const VariantArg *pixel) {
    ManagedCall call(kClass, method);
    // An intercepted call and an argument that gives no colour both end as an empty optional, so
    // one test below answers 0 for both.
    std::optional<Color> colour = call.intercepted() ? std::nullopt : argument_value<Color>(call, pixel);
    return colour ? packed_cmyk(cmyk_of(colour->argb)) : 0;
}

// The CMYK stream comes first here, the reverse of packed_of_argb, following the argument order of
// call_003_ToArgbIcc. Packed 0x00FFFF00 unpacks to c = 0, m = y = 255, k = 0 and becomes the
// opaque 0xFFFF0000.
void *colour_of_packed(const char *method, int32_t cmyk, const VariantArg *cmyk_icc_stream = nullptr,
                       const VariantArg *rgb_icc_stream = nullptr) {
    ManagedCall call(kClass, method);
    return made_value<Color>(call, [&] {
        read_profiles(call, cmyk_icc_stream, "cmykIccStream", rgb_icc_stream, "rgbIccStream");
        return colour_from_argb(argb_of(unpacked_cmyk(cmyk)));
    });
}

// The member pointer is a template argument, so the four getters share one body. Each result lies
// in 0 to 255, because unpacked_cmyk cuts the Int32 into bytes.
template <int32_t CmykColor::*Component> int32_t packed_component(const char *method, int32_t cmyk) {
    ManagedCall call(kClass, method);
    return call.intercepted() ? 0 : unpacked_cmyk(cmyk).*Component;
}

int32_t call_001_ToCmyk(int32_t argb) { return packed_of_argb(__func__, argb); }
int32_t call_002_ToCmyk(const VariantArg *pixel) { return packed_of_colour(__func__, pixel); }
int32_t call_000_ToCmykColor(const VariantArg *pixel) { return packed_of_colour(__func__, pixel); }
int32_t call_005_ToCmykIcc(int32_t argb) { return packed_of_argb(__func__, argb); }
int32_t call_007_ToCmykIcc(int32_t argb, const VariantArg *rgb, const VariantArg *cmyk) {
    return packed_of_argb(__func__, argb, rgb, cmyk);
}
void *call_001_ToArgb(int32_t cmyk) { return colour_of_packed(__func__, cmyk); }
void *call_000_ToArgbColor(int32_t cmyk) { return colour_of_packed(__func__, cmyk); }
void *call_002_ToArgbIcc(int32_t cmyk) { return colour_of_packed(__func__, cmyk); }
void *call_003_ToArgbIcc(int32_t cmyk, const VariantArg *cmyk_stream, const VariantArg *rgb_stream) {
    return colour_of_packed(__func__, cmyk, cmyk_stream, rgb_stream);
}
int32_t call_000_GetC(int32_t cmyk) { return packed_component<&CmykColor::c>(__func__, cmyk); }
int32_t call_000_GetM(int32_t cmyk) { return packed_component<&CmykColor::m>(__func__, cmyk); }
int32_t call_000_GetY(int32_t cmyk) { return packed_component<&CmykColor::y>(__func__, cmyk); }
int32_t call_000_GetK(int32_t cmyk) { return packed_component<&CmykColor::k>(__func__, cmyk); }

int32_t call_000_FromComponents(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black) {
    ManagedCall call(kClass, __func__);
    // The components are not range-checked: packed_cmyk keeps the low eight bits of each, so 256
    // packs as 0.
    return call.intercepted() ? 0 : packed_cmyk(CmykColor{cyan, magenta, yellow, black});
}

// kRegistrar is built from this table, so a new entry function must be listed here too.
const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_001_ToCmyk),
    ZSTANDIN_METHOD(kClass, call_002_ToCmyk),
    ZSTANDIN_METHOD(kClass, call_000_ToCmykColor),
    ZSTANDIN_METHOD(kClass, call_005_ToCmykIcc),
    ZSTANDIN_METHOD(kClass, call_007_ToCmykIcc),
    ZSTANDIN_METHOD(kClass, call_001_ToArgb),
    ZSTANDIN_METHOD(kClass, call_000_ToArgbColor),
    ZSTANDIN_METHOD(kClass, call_002_ToArgbIcc),
    ZSTANDIN_METHOD(kClass, call_003_ToArgbIcc),
    ZSTANDIN_METHOD(kClass, call_000_GetC),
    ZSTANDIN_METHOD(kClass, call_000_GetM),
    ZSTANDIN_METHOD(kClass, call_000_GetY),
    ZSTANDIN_METHOD(kClass, call_000_GetK),
    ZSTANDIN_METHOD(kClass, call_000_FromComponents),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
