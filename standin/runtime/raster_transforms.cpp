/*
 * Makes new images from existing ones by working backwards: for a pixel of the result it computes
 * which source pixels to read. Resizing, turning, flipping and cutting out a region hand such a
 * rule to `mapped`, while the median filter and blending copy the input and overwrite part of the
 * copy. Pixels::at checks no bounds, so the arithmetic here has to keep the coordinates inside the
 * source, given the checked arguments the header asks for.
 */
#include "standin/runtime/raster_transforms.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zstandin {

namespace {

constexpr int32_t kLeftTop = 1, kRightTop = 2, kRightBottom = 3, kLeftBottom = 4;

// A new image of that size whose pixel (x, y) is `source(x, y)`.
template <typename Source> Pixels mapped(int32_t width, int32_t height, Source source) {
    Pixels result(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            result.at(x, y) = source(x, y);
        }
    }
    return result;
}

// Where the old pixels start on the new canvas, along one axis: at the
// start, at the end or centred.
int32_t anchor_offset(int32_t old_extent, int32_t new_extent, bool at_end, bool centred) {
    // Negative when the canvas shrinks, which crops the old pixels. The division rounds towards
    // zero: centring 5 on 8 gives 1, centring 8 on 5 gives -1.
    if (centred) {
        return (new_extent - old_extent) / 2;
    }
    return at_end ? new_extent - old_extent : 0;
}

Pixels anchored(const Pixels &pixels, int32_t width, int32_t height, int32_t resize_type) {
    const bool centred = resize_type == kResizeCenterToCenter;
    const int32_t dx =
        anchor_offset(pixels.width, width, resize_type == kRightTop || resize_type == kRightBottom, centred);
    const int32_t dy =
        anchor_offset(pixels.height, height, resize_type == kRightBottom || resize_type == kLeftBottom, centred);
    return mapped(width, height, [&](int32_t x, int32_t y) {
        // With an old width of 4, a new one of 6 and dx 2, columns 0 and 1 give sx -2 and -1 and
        // stay transparent; column 2 reads old column 0.
        const int32_t sx = x - dx, sy = y - dy;
        const bool inside = sx >= 0 && sx < pixels.width && sy >= 0 && sy < pixels.height;
        return inside ? pixels.at(sx, sy) : 0u;
    });
}

// The source coordinate whose pixel centre lands on the centre of new pixel i.
double sample_position(int32_t i, int32_t old_extent, int32_t new_extent) {
    // Growing 2 pixels to 4 puts new pixel 0 at -0.25 and pixel 3 at 1.25, so the ends can fall
    // outside the source; bilinear_sample clamps them.
    return (i + 0.5) * old_extent / new_extent - 0.5;
}

int32_t nearest_index(int32_t i, int32_t old_extent, int32_t new_extent) {
    // The whole part of (i + 0.5) * old / new, in integers: 5 pixels to 2 picks 5 / 4 = 1 and 15 /
    // 4 = 3. As 2i + 1 stays below twice new_extent, the index stays below old_extent; 64 bits
    // keep the product from overflowing.
    return static_cast<int32_t>((2 * static_cast<int64_t>(i) + 1) * old_extent /
                                (2 * static_cast<int64_t>(new_extent)));
}

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// Each channel weighted between the four neighbours of (sx, sy).
uint32_t bilinear_sample(const Pixels &pixels, double sx, double sy) {
    // Clamping first makes the casts below round down, as no coordinate is negative any more, and
    // repeats the border pixels beyond the edge. It needs a width and height of at least 1.
    sx = std::clamp(sx, 0.0, static_cast<double>(pixels.width - 1));
    sy = std::clamp(sy, 0.0, static_cast<double>(pixels.height - 1));
    const auto x0 = static_cast<int32_t>(sx), y0 = static_cast<int32_t>(sy);
    const int32_t x1 = std::min(x0 + 1, pixels.width - 1), y1 = std::min(y0 + 1, pixels.height - 1);
    const double fx = sx - x0, fy = sy - y0;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double top = channel(pixels.at(x0, y0), shift) * (1 - fx) + channel(pixels.at(x1, y0), shift) * fx;
        const double bottom = channel(pixels.at(x0, y1), shift) * (1 - fx) + channel(pixels.at(x1, y1), shift) * fx;
        // The weights add up to 1, so the rounded value stays within 0 .. 255 and cannot spill
        // into the next channel.
        result |= static_cast<uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
    }
    return result;
}

Pixels turned(const Pixels &pixels, int32_t quarter_turns) {
    const int32_t w = pixels.width, h = pixels.height;
    switch (quarter_turns) {
    case 1:
        // Width and height swap. For a 3 x 2 image, new (0, 0) reads old (0, 1): the bottom left
        // corner moves to the top left, a clockwise turn.
        return mapped(h, w, [&](int32_t x, int32_t y) { return pixels.at(y, h - 1 - x); });
    case 2:
        return mapped(w, h, [&](int32_t x, int32_t y) { return pixels.at(w - 1 - x, h - 1 - y); });
    case 3:
        return mapped(h, w, [&](int32_t x, int32_t y) { return pixels.at(w - 1 - y, x); });
    default:
        return pixels;
    }
}

} // namespace

ResizeKind resize_kind(int32_t resize_type) {
    if (resize_type == kResizeNone) {
        return ResizeKind::none;
    }
    // Relies on the anchors filling 1 .. 5 without a gap. After this, 7 is nearest neighbour, and
    // 6 and 8 .. 16 are bilinear.
    if (resize_type <= kResizeCenterToCenter) {
        return ResizeKind::anchor;
    }
    return resize_type == kResizeNearestNeighbour ? ResizeKind::nearest : ResizeKind::bilinear;
}

Pixels resized(const Pixels &pixels, int32_t width, int32_t height, int32_t resize_type) {
    switch (resize_kind(resize_type)) {
    case ResizeKind::none:
        return Pixels(width, height);
    case ResizeKind::anchor:
        return anchored(pixels, width, height, resize_type);
    case ResizeKind::nearest:
        return mapped(width, height, [&](int32_t x, int32_t y) {
            return pixels.at(nearest_index(x, pixels.width, width), nearest_index(y, pixels.height, height));
        });
    case ResizeKind::bilinear:
        break;
    }
    return mapped(width, height, [&](int32_t x, int32_t y) {
        return bilinear_sample(pixels, sample_position(x, pixels.width, width),
                               sample_position(y, pixels.height, height));
    });
}

Pixels median_filtered(const Pixels &pixels, const Rectangle &area, int32_t size) {
    // The windows read `pixels` and the medians go to this copy, so a filtered pixel does not
    // influence its neighbours.
    Pixels result = pixels;
    const int32_t reach = std::max(size, 1) / 2;
    std::vector<uint32_t> channel;
    for (int32_t y = area.y; y < area.y + area.height; ++y) {
        for (int32_t x = area.x; x < area.x + area.width; ++x) {
            uint32_t median = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                channel.clear();
                for (int32_t wy = std::max(y - reach, area.y); wy <= std::min(y + reach, area.y + area.height - 1); ++wy) {
                    for (int32_t wx = std::max(x - reach, area.x); wx <= std::min(x + reach, area.x + area.width - 1);
                         ++wx) {
                        channel.push_back((pixels.at(wx, wy) >> shift) & 0xFFu);
                    }
                }
                // The window holds at least the pixel itself, so the list is not empty.
                // nth_element puts just the middle value in its sorted place; of an even count it
                // is the upper one, 30 out of 10, 20, 30, 40.
                std::nth_element(channel.begin(), channel.begin() + channel.size() / 2, channel.end());
                median |= channel[channel.size() / 2] << shift;
            }
            result.at(x, y) = median;
        }
    }
    return result;
}

Pixels blended(const Pixels &pixels, const Rectangle &area, const Pixels &overlay, int32_t left, int32_t top,
               float opacity) {
    Pixels result = pixels;
    const double strength = std::clamp(static_cast<double>(opacity), 0.0, 1.0);
    // In 64 bits: the overlay may lie anywhere, its far edges past Int32.MaxValue.
    const int64_t from_y = std::max<int64_t>(area.y, top);
    const int64_t to_y = std::min<int64_t>(bottom_of(area), int64_t{top} + overlay.height);
    const int64_t from_x = std::max<int64_t>(area.x, left);
    const int64_t to_x = std::min<int64_t>(right_of(area), int64_t{left} + overlay.width);
    // An overlay that misses the area gives a start at or past the end, and the plain copy is
    // returned.
    for (int64_t y = from_y; y < to_y; ++y) {
        for (int64_t x = from_x; x < to_x; ++x) {
            const uint32_t over = overlay.at(static_cast<int32_t>(x - left), static_cast<int32_t>(y - top));
            const uint32_t under = pixels.at(static_cast<int32_t>(x), static_cast<int32_t>(y));
            // Overlay alpha 128 at opacity 0.5 weighs about 0.251, so a channel going from 200
            // towards 100 becomes 175. Alpha itself is mixed the same way.
            const double weight = strength * static_cast<double>(over >> 24) / 255.0;
            uint32_t mixed = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const double a = (under >> shift) & 0xFFu, b = (over >> shift) & 0xFFu;
                mixed |= static_cast<uint32_t>(std::lround(a + (b - a) * weight)) << shift;
            }
            result.at(static_cast<int32_t>(x), static_cast<int32_t>(y)) = mixed;
        }
    }
    return result;
}

Pixels region(const Pixels &pixels, const Rectangle &area) {
    return mapped(area.width, area.height, [&](int32_t x, int32_t y) { return pixels.at(area.x + x, area.y + y); });
}

Pixels rotated_flipped(const Pixels &pixels, int32_t rotate_flip_type) {
    Pixels result = turned(pixels, rotate_flip_type & 3);
    const int32_t w = result.width, h = result.height;
    if ((rotate_flip_type & 4) != 0) {
        // `mapped` fills a separate image, and `result` is assigned only once that is complete, so
        // the lambda can read it by reference. Flips keep the size, so w and h, taken after the
        // turn, hold for both.
        result = mapped(w, h, [&](int32_t x, int32_t y) { return result.at(w - 1 - x, y); });
    }
    if ((rotate_flip_type & 8) != 0) {
        result = mapped(w, h, [&](int32_t x, int32_t y) { return result.at(x, h - 1 - y); });
    }
    return result;
}

} // namespace zstandin
