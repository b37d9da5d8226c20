#include "standin/runtime/affine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "standin/runtime/managed_fault.h"

namespace zstandin {

namespace {

// A double as the Single it rounds to, a value beyond the Single range an
// infinity, as Single arithmetic and the module's Single converter give it
// (a plain conversion of such a value is undefined).  Up to half a unit in
// the last place above the largest Single still rounds to it.
float single(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (std::fabs(value) >= kLargest + 0x1p103) {
        return value > 0 ? kInfinity : -kInfinity;
    }
    return static_cast<float>(std::clamp(value, -kLargest, kLargest)); // NaN stays NaN
}

Affine of(double m11, double m12, double m21, double m22, double m31, double m32) {
    Affine matrix;
    matrix.elements = {single(m11), single(m12), single(m21), single(m22), single(m31), single(m32)};
    return matrix;
}

} // namespace

Affine Affine::translation(double dx, double dy) { return of(1, 0, 0, 1, dx, dy); }

Affine Affine::scaling(double sx, double sy) { return of(sx, 0, 0, sy, 0, 0); }

Affine Affine::rotation(double degrees) {
    double radians = degrees * M_PI / 180.0;
    double c = std::cos(radians), s = std::sin(radians);
    return of(c, s, -s, c, 0, 0);
}

std::optional<Affine> Affine::mapping(const RectangleF &rect, const std::array<PointF, 3> &corners) {
    if (rect.width == 0 || rect.height == 0 || !is_finite(rect) ||
        !std::all_of(corners.begin(), corners.end(), [](const PointF &p) { return is_finite(p); })) {
        return std::nullopt;
    }
    const PointF &left_top = corners[0], &right_top = corners[1], &left_bottom = corners[2];
    double m11 = (double(right_top.x) - left_top.x) / rect.width, m12 = (double(right_top.y) - left_top.y) / rect.width;
    double m21 = (double(left_bottom.x) - left_top.x) / rect.height;
    double m22 = (double(left_bottom.y) - left_top.y) / rect.height;
    Affine matrix =
        of(m11, m12, m21, m22, left_top.x - rect.x * m11 - rect.y * m21, left_top.y - rect.x * m12 - rect.y * m22);
    const auto &elements = matrix.elements;
    if (!std::all_of(elements.begin(), elements.end(), [](float element) { return std::isfinite(element); })) {
        return std::nullopt;
    }
    return matrix;
}

Affine product(const Affine &a, const Affine &b) {
    const auto &x = a.elements, &y = b.elements;
    auto dot = [](double p, double q, double r, double s) { return p * q + r * s; };
    return of(dot(x[0], y[0], x[1], y[2]), dot(x[0], y[1], x[1], y[3]), dot(x[2], y[0], x[3], y[2]),
              dot(x[2], y[1], x[3], y[3]), dot(x[4], y[0], x[5], y[2]) + y[4], dot(x[4], y[1], x[5], y[3]) + y[5]);
}

void Affine::combine(const Affine &operation, int32_t order) {
    if (order != kMatrixOrderPrepend && order != kMatrixOrderAppend) {
        throw ManagedFault{"System.ArgumentException", "Value does not fall within the expected range."};
    }
    *this = order == kMatrixOrderPrepend ? product(operation, *this) : product(*this, operation);
}

void Affine::rotate_at(double degrees, const PointF &centre, int32_t order) {
    Affine about = product(product(translation(-centre.x, -centre.y), rotation(degrees)),
                           translation(centre.x, centre.y));
    combine(about, order);
}

std::optional<Affine> Affine::inverse() const {
    const auto &m = elements;
    double determinant = double(m[0]) * m[3] - double(m[1]) * m[2];
    if (determinant == 0 || !std::isfinite(determinant)) {
        return std::nullopt;
    }
    return of(m[3] / determinant, -m[1] / determinant, -m[2] / determinant, m[0] / determinant,
              (double(m[2]) * m[5] - double(m[3]) * m[4]) / determinant,
              (double(m[1]) * m[4] - double(m[0]) * m[5]) / determinant);
}

PointF Affine::apply(const PointF &point) const {
    const auto &m = elements;
    return {single(double(point.x) * m[0] + double(point.y) * m[2] + m[4]),
            single(double(point.x) * m[1] + double(point.y) * m[3] + m[5])};
}

} // namespace zstandin
