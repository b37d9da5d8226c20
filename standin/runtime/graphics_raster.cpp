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

// The part of the segment a..b within a pixel of the image (Liang-Barsky),
// so that a line far outside costs nothing; false when none is.
bool clip_to_image(const RasterImage &image, PointF &a, PointF &b) {
    double t0 = 0, t1 = 1, dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double edges[][2] = {{-dx, a.x + 1.0}, {dx, image.width() + 1.0 - a.x},
                               {-dy, a.y + 1.0}, {dy, image.height() + 1.0 - a.y}};
    for (const auto &[p, q] : edges) {
        if (p == 0) {
            if (q < 0) {
                return false;
            }
            continue;
        }
        double t = q / p;
        if (p < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) {
        return false;
    }
    PointF start = a;
    a = {static_cast<float>(start.x + t0 * dx), static_cast<float>(start.y + t0 * dy)};
    b = {static_cast<float>(start.x + t1 * dx), static_cast<float>(start.y + t1 * dy)};
    return true;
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
    PointF a = surface.transform.apply(from), b = surface.transform.apply(to);
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) ||
        !clip_to_image(surface.image, a, b)) {
        return;
    }
    int64_t x = pixel_of(a.x), y = pixel_of(a.y), x_end = pixel_of(b.x), y_end = pixel_of(b.y);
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
