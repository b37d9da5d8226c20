// The managed wrapper class of Size.
#include "standin/runtime/value_members.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kValueClass<Size>.wrapper_class;

using Extent = ExtentMembers<Size>;
using Rounding = RoundingMembers<Size, SizeF>;
using Arithmetic = SizeArithmetic<Size>;
using Conversions = ValueConversions<Size, SizeF, Point>;

void *ctor_000_Size(const VariantArg *point) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(with_arguments<Point>(call, size_of<int32_t>, point));
}

void *ctor_001_Size(int32_t width, int32_t height) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, Size{width, height});
}

void *ctor_002_Size() {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, Size{});
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Size),
    ZSTANDIN_METHOD(kClass, ctor_001_Size),
    ZSTANDIN_METHOD(kClass, ctor_002_Size),
    ZSTANDIN_ENTRY_OF(Arithmetic, call_000_Add),
    ZSTANDIN_ENTRY_OF(Arithmetic, call_000_Subtract),
    ZSTANDIN_ROUNDING_ENTRIES(Rounding),
    ZSTANDIN_EXTENT_ENTRIES(Extent),
    ZSTANDIN_VALUE_TYPE_ENTRIES(Size),
    ZSTANDIN_ENTRY_OF(Conversions, btp_CastFrom),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
