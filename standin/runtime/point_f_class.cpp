// The managed wrapper class of PointF.
#include "standin/runtime/value_members.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kValueClass<PointF>.wrapper_class;

using Position = PositionMembers<PointF>;
using Moves = PointMoves<PointF>;

void *ctor_000_PointF(float x, float y) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, PointF{x, y});
}

void *ctor_001_PointF() {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, PointF{});
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_PointF),    ZSTANDIN_METHOD(kClass, ctor_001_PointF),
    ZSTANDIN_ENTRY_OF(Moves, call_000_Add),      ZSTANDIN_ENTRY_OF(Moves, call_001_Add),
    ZSTANDIN_ENTRY_OF(Moves, call_000_Subtract), ZSTANDIN_ENTRY_OF(Moves, call_001_Subtract),
    ZSTANDIN_ENTRY_OF(Moves, call_000_AddSize),  ZSTANDIN_ENTRY_OF(Moves, call_000_SubtractSize),
    ZSTANDIN_ENTRY_OF(Moves, call_000_AddSizeF), ZSTANDIN_ENTRY_OF(Moves, call_000_SubtractSizeF),
    ZSTANDIN_POSITION_ENTRIES(Position),         ZSTANDIN_VALUE_TYPE_ENTRIES(PointF),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
