// The managed wrapper classes of Rectangle and RectangleF.
#include "standin/runtime/rectangle_members.h"

namespace zstandin {

namespace {

// The constructors of the rectangle class `name` over coordinates of type N:
// from the four numbers, from a location and a size, and the empty one.
#define ZSTANDIN_RECTANGLE_CONSTRUCTORS(name, N)                                                                       \
    void *ctor_000_##name(N x, N y, N width, N height) {                                                               \
        ManagedCall call(kValueClass<RectOf<N>>.wrapper_class, __func__);                                              \
        return new_value_handle(call, RectOf<N>{x, y, width, height});                                                 \
    }                                                                                                                  \
    void *ctor_001_##name(const VariantArg *location, const VariantArg *size) {                                        \
        ManagedCall call(kValueClass<RectOf<N>>.wrapper_class, __func__);                                              \
        return new_value_handle(with_arguments<PointOf<N>, SizeOf<N>>(call, rectangle_at<N>, location, size));         \
    }                                                                                                                  \
    void *ctor_002_##name() {                                                                                          \
        ManagedCall call(kValueClass<RectOf<N>>.wrapper_class, __func__);                                              \
        return new_value_handle(call, RectOf<N>{});                                                                    \
    }

// The class name is pasted into the function names, so the two expansions do not clash, and
// __func__ hands ManagedCall the name of the very constructor called, such as ctor_000_Rectangle.
// The functions have to stand before kMethods, which refers to them.
ZSTANDIN_RECTANGLE_CONSTRUCTORS(Rectangle, int32_t)
ZSTANDIN_RECTANGLE_CONSTRUCTORS(RectangleF, float)

// Every entry of the class but its own tests of points and rectangles.
#define ZSTANDIN_RECTANGLE_CLASS(name, N)                                                                              \
    ZSTANDIN_METHOD(kValueClass<RectOf<N>>.wrapper_class, ctor_000_##name),                                            \
        ZSTANDIN_METHOD(kValueClass<RectOf<N>>.wrapper_class, ctor_001_##name),                                        \
        ZSTANDIN_METHOD(kValueClass<RectOf<N>>.wrapper_class, ctor_002_##name),                                        \
        ZSTANDIN_RECTANGLE_ENTRIES(RectangleMembers<N>), ZSTANDIN_POSITION_ENTRIES(PositionMembers<RectOf<N>>),        \
        ZSTANDIN_EXTENT_ENTRIES(ExtentMembers<RectOf<N>>), ZSTANDIN_VALUE_TYPE_ENTRIES(RectOf<N>)

using Members = RectangleMembers<int32_t>;
using MembersF = RectangleMembers<float>;
using Rounding = RoundingMembers<Rectangle, RectangleF>;

// ZSTANDIN_RECTANGLE_CLASS lists what both classes have; the rest is added by hand. Rectangle gets
// ContainsPoint, ContainsRect and the rounding entries, RectangleF gets ContainsPointF and
// ContainsRectF. RectangleMembers defines all four of these tests for either coordinate type, so
// this table is what decides which class offers which. A method added to the template gets no
// entry until it is listed here or in ZSTANDIN_RECTANGLE_ENTRIES.
const MethodEntry kMethods[] = {
    ZSTANDIN_RECTANGLE_CLASS(Rectangle, int32_t),        ZSTANDIN_ENTRY_OF(Members, call_000_ContainsPoint),
    ZSTANDIN_ENTRY_OF(Members, call_000_ContainsRect),   ZSTANDIN_ROUNDING_ENTRIES(Rounding),
    ZSTANDIN_RECTANGLE_CLASS(RectangleF, float),         ZSTANDIN_ENTRY_OF(MembersF, call_000_ContainsPointF),
    ZSTANDIN_ENTRY_OF(MembersF, call_000_ContainsRectF),
};

// Registration happens as a side effect of constructing this object during static initialisation,
// so nothing needs to call it by name. It has to be defined after kMethods: objects of one source
// file are initialised in the order of their definitions.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
