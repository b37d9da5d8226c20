// The managed wrapper class of Point.
#include "standin/runtime/value_members.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kValueClass<Point>.wrapper_class;

using Position = PositionMembers<Point>;
using Moves = PointMoves<Point>;
using Rounding = RoundingMembers<Point, PointF>;
using Conversions = ValueConversions<Point, PointF, Size>;

void *ctor_000_Point(int32_t x, int32_t y) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, Point{x, y});
}

void *ctor_001_Point(const VariantArg *size) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(with_arguments<Size>(call, point_of<int32_t>, size));
}

void *ctor_002_Point(int32_t dw) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, point_of_dword(dw));
}

void *ctor_003_Point() {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, Point{});
}

void call_000_Offset(void *self, const VariantArg *point) {
    ManagedCall call(kClass, __func__);
    change_self<Point, Point>(
        call, self, [](Point &p, const Point &by) { p = moved(p, by.x, by.y, true); }, point);
}

void call_001_Offset(void *self, int32_t dx, int32_t dy) {
    ManagedCall call(kClass, __func__);
    change_self<Point>(call, self, [=](Point &p) { p = moved(p, dx, dy, true); });
}

void *call_000_CreateFromSize(const VariantArg *size) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(with_arguments<Size>(call, point_of<int32_t>, size));
}

void *call_000_CreateFromDWord(int32_t dw) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, point_of_dword(dw));
}

void call_000_FromLong(int64_t packed, int32_t *x, int32_t *y) {
    ManagedCall call(kClass, __func__);
    if (!call.intercepted()) {
        Point p = point_of_long(packed);
        *x = p.x;
        *y = p.y;
    }
}

int64_t call_000_ToLong(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_self<Point>(call, self, [](const Point &p) { return long_of(p); }));
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Point),
    ZSTANDIN_METHOD(kClass, ctor_001_Point),
    ZSTANDIN_METHOD(kClass, ctor_002_Point),
    ZSTANDIN_METHOD(kClass, ctor_003_Point),
    ZSTANDIN_METHOD(kClass, call_000_Offset),
    ZSTANDIN_METHOD(kClass, call_001_Offset),
    ZSTANDIN_METHOD(kClass, call_000_CreateFromSize),
    ZSTANDIN_METHOD(kClass, call_000_CreateFromDWord),
    ZSTANDIN_METHOD(kClass, call_000_FromLong),
    ZSTANDIN_ENTRY_OF(Moves, call_000_Add),
    ZSTANDIN_ENTRY_OF(Moves, call_000_Subtract),
    ZSTANDIN_ROUNDING_ENTRIES(Rounding),
    ZSTANDIN_METHOD(kClass, call_000_ToLong),
    ZSTANDIN_POSITION_ENTRIES(Position),
    ZSTANDIN_VALUE_TYPE_ENTRIES(Point),
    ZSTANDIN_ENTRY_OF(Conversions, btp_CastFrom),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
