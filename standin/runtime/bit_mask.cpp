#include "standin/runtime/bit_mask.h"

#include <cstdlib>
#include <utility>

#include "standin/runtime/raster_image.h"

namespace zstandin {

BitMask::BitMask(int32_t width, int32_t height)
    : width_(width), height_(height), bits_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

bool BitMask::get(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[static_cast<size_t>(y) * width_ + x];
}

void BitMask::set(int32_t x, int32_t y, bool selected) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        bits_[static_cast<size_t>(y) * width_ + x] = selected;
    }
}

Rectangle BitMask::selection_bounds() const {
    int32_t left = width_, top = height_, right = -1, bottom = -1;
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            if (get(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? Rectangle{} : Rectangle{left, top, right - left + 1, bottom - top + 1};
}

BitMask BitMask::combined(const BitMask &other, MaskOperation operation) const {
    BitMask result(width_, height_);
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            const bool a = get(x, y), b = other.get(x, y);
            switch (operation) {
            case MaskOperation::union_of: result.set(x, y, a || b); break;
            case MaskOperation::subtract: result.set(x, y, a && !b); break;
            case MaskOperation::intersect: result.set(x, y, a && b); break;
            case MaskOperation::exclusive_disjunction: result.set(x, y, a != b); break;
            }
        }
    }
    return result;
}

BitMask BitMask::inverted() const {
    BitMask result(width_, height_);
    for (size_t i = 0; i < bits_.size(); ++i) {
        result.bits_[i] = !bits_[i];
    }
    return result;
}

namespace {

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
    return x >= area.x && y >= area.y && x - area.x < area.width && y - area.y < area.height;
}

} // namespace

BitMask magic_wand(RasterImage &image, const WandSettings &settings) {
    BitMask mask(image.width(), image.height());
    const Rectangle whole = image.bounds();
    const bool unset = settings.area.x == 0 && settings.area.y == 0 && settings.area.width == 0 &&
                       settings.area.height == 0;
    const Rectangle &area = unset ? whole : settings.area;
    const Point seed = settings.seed;
    if (!inside(whole, seed.x, seed.y) || !inside(area, seed.x, seed.y)) {
        return mask;
    }
    const uint32_t wanted = image.pixel(seed.x, seed.y);
    std::vector<Point> pending{seed};
    mask.set(seed.x, seed.y, true);
    while (!pending.empty()) {
        const Point at = pending.back();
        pending.pop_back();
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const bool diagonal = dx != 0 && dy != 0;
                const int32_t x = at.x + dx, y = at.y + dy;
                if ((dx == 0 && dy == 0) || (diagonal && !settings.eight_directions) || !inside(whole, x, y) ||
                    !inside(area, x, y) || mask.get(x, y) || !within(image.pixel(x, y), wanted, settings.threshold)) {
                    continue;
                }
                mask.set(x, y, true);
                pending.push_back({x, y});
            }
        }
    }
    return mask;
}

} // namespace zstandin
