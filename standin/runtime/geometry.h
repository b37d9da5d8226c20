// The drawing structures of the managed library's root namespace as plain
// values, and the arithmetic the managed structures do on them.  The integer
// forms compute as unchecked managed code does (wrapping at 32 bits), the
// float forms in single precision.
#ifndef ZORVIK_STANDIN_RUNTIME_GEOMETRY_H
#define ZORVIK_STANDIN_RUNTIME_GEOMETRY_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace zstandin {

template <typename N> struct PointOf { N x{}, y{}; };
template <typename N> struct SizeOf { N width{}, height{}; };
template <typename N> struct RectOf { N x{}, y{}, width{}, height{}; };

using Point = PointOf<int32_t>;
using PointF = PointOf<float>;
using Size = SizeOf<int32_t>;
using SizeF = SizeOf<float>;
using Rectangle = RectOf<int32_t>;
using RectangleF = RectOf<float>;

// The components in the order the string form names them.
template <typename N> std::array<N, 2> components(const PointOf<N> &p) { return {p.x, p.y}; }
template <typename N> std::array<N, 2> components(const SizeOf<N> &s) { return {s.width, s.height}; }
template <typename N> std::array<N, 4> components(const RectOf<N> &r) { return {r.x, r.y, r.width, r.height}; }

template <typename N> constexpr std::array<const char *, 2> labels(const PointOf<N> &) { return {"X", "Y"}; }
template <typename N> constexpr std::array<const char *, 2> labels(const SizeOf<N> &) { return {"Width", "Height"}; }
template <typename N> constexpr std::array<const char *, 4> labels(const RectOf<N> &) {
    return {"X", "Y", "Width", "Height"};
}

// Whether every component is a number other than an infinity.
template <typename V> bool is_finite(const V &value) {
    const auto all = components(value);
    return std::all_of(all.begin(), all.end(), [](auto n) { return std::isfinite(n); });
}

// a + b and a - b: wrapping for Int32, single precision for Single.
template <typename N> N sum(N a, N b) {
    if constexpr (std::is_integral_v<N>) {
        return static_cast<N>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    } else {
        return a + b;
    }
}
template <typename N> N difference(N a, N b) {
    if constexpr (std::is_integral_v<N>) {
        return static_cast<N>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    } else {
        return a - b;
    }
}

// Every component mapped by `fn`, into a value of the same shape.
template <typename To, typename From, typename Fn> PointOf<To> mapped(const PointOf<From> &p, Fn fn) {
    return {fn(p.x), fn(p.y)};
}
template <typename To, typename From, typename Fn> SizeOf<To> mapped(const SizeOf<From> &s, Fn fn) {
    return {fn(s.width), fn(s.height)};
}
template <typename To, typename From, typename Fn> RectOf<To> mapped(const RectOf<From> &r, Fn fn) {
    return {fn(r.x), fn(r.y), fn(r.width), fn(r.height)};
}

// The float form of an integer value (the managed implicit conversion).
template <typename V> auto widened(const V &value) {
    return mapped<float>(value, [](int32_t n) { return static_cast<float>(n); });
}

// Single to Int32 after rounding up, to nearest (ties to even, as Math.Round)
// or toward zero.  Out-of-range values saturate and NaN gives 0, as the
// runtime's conversions do.
int32_t ceiling_to_int32(float value);
int32_t round_to_int32(float value);
int32_t truncate_to_int32(float value);

template <typename N> PointOf<N> point_of(const SizeOf<N> &s) { return {s.width, s.height}; }
template <typename N> SizeOf<N> size_of(const PointOf<N> &p) { return {p.x, p.y}; }

// A point moved by a size (or a point), forward or back.
template <typename N, typename D> PointOf<N> moved(const PointOf<N> &p, const D &dx, const D &dy, bool forward) {
    N x = static_cast<N>(dx), y = static_cast<N>(dy);
    return forward ? PointOf<N>{sum(p.x, x), sum(p.y, y)} : PointOf<N>{difference(p.x, x), difference(p.y, y)};
}
template <typename N, typename M> PointOf<N> moved_by(const PointOf<N> &p, const SizeOf<M> &s, bool forward) {
    return moved(p, s.width, s.height, forward);
}
template <typename N> SizeOf<N> combined(const SizeOf<N> &a, const SizeOf<N> &b, bool forward) {
    return forward ? SizeOf<N>{sum(a.width, b.width), sum(a.height, b.height)}
                   : SizeOf<N>{difference(a.width, b.width), difference(a.height, b.height)};
}

// Point packing: the dword form holds x in its low and y in its high 16
// bits, each a signed short; the long form x in the low and y in the high 32
// bits.
Point point_of_dword(int32_t dw);
Point point_of_long(int64_t packed);
int64_t long_of(const Point &p);

// The emptiness the managed structures report: every component zero, except
// that a single-precision rectangle is empty when it has no area.
template <typename V> bool is_empty(const V &value) {
    for (auto component : components(value)) {
        if (component != 0) {
            return false;
        }
    }
    return true;
}
inline bool is_empty(const RectangleF &r) { return r.width <= 0 || r.height <= 0; }

template <typename N> N right_of(const RectOf<N> &r) { return sum(r.x, r.width); }
template <typename N> N bottom_of(const RectOf<N> &r) { return sum(r.y, r.height); }

// Setting an edge moves that edge alone: the opposite edge stays in place.
template <typename N> void set_left(RectOf<N> &r, N left) {
    r.width = difference(right_of(r), left);
    r.x = left;
}
template <typename N> void set_top(RectOf<N> &r, N top) {
    r.height = difference(bottom_of(r), top);
    r.y = top;
}
template <typename N> void set_right(RectOf<N> &r, N right) { r.width = difference(right, r.x); }
template <typename N> void set_bottom(RectOf<N> &r, N bottom) { r.height = difference(bottom, r.y); }

template <typename N> RectOf<N> from_edges(N left, N top, N right, N bottom) {
    return {left, top, difference(right, left), difference(bottom, top)};
}
template <typename N> RectOf<N> rectangle_at(const PointOf<N> &location, const SizeOf<N> &size) {
    return {location.x, location.y, size.width, size.height};
}
// The smallest rectangle with both points as corners.
template <typename N> RectOf<N> spanning(const PointOf<N> &a, const PointOf<N> &b) {
    return from_edges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

template <typename N> void offset(RectOf<N> &r, N dx, N dy) {
    r.x = sum(r.x, dx);
    r.y = sum(r.y, dy);
}
template <typename N> void inflate(RectOf<N> &r, N dx, N dy) {
    r.x = difference(r.x, dx);
    r.y = difference(r.y, dy);
    r.width = sum(r.width, sum(dx, dx));
    r.height = sum(r.height, sum(dy, dy));
}
template <typename N> RectOf<N> inflated(RectOf<N> r, N dx, N dy) {
    inflate(r, dx, dy);
    return r;
}
// Negative extents turned around, the rectangle covering the same area.
template <typename N> void normalize(RectOf<N> &r) {
    if (r.width < 0) {
        r.x = sum(r.x, r.width);
        r.width = difference(N{}, r.width);
    }
    if (r.height < 0) {
        r.y = sum(r.y, r.height);
        r.height = difference(N{}, r.height);
    }
}

// The common area; empty when the rectangles do not meet.
template <typename N> RectOf<N> intersection(const RectOf<N> &a, const RectOf<N> &b) {
    N left = std::max(a.x, b.x), right = std::min(right_of(a), right_of(b));
    N top = std::max(a.y, b.y), bottom = std::min(bottom_of(a), bottom_of(b));
    return right >= left && bottom >= top ? from_edges(left, top, right, bottom) : RectOf<N>{};
}
template <typename N> RectOf<N> union_of(const RectOf<N> &a, const RectOf<N> &b) {
    return from_edges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(right_of(a), right_of(b)),
                      std::max(bottom_of(a), bottom_of(b)));
}
template <typename N> bool contains(const RectOf<N> &r, N x, N y) {
    return r.x <= x && x < right_of(r) && r.y <= y && y < bottom_of(r);
}
template <typename N> bool contains(const RectOf<N> &r, const RectOf<N> &inner) {
    return r.x <= inner.x && right_of(inner) <= right_of(r) && r.y <= inner.y && bottom_of(inner) <= bottom_of(r);
}
template <typename N> bool intersects(const RectOf<N> &a, const RectOf<N> &b) {
    return b.x < right_of(a) && a.x < right_of(b) && b.y < bottom_of(a) && a.y < bottom_of(b);
}

} // namespace zstandin

#endif
