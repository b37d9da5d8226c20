// The entries Rectangle and RectangleF share, over the coordinate type: the
// Int32 rectangle's points and sizes are Point and Size, the Single one's
// PointF and SizeF.  Each class registers the ones it has.
#ifndef ZORVIK_STANDIN_RUNTIME_RECTANGLE_MEMBERS_H
#define ZORVIK_STANDIN_RUNTIME_RECTANGLE_MEMBERS_H

#include "standin/runtime/value_members.h"

namespace zstandin {

// Holds no state: the functions are static and work on the rectangle behind `self` or on their
// arguments. An entry opens a ManagedCall under its own name, then takes one of three ways:
// change_self runs a function on a rectangle it may modify, on_self one that only reads it, and
// with_arguments one that needs no self. Rectangles, points and sizes go back through
// new_value_handle, yes or no answers through `truth` as an int32_t. The number in a name tells
// overloads apart.
template <typename N> struct RectangleMembers {
    using V = RectOf<N>;
    using P = PointOf<N>;
    using S = SizeOf<N>;
    static constexpr const char *kClass = kValueClass<V>.wrapper_class;

    // Inflate and Intersect in their static forms give a new rectangle, in
    // their instance forms change this one.
    static void *call_000_Inflate(const VariantArg *rect, N x, N y) { return inflated_copy(__func__, rect, x, y); }
    // Same work as the static Inflate. __func__ is passed along from here because inside the
    // helper it would name the helper.
    static void *call_000_InflateRect(const VariantArg *rect, N x, N y) { return inflated_copy(__func__, rect, x, y); }
    static void call_001_Inflate(void *self, N x, N y) {
        ManagedCall call(kClass, __func__);
        // The numbers are captured by value; the rectangle comes in by reference, so inflating it
        // changes the one behind `self`.
        change_self<V>(call, self, [=](V &r) { inflate(r, x, y); });
    }
    static void call_002_Inflate(void *self, const VariantArg *size) {
        ManagedCall call(kClass, __func__);
        // The size stands for the two amounts: its width is used as x and its height as y.
        change_self<V, S>(
            call, self, [](V &r, const S &s) { inflate(r, s.width, s.height); }, size);
    }
    static void *call_000_Intersect(const VariantArg *a, const VariantArg *b) {
        return paired(__func__, a, b, intersection<N>);
    }
    static void *call_000_IntersectRects(const VariantArg *a, const VariantArg *b) {
        return paired(__func__, a, b, intersection<N>);
    }
    static void *call_000_Union(const VariantArg *a, const VariantArg *b) {
        return paired(__func__, a, b, union_of<N>);
    }
    static void call_001_Intersect(void *self, const VariantArg *rect) {
        ManagedCall call(kClass, __func__);
        // `intersection` returns a new rectangle, so r can be both an operand and the target.
        change_self<V, V>(
            call, self, [](V &r, const V &other) { r = intersection(other, r); }, rect);
    }

    static int32_t call_000_Contains(void *self, N x, N y) {
        ManagedCall call(kClass, __func__);
        return truth(on_self<V>(call, self, [=](const V &r) { return contains(r, x, y); }));
    }
    static int32_t call_001_Contains(void *self, const VariantArg *point) { return holds_point(__func__, self, point); }
    static int32_t call_000_ContainsPoint(void *self, const VariantArg *point) {
        return holds_point(__func__, self, point);
    }
    // The point is read as PointOf<N>, whatever the name says; the class tables register this one
    // for RectangleF and ContainsPoint for Rectangle.
    static int32_t call_000_ContainsPointF(void *self, const VariantArg *point) {
        return holds_point(__func__, self, point);
    }
    // This rectangle is the outer one, the argument the inner one; swapping them would ask the
    // opposite question.
    static int32_t call_002_Contains(void *self, const VariantArg *rect) { return tested(__func__, self, rect, holds); }
    static int32_t call_000_ContainsRect(void *self, const VariantArg *rect) {
        return tested(__func__, self, rect, holds);
    }
    static int32_t call_000_ContainsRectF(void *self, const VariantArg *rect) {
        return tested(__func__, self, rect, holds);
    }
    static int32_t call_000_IntersectsWith(void *self, const VariantArg *rect) {
        return tested(__func__, self, rect, intersects<N>);
    }

    static void call_000_Offset(void *self, const VariantArg *pos) {
        ManagedCall call(kClass, __func__);
        change_self<V, P>(
            call, self, [](V &r, const P &p) { offset(r, p.x, p.y); }, pos);
    }
    static void call_001_Offset(void *self, N x, N y) {
        ManagedCall call(kClass, __func__);
        change_self<V>(call, self, [=](V &r) { offset(r, x, y); });
    }
    static void call_000_Normalize(void *self) {
        ManagedCall call(kClass, __func__);
        // normalize<N> already has the shape change_self calls, a function on a V reference, so it
        // needs no lambda.
        change_self<V>(call, self, normalize<N>);
    }

    static void *call_000_FromPoints(const VariantArg *point1, const VariantArg *point2) {
        ManagedCall call(kClass, __func__);
        return new_value_handle(with_arguments<P, P>(call, spanning<N>, point1, point2));
    }
    static void *call_000_FromLeftTopRightBottom(N left, N top, N right, N bottom) {
        ManagedCall call(kClass, __func__);
        // The edges are plain numbers, with no VariantArg to read, so the finished rectangle goes
        // straight to new_value_handle together with the call.
        return new_value_handle(call, from_edges(left, top, right, bottom));
    }

    static void *get_Location(void *self) {
        ManagedCall call(kClass, __func__);
        // The point is a new value made from x and y, so changing it later does not move the
        // rectangle; set_Location does that.
        return new_value_handle(on_self<V>(call, self, [](const V &r) { return P{r.x, r.y}; }));
    }
    static void set_Location(void *self, const VariantArg *value) {
        ManagedCall call(kClass, __func__);
        change_self<V, P>(
            call, self,
            [](V &r, const P &p) {
                // Only the corner changes: (1, 2) sized 10 x 20 with the location (5, 6) becomes
                // (5, 6) sized 10 x 20.
                r = rectangle_at(p, S{r.width, r.height});
            },
            value);
    }
    static void *get_Size(void *self) {
        ManagedCall call(kClass, __func__);
        return new_value_handle(on_self<V>(call, self, [](const V &r) { return S{r.width, r.height}; }));
    }
    static void set_Size(void *self, const VariantArg *value) {
        ManagedCall call(kClass, __func__);
        change_self<V, S>(
            call, self,
            [](V &r, const S &s) {
                // The counterpart of set_Location: the corner stays and both extents are replaced.
                r = rectangle_at(P{r.x, r.y}, s);
            },
            value);
    }

    // Gives the get_ and set_ pairs that ZSTANDIN_RECTANGLE_ENTRIES lists. Left and Top are read
    // from the fields x and y, while Right and Bottom are not stored and have to be computed by
    // right_of and bottom_of.
    ZSTANDIN_VALUE_PROPERTY(
        Left, N, [](const V &r) { return r.x; }, set_left<N>)
    ZSTANDIN_VALUE_PROPERTY(
        Top, N, [](const V &r) { return r.y; }, set_top<N>)
    ZSTANDIN_VALUE_PROPERTY(Right, N, right_of<N>, set_right<N>)
    ZSTANDIN_VALUE_PROPERTY(Bottom, N, bottom_of<N>, set_bottom<N>)

  private:
    // `contains` is overloaded for coordinates and for rectangles; this wrapper has the one
    // signature that `tested` takes as a function pointer.
    static bool holds(const V &r, const V &inner) { return contains(r, inner); }

    static void *inflated_copy(const char *method, const VariantArg *rect, N x, N y) {
        ManagedCall call(kClass, method);
        // Uses `inflated`, which returns a new rectangle from a const one, where the instance
        // forms use `inflate`, which changes its argument.
        return new_value_handle(with_arguments<V>(
            call, [=](const V &r) { return inflated(r, x, y); }, rect));
    }
    // Shared by the static forms that make one rectangle out of two. `combine` receives a and b in
    // the order the caller gave them.
    static void *paired(const char *method, const VariantArg *a, const VariantArg *b,
                        V (*combine)(const V &, const V &)) {
        ManagedCall call(kClass, method);
        return new_value_handle(with_arguments<V, V>(call, combine, a, b));
    }
    static int32_t holds_point(const char *method, void *self, const VariantArg *point) {
        ManagedCall call(kClass, method);
        // P follows the coordinate type, so an Int32 rectangle is tested against a Point and a
        // Single one against a PointF.
        return truth(on_self<V, P>(
            call, self, [](const V &r, const P &p) { return contains(r, p.x, p.y); }, point));
    }
    // `test` gets this rectangle first and the argument second. The order matters for `holds`, as
    // a large rectangle can contain a small one but not the reverse.
    static int32_t tested(const char *method, void *self, const VariantArg *rect, bool (*test)(const V &, const V &)) {
        ManagedCall call(kClass, method);
        return truth(on_self<V, V>(call, self, test, rect));
    }
};

} // namespace zstandin

// Every entry both rectangle classes have, apart from their constructors.
#define ZSTANDIN_RECTANGLE_ENTRIES(members)                                                                            \
    ZSTANDIN_ENTRY_OF(members, call_000_Inflate), ZSTANDIN_ENTRY_OF(members, call_001_Inflate),                        \
        ZSTANDIN_ENTRY_OF(members, call_002_Inflate), ZSTANDIN_ENTRY_OF(members, call_000_Intersect),                  \
        ZSTANDIN_ENTRY_OF(members, call_001_Intersect), ZSTANDIN_ENTRY_OF(members, call_000_Contains),                 \
        ZSTANDIN_ENTRY_OF(members, call_001_Contains), ZSTANDIN_ENTRY_OF(members, call_002_Contains),                  \
        ZSTANDIN_ENTRY_OF(members, call_000_Offset), ZSTANDIN_ENTRY_OF(members, call_001_Offset),                      \
        ZSTANDIN_ENTRY_OF(members, call_000_FromPoints), ZSTANDIN_ENTRY_OF(members, call_000_InflateRect),             \
        ZSTANDIN_ENTRY_OF(members, call_000_IntersectRects), ZSTANDIN_ENTRY_OF(members, call_000_Union),               \
        ZSTANDIN_ENTRY_OF(members, call_000_FromLeftTopRightBottom),                                                   \
        ZSTANDIN_ENTRY_OF(members, call_000_IntersectsWith), ZSTANDIN_ENTRY_OF(members, call_000_Normalize),           \
        ZSTANDIN_ENTRY_OF(members, get_Location), ZSTANDIN_ENTRY_OF(members, set_Location),                            \
        ZSTANDIN_ENTRY_OF(members, get_Size), ZSTANDIN_ENTRY_OF(members, set_Size),                                    \
        ZSTANDIN_ENTRY_OF(members, get_Left), ZSTANDIN_ENTRY_OF(members, set_Left),                                    \
        ZSTANDIN_ENTRY_OF(members, get_Top), ZSTANDIN_ENTRY_OF(members, set_Top),                                      \
        ZSTANDIN_ENTRY_OF(members, get_Right), ZSTANDIN_ENTRY_OF(members, set_Right),                                  \
        ZSTANDIN_ENTRY_OF(members, get_Bottom), ZSTANDIN_ENTRY_OF(members, set_Bottom)

#endif
