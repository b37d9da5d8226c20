/*
 * Builds masks from shapes or from a flood over an image, combines and reshapes them, and applies
 * them to an image's alpha. Opacities lie row by row in one byte vector that starts out all
 * transparent, so code here writes only what it selects where that is enough. The reshaping
 * methods leave their mask alone and fill a new one, which lets them read neighbours that are not
 * yet changed. Growing and feathering use running sums, so their cost per pixel does not rise with
 * the size asked for.
 */
#include "standin/runtime/opacity_mask.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "standin/runtime/raster_image.h"

namespace zstandin {

namespace {

// A length from a shape's origin and extent, kept within what an image may
// be (check_image_size refuses what is too large).
int32_t reach(int64_t origin, int64_t extent) {
    // The sum is taken in 64 bits and only then clamped. A rectangle at x = -5 of width 3 ends at
    // -2, which gives a length of 1, not a negative one.
    return static_cast<int32_t>(std::clamp<int64_t>(origin + extent, 1, std::numeric_limits<int32_t>::max()));
}

// Whether any pixel of a line of `count` selected flags lies within
// `size` of each, by running counts.
std::vector<bool> spread(const std::vector<bool> &selected, int64_t size) {
    const auto count = static_cast<int64_t>(selected.size());
    // before[i] is the number of selected flags ahead of index i, hence the extra entry: a range
    // from low up to but not including high holds before[high] - before[low] of them.
    std::vector<int64_t> before(selected.size() + 1, 0);
    for (int64_t i = 0; i < count; ++i) {
        before[i + 1] = before[i] + (selected[i] ? 1 : 0);
    }
    std::vector<bool> reached(selected.size());
    for (int64_t i = 0; i < count; ++i) {
        // The window is cut to the line at both ends. For flags 0 0 1 0 0 and size 1, before is 0
        // 0 0 1 1 1; index 1 looks at 0 to 3 and finds one, index 0 looks at 0 to 2 and finds
        // none.
        const int64_t low = std::max<int64_t>(0, i - size), high = std::min<int64_t>(count, i + size + 1);
        reached[i] = before[high] - before[low] > 0;
    }
    return reached;
}

} // namespace

OpacityMask::OpacityMask(int32_t width, int32_t height) : width_(width), height_(height) {
    // Checked ahead of the resize, so that a refused size never becomes an allocation.
    check_image_size(width, height);
    opacities_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
}

OpacityMask OpacityMask::circle(Point centre, int32_t radius) {
    // The extra 1 makes room for the far edge pixel itself: centre 10 and radius 3 give 14
    // columns, 0 to 13.
    OpacityMask mask(reach(centre.x, int64_t{radius} + 1), reach(centre.y, int64_t{radius} + 1));
    const int64_t squared = int64_t{radius} * radius;
    // The radius test is needed because squaring loses the sign: -3 would otherwise draw the
    // circle of radius 3.
    for (int32_t y = 0; y < mask.height_ && radius >= 0; ++y) {
        for (int32_t x = 0; x < mask.width_; ++x) {
            const int64_t dx = int64_t{x} - centre.x, dy = int64_t{y} - centre.y;
            mask.set(x, y, dx * dx + dy * dy <= squared ? kOpaque : 0);
        }
    }
    return mask;
}

OpacityMask OpacityMask::rectangle(const Rectangle &area) {
    OpacityMask mask(reach(area.x, area.width), reach(area.y, area.height));
    for (int32_t y = 0; y < mask.height_; ++y) {
        for (int32_t x = 0; x < mask.width_; ++x) {
            const bool inside =
                x >= area.x && y >= area.y && int64_t{x} - area.x < area.width && int64_t{y} - area.y < area.height;
            mask.set(x, y, inside ? kOpaque : 0);
        }
    }
    return mask;
}

uint8_t OpacityMask::opacity(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ ? opacities_[static_cast<size_t>(y) * width_ + x] : 0;
}

// A point outside the mask is ignored, as reading one gives 0.
void OpacityMask::set(int32_t x, int32_t y, uint8_t opacity) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        opacities_[static_cast<size_t>(y) * width_ + x] = opacity;
    }
}

Rectangle OpacityMask::selection_bounds() const {
    // The start values lie beyond every pixel, so the first selected one replaces all four, and
    // right still at -1 means that none was found. Pixels (2, 1) and (4, 3) give x 2, y 1, width
    // 3, height 3.
    int32_t left = width_, top = height_, right = -1, bottom = -1;
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            if (selected(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? Rectangle{} : Rectangle{left, top, right - left + 1, bottom - top + 1};
}

OpacityMask OpacityMask::combined(const OpacityMask &other, MaskOperation operation) const {
    OpacityMask result(width_, height_);
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            // The other mask may differ in size: where it does not reach, b is 0, so an
            // intersection clears the pixel and the other operations keep a.
            const uint8_t a = opacity(x, y), b = other.opacity(x, y);
            switch (operation) {
            case MaskOperation::union_of:
                result.set(x, y, std::max(a, b));
                break;
            case MaskOperation::subtract:
                // With a = 200 and b = 100 this gives min(200, 155) = 155.
                result.set(x, y, std::min<uint8_t>(a, kOpaque - b));
                break;
            case MaskOperation::intersect:
                result.set(x, y, std::min(a, b));
                break;
            case MaskOperation::exclusive_disjunction:
                result.set(x, y, a > b ? a - b : b - a);
                break;
            }
        }
    }
    return result;
}

OpacityMask OpacityMask::inverted() const {
    OpacityMask result(width_, height_);
    for (size_t i = 0; i < opacities_.size(); ++i) {
        result.opacities_[i] = kOpaque - opacities_[i];
    }
    return result;
}

OpacityMask OpacityMask::cropped(const Rectangle &area) const {
    OpacityMask result(area.width, area.height);
    for (int32_t y = 0; y < area.height; ++y) {
        for (int32_t x = 0; x < area.width; ++x) {
            // Widened before adding, as the rectangle may start far outside the mask. With area.x
            // = -2, result columns 0 and 1 stay transparent and column 2 takes column 0.
            const int64_t from_x = int64_t{area.x} + x, from_y = int64_t{area.y} + y;
            if (from_x >= 0 && from_y >= 0 && from_x < width_ && from_y < height_) {
                result.set(x, y, opacity(static_cast<int32_t>(from_x), static_cast<int32_t>(from_y)));
            }
        }
    }
    return result;
}

// The size is widened before it is negated, because the lowest int32_t has no positive counterpart
// of its own type.
OpacityMask OpacityMask::inflated(int32_t size) const {
    // Shrinking the selection grows the rest.
    return size < 0 ? inverted().grown(-int64_t{size}).inverted() : grown(size);
}

// Spreads along the rows, then spreads that result along the columns, which together fill a
// square. A single pixel at (5, 5) with size 2 first becomes columns 3 to 7 of row 5, then rows 3
// to 7 of each.
OpacityMask OpacityMask::grown(int64_t size) const {
    OpacityMask result(width_, height_);
    std::vector<bool> line(static_cast<size_t>(width_));
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            line[x] = selected(x, y);
        }
        std::vector<bool> reached = spread(line, size);
        for (int32_t x = 0; x < width_; ++x) {
            result.set(x, y, reached[x] ? kOpaque : 0);
        }
    }
    std::vector<bool> column(static_cast<size_t>(height_));
    for (int32_t x = 0; x < width_; ++x) {
        for (int32_t y = 0; y < height_; ++y) {
            // Reads the first pass's result, not this mask; the column is copied out whole before
            // it is written back.
            column[y] = result.selected(x, y);
        }
        std::vector<bool> reached = spread(column, size);
        for (int32_t y = 0; y < height_; ++y) {
            result.set(x, y, reached[y] ? kOpaque : 0);
        }
    }
    return result;
}

OpacityMask OpacityMask::feathered(int32_t size) const {
    // Sums over every rectangle from the origin, so that each square costs four reads.
    const size_t row = static_cast<size_t>(width_) + 1;
    // One more row and column than the mask, left at zero, so that squares touching the top or
    // left edge need no special case.
    std::vector<int64_t> sums(row * (static_cast<size_t>(height_) + 1), 0);
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            // The sums above and to the left both contain the rectangle above-left, so it is taken
            // off once.
            sums[(y + 1) * row + x + 1] =
                opacity(x, y) + sums[y * row + x + 1] + sums[(y + 1) * row + x] - sums[y * row + x];
        }
    }
    OpacityMask result(width_, height_);
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            const int64_t left = std::max<int64_t>(0, int64_t{x} - size),
                          right = std::min<int64_t>(width_, int64_t{x} + size + 1);
            const int64_t top = std::max<int64_t>(0, int64_t{y} - size),
                          bottom = std::min<int64_t>(height_, int64_t{y} + size + 1);
            const int64_t total = sums[bottom * row + right] - sums[top * row + right] - sums[bottom * row + left] +
                                  sums[top * row + left];
            const int64_t area = (right - left) * (bottom - top);
            // Adding half the divisor rounds to nearest: five opaque pixels of nine total 1275,
            // and (2550 + 9) / 18 gives 142 for a mean of 141.67.
            result.set(x, y, static_cast<uint8_t>((total * 2 + area) / (area * 2)));
        }
    }
    return result;
}

namespace {

// Compares all four bytes, alpha included, and the limit is inclusive: with threshold 10, 110
// matches 100 and 111 does not.
bool within(uint32_t argb, uint32_t seed, int32_t threshold) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int channel = static_cast<int>((argb >> shift) & 0xFF), wanted = static_cast<int>((seed >> shift) & 0xFF);
        if (std::abs(channel - wanted) > threshold) {
            return false;
        }
    }
    return true;
}

bool inside(const Rectangle &area, int32_t x, int32_t y) {
    return x >= area.x && y >= area.y && int64_t{x} - area.x < area.width && int64_t{y} - area.y < area.height;
}

} // namespace

OpacityMask magic_wand(RasterImage &image, const WandSettings &settings) {
    image.check_live(); // even where a seed outside would select nothing
    OpacityMask mask(image.width(), image.height());
    const Rectangle whole = image.bounds();
    // Only four zeros mean the whole image; an area with an origin but no width or height contains
    // no seed and selects nothing.
    const bool unset =
        settings.area.x == 0 && settings.area.y == 0 && settings.area.width == 0 && settings.area.height == 0;
    const Rectangle &area = unset ? whole : settings.area;
    const Point seed = settings.seed;
    if (!inside(whole, seed.x, seed.y) || !inside(area, seed.x, seed.y)) {
        return mask;
    }
    // Every pixel is compared with the seed and not with the neighbour it was reached from, so a
    // slow gradient cannot carry the selection ever further from the seed's colour.
    const uint32_t wanted = image.pixel(seed.x, seed.y);
    std::vector<Point> pending{seed};
    // The mask also serves as the record of visited pixels. Marking a pixel when it is pushed, not
    // when it is popped, keeps it from being queued twice and makes the loop end.
    mask.set(seed.x, seed.y, kOpaque);
    while (!pending.empty()) {
        const Point at = pending.back();
        pending.pop_back();
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const bool diagonal = dx != 0 && dy != 0;
                const int32_t x = at.x + dx, y = at.y + dy;
                // The bounds tests come before the pixel is read, since a neighbour of an edge
                // pixel may have a coordinate of -1 or one past the end.
                if ((dx == 0 && dy == 0) || (diagonal && !settings.eight_directions) || !inside(whole, x, y) ||
                    !inside(area, x, y) || mask.selected(x, y) ||
                    !within(image.pixel(x, y), wanted, settings.threshold)) {
                    continue;
                }
                mask.set(x, y, kOpaque);
                pending.push_back({x, y});
            }
        }
    }
    return mask;
}

void apply_mask(const OpacityMask &mask, RasterImage &image) {
    image.check_live(); // even where there is no pixel to visit
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width(); ++x) {
            const uint32_t argb = image.pixel(x, y);
            // Half of 255 is added to round: alpha 200 under opacity 128 gives (25600 + 127) / 255
            // = 100. Where the image reaches past the mask the opacity is 0, so those pixels turn
            // transparent but keep their colour bits.
            const uint32_t alpha = ((argb >> 24) * mask.opacity(x, y) + kOpaque / 2) / kOpaque;
            image.set_pixel(x, y, (argb & 0x00FFFFFFu) | alpha << 24);
        }
    }
}

} // namespace zstandin
