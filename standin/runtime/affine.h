// A two-dimensional affine transformation as the managed Matrix holds it:
// six Single elements, a point (x, y) going to
// (x m11 + y m21 + m31, x m12 + y m22 + m32).  Operations compute in double
// and keep Single elements, as the managed type stores them: a result beyond
// the Single range is an infinity, as Single arithmetic gives it.
#ifndef ZORVIK_STANDIN_RUNTIME_AFFINE_H
#define ZORVIK_STANDIN_RUNTIME_AFFINE_H

#include <array>
#include <optional>

#include "standin/runtime/geometry.h"

namespace zstandin {

// MatrixOrder: whether an operation comes before the transformation (its
// matrix on the left) or after it.
inline constexpr int32_t kMatrixOrderPrepend = 0, kMatrixOrderAppend = 1;

struct Affine {
    std::array<float, 6> elements{1, 0, 0, 1, 0, 0}; // m11, m12, m21, m22, m31, m32

    bool operator==(const Affine &other) const { return elements == other.elements; }
    bool is_identity() const { return *this == Affine{}; }

    static Affine translation(double dx, double dy);
    static Affine scaling(double sx, double sy);
    // Clockwise on a y-down surface, by degrees.
    static Affine rotation(double degrees);
    // The map taking the rectangle's left-top, right-top and left-bottom
    // corners to the three points; none for a rectangle without area, a
    // rectangle or point that is not finite, or an element that would not
    // be (beyond the Single range).
    static std::optional<Affine> mapping(const RectangleF &rect, const std::array<PointF, 3> &corners);

    // `operation` placed before (prepend) or after (append) this one;
    // System.ArgumentException for an order that is neither.
    void combine(const Affine &operation, int32_t order);
    void rotate_at(double degrees, const PointF &centre, int32_t order);
    // The inverse; none for a singular matrix.
    std::optional<Affine> inverse() const;
    PointF apply(const PointF &point) const;
    bool keeps_axes() const { return elements[1] == 0 && elements[2] == 0; }
};

// The matrix product a * b: a applied first.
Affine product(const Affine &a, const Affine &b);

} // namespace zstandin

#endif
