// Pixels of a raster image as 32-bit ARGB values, row by row from the top,
// and the geometric operations on them.  The operations take arguments that
// have been checked: areas inside the pixels, positive sizes, known kinds.
#ifndef ZORVIK_STANDIN_RUNTIME_RASTER_TRANSFORMS_H
#define ZORVIK_STANDIN_RUNTIME_RASTER_TRANSFORMS_H

#include <cstdint>
#include <vector>

#include "standin/runtime/geometry.h"

namespace zstandin {

// The most pixels an image of the stand-in holds.
inline constexpr int64_t kMostPixels = int64_t{1} << 24;

constexpr bool is_image_size(int32_t width, int32_t height) {
    return width > 0 && height > 0 && static_cast<int64_t>(width) * height <= kMostPixels;
}

struct Pixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> argb;

    Pixels() = default;
    // Every pixel 0, transparent black.
    Pixels(int32_t width, int32_t height)
        : width(width), height(height), argb(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

    uint32_t &at(int32_t x, int32_t y) { return argb[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int32_t x, int32_t y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// How Resize fills the new pixels, by ResizeType value: NONE keeps none of
// them; the anchors place the pixels unscaled on the new canvas (the rest
// transparent); nearest neighbour samples; every other kind resamples
// bilinearly.
enum class ResizeKind { none, anchor, nearest, bilinear };
inline constexpr int32_t kResizeNone = 0, kResizeCenterToCenter = 5, kResizeNearestNeighbour = 7, kResizeLastKnown = 16;
ResizeKind resize_kind(int32_t resize_type); // resize_type within 0 .. kResizeLastKnown

Pixels resized(const Pixels &pixels, int32_t width, int32_t height, int32_t resize_type);
Pixels region(const Pixels &pixels, const Rectangle &area);
// Each pixel inside `area` replaced by the per-channel median of the
// size x size window around it, the window cut to `area`; the pixels outside
// it kept.
Pixels median_filtered(const Pixels &pixels, const Rectangle &area, int32_t size);
// The overlay laid over the pixels with its top left corner at (left, top),
// normally: each channel of a pixel inside `area` moves towards the
// overlay's by the overlay's alpha times `opacity` (within 0 .. 1).
Pixels blended(const Pixels &pixels, const Rectangle &area, const Pixels &overlay, int32_t left, int32_t top,
               float opacity);
// RotateFlipType value (0 .. 15): bits 0-1 the clockwise quarter turns, bit 2
// a flip across the vertical axis (X), bit 3 across the horizontal one (Y),
// the turn made first.
Pixels rotated_flipped(const Pixels &pixels, int32_t rotate_flip_type);

} // namespace zstandin

#endif
