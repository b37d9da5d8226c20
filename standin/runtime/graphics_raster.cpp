#include "standin/runtime/graphics_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace zstandin {

namespace {

bool inside(const RectangleF &r, const PointF &p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

void paint(const Surface &surface, int64_t x, int64_t y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= surface.image.width() || y >= surface.image.height() ||
        !surface.clip.contains({x + 0.5f, y + 0.5f})) {
        return;
    }
    surface.image.set_pixel(static_cast<int32_t>(x), static_cast<int32_t>(y), argb);
}

// A pixel coordinate held to 0..limit (NaN: 0).
int32_t pixel_limit(float coordinate, int32_t limit) {
    return coordinate >= 0 ? static_cast<int32_t>(std::min<double>(coordinate, limit)) : 0;
}

// colour(world point) of every pixel whose centre, taken back to world
// coordinates, lies inside the rectangle and the shape (`within`); nothing
// when the transform cannot be undone.
template <typename Within, typename Colour>
void fill_by_centres(const Surface &surface, const RectangleF &area, Within within, Colour colour) {
    std::optional<Affine> back = surface.transform.inverse();
    if (!back || is_empty(area)) {
        return;
    }
    const PointF points[] = {{area.x, area.y}, {area.x + area.width, area.y}, {area.x, area.y + area.height},
                             {area.x + area.width, area.y + area.height}};
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const PointF &point : points) {
        PointF pixel = surface.transform.apply(point);
        left = std::min(left, pixel.x), top = std::min(top, pixel.y);
        right = std::max(right, pixel.x), bottom = std::max(bottom, pixel.y);
    }
    int32_t x0 = pixel_limit(std::floor(left), surface.image.width());
    int32_t y0 = pixel_limit(std::floor(top), surface.image.height());
    int32_t x1 = pixel_limit(std::ceil(right), surface.image.width());
    int32_t y1 = pixel_limit(std::ceil(bottom), surface.image.height());
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            PointF world = back->apply({x + 0.5f, y + 0.5f});
            if (inside(area, world) && within(world)) {
                paint(surface, x, y, colour(world));
            }
        }
    }
}

bool anywhere(const PointF &) { return true; }

// Whether a point is inside the polygon by the even-odd rule.
bool inside_polygon(const std::vector<PointF> &corners, const PointF &p) {
    bool in = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const PointF &a = corners[i], &b = corners[j];
        if ((a.y > p.y) != (b.y > p.y) &&
            p.x < (double(b.x) - a.x) * (double(p.y) - a.y) / (double(b.y) - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

int64_t pixel_of(double coordinate) { return static_cast<int64_t>(std::floor(coordinate)); }

// A point in pixels, unrounded.
struct Spot {
    double x, y;
};

// The pixels of an image and one more all round: the part of a line that
// can paint, found so that a line far outside costs nothing.
struct ClipBox {
    double left, top, right, bottom;

    explicit ClipBox(const RasterImage &image)
        : left(-1), top(-1), right(image.width() + 1.0), bottom(image.height() + 1.0) {}
    // Which sides a point is beyond: 1 left, 2 right, 4 above, 8 below.
    unsigned beyond(const Spot &p) const {
        return (p.x < left ? 1u : 0u) | (p.x > right ? 2u : 0u) | (p.y < top ? 4u : 0u) | (p.y > bottom ? 8u : 0u);
    }
};

// The line through a and b as x dy - y dx + c = 0.  A point on it is found
// from both ends at once: a product of two floats is exact in a double, so a
// far end loses nothing of a near one, as start + t (b - a) would.
struct Line {
    PointF a;
    double dx, dy, c;

    Line(const PointF &from, const PointF &to)
        : a(from), dx(double(to.x) - from.x), dy(double(to.y) - from.y),
          c(double(from.y) * to.x - double(from.x) * to.y) {}
    // Never asked of a line along the other axis: both its ends would be
    // beyond one side.  A line along this axis keeps its coordinate exactly.
    double y_at(double x) const { return dy == 0 ? a.y : (x * dy + c) / dx; }
    double x_at(double y) const { return dx == 0 ? a.x : (y * dx - c) / dy; }
};

// Moves an end beyond the box to where the line enters it: onto the side
// it is beyond left or right, then, if that point is above or below, onto
// that side.  False when the line passes the box by.
bool onto_box(const ClipBox &box, const Line &line, Spot &end) {
    if (end.x < box.left || end.x > box.right) {
        const double x = end.x < box.left ? box.left : box.right;
        end = {x, line.y_at(x)};
    }
    if (end.y < box.top || end.y > box.bottom) {
        const double y = end.y < box.top ? box.top : box.bottom;
        end = {line.x_at(y), y};
    }
    // Rounding leaves a line through a corner a hair outside; within half a
    // pixel of the box is still outside the image.
    if (end.x < box.left - 0.5 || end.x > box.right + 0.5) {
        return false;
    }
    end.x = std::clamp(end.x, box.left, box.right);
    return true;
}

// The part of the segment a..b within a pixel of the image; false when
// none is.  An end inside stays as it is.
bool clip_to_image(const RasterImage &image, const PointF &a, const PointF &b, Spot &from, Spot &to) {
    const ClipBox box(image);
    from = {a.x, a.y}, to = {b.x, b.y};
    const unsigned from_beyond = box.beyond(from), to_beyond = box.beyond(to);
    if ((from_beyond & to_beyond) != 0) {
        return false;
    }
    const Line line(a, b);
    return (from_beyond == 0 || onto_box(box, line, from)) && (to_beyond == 0 || onto_box(box, line, to));
}

} // namespace

void clear_surface(const Surface &surface, uint32_t argb) {
    for (int32_t y = 0; y < surface.image.height(); ++y) {
        for (int32_t x = 0; x < surface.image.width(); ++x) {
            paint(surface, x, y, argb);
        }
    }
}

void fill_rectangle(const Surface &surface, const RectangleF &rectangle, uint32_t argb) {
    fill_by_centres(surface, rectangle, anywhere, [argb](const PointF &) { return argb; });
}

void draw_line(const Surface &surface, const PointF &from, const PointF &to, uint32_t argb) {
    const PointF a = surface.transform.apply(from), b = surface.transform.apply(to);
    Spot start{}, end{};
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) ||
        !clip_to_image(surface.image, a, b, start, end)) {
        return;
    }
    int64_t x = pixel_of(start.x), y = pixel_of(start.y), x_end = pixel_of(end.x), y_end = pixel_of(end.y);
    int64_t dx = std::llabs(x_end - x), dy = -std::llabs(y_end - y);
    int64_t step_x = x < x_end ? 1 : -1, step_y = y < y_end ? 1 : -1, error = dx + dy;
    for (;;) {
        paint(surface, x, y, argb);
        if (x == x_end && y == y_end) {
            return;
        }
        int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y += step_y;
        }
    }
}

void draw_rectangle(const Surface &surface, const RectangleF &r, uint32_t argb) {
    const PointF corners[] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (size_t i = 0; i < 4; ++i) {
        draw_line(surface, corners[i], corners[(i + 1) % 4], argb);
    }
}

void draw_polygon(const Surface &surface, const std::vector<PointF> &corners, uint32_t argb) {
    for (size_t i = 0; i < corners.size(); ++i) {
        draw_line(surface, corners[i], corners[(i + 1) % corners.size()], argb);
    }
}

void fill_polygon(const Surface &surface, const std::vector<PointF> &corners, uint32_t argb) {
    if (corners.size() < 3) {
        return;
    }
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const PointF &corner : corners) {
        left = std::min(left, corner.x), top = std::min(top, corner.y);
        right = std::max(right, corner.x), bottom = std::max(bottom, corner.y);
    }
    fill_by_centres(
        surface, {left, top, right - left, bottom - top},
        [&](const PointF &world) { return inside_polygon(corners, world); }, [argb](const PointF &) { return argb; });
}

void draw_image(const Surface &surface, RasterImage &source, const RectangleF &destination) {
    // An image drawn onto itself is read as it was before the draw, from a
    // copy, as the blending filter lays an image over itself: the draw
    // replaces the pixels it has yet to read.
    std::optional<Pixels> before;
    if (&source == &surface.image) {
        before = source.required_pixels();
    }
    const Pixels &pixels = before ? *before : source.required_pixels();
    fill_by_centres(surface, destination, anywhere, [&](const PointF &world) {
        auto x = static_cast<int32_t>((world.x - destination.x) * pixels.width / destination.width);
        auto y = static_cast<int32_t>((world.y - destination.y) * pixels.height / destination.height);
        return pixels.argb[size_t(std::clamp(y, 0, pixels.height - 1)) * pixels.width +
                           std::clamp(x, 0, pixels.width - 1)];
    });
}

} // namespace zstandin
