// The managed wrapper class of SizeF.
#include "standin/runtime/value_members.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kValueClass<SizeF>.wrapper_class;

using Extent = ExtentMembers<SizeF>;
using Arithmetic = SizeArithmetic<SizeF>;
using Conversions = ValueConversions<SizeF, PointF>;

SizeF copy_of(const SizeF &size) { return size; }

void *ctor_000_SizeF(const VariantArg *size) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(with_arguments<SizeF>(call, copy_of, size));
}

void *ctor_001_SizeF(const VariantArg *point) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(with_arguments<PointF>(call, size_of<float>, point));
}

void *ctor_002_SizeF(float width, float height) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, SizeF{width, height});
}

void *ctor_003_SizeF() {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, SizeF{});
}

void *call_000_CreateFromSizeF(const VariantArg *size) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(with_arguments<SizeF>(call, copy_of, size));
}

void *call_000_CreateFromPointF(const VariantArg *point) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(with_arguments<PointF>(call, size_of<float>, point));
}

void *call_000_ToPointF(void *self) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(on_self<SizeF>(call, self, point_of<float>));
}

// Toward zero, as the managed ToSize does.
void *call_000_ToSize(void *self) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(
        on_self<SizeF>(call, self, [](const SizeF &s) { return mapped<int32_t>(s, truncate_to_int32); }));
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_SizeF),
    ZSTANDIN_METHOD(kClass, ctor_001_SizeF),
    ZSTANDIN_METHOD(kClass, ctor_002_SizeF),
    ZSTANDIN_METHOD(kClass, ctor_003_SizeF),
    ZSTANDIN_METHOD(kClass, call_000_CreateFromSizeF),
    ZSTANDIN_METHOD(kClass, call_000_CreateFromPointF),
    ZSTANDIN_ENTRY_OF(Arithmetic, call_000_Add),
    ZSTANDIN_ENTRY_OF(Arithmetic, call_000_Subtract),
    ZSTANDIN_METHOD(kClass, call_000_ToPointF),
    ZSTANDIN_METHOD(kClass, call_000_ToSize),
    ZSTANDIN_EXTENT_ENTRIES(Extent),
    ZSTANDIN_VALUE_TYPE_ENTRIES(SizeF),
    ZSTANDIN_ENTRY_OF(Conversions, btp_CastFrom),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
