// A selection over a raster image: one bit a pixel, set where the pixel is
// selected.  The magic wand floods it from a seed pixel; the combinators
// make a new mask of the first one's size.
#ifndef ZORVIK_STANDIN_RUNTIME_BIT_MASK_H
#define ZORVIK_STANDIN_RUNTIME_BIT_MASK_H

#include <cstdint>
#include <vector>

#include "standin/runtime/geometry.h"

namespace zstandin {

class RasterImage;

enum class MaskOperation { union_of, subtract, intersect, exclusive_disjunction };

class BitMask {
  public:
    BitMask(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // A point outside the mask is never selected.
    bool get(int32_t x, int32_t y) const;
    void set(int32_t x, int32_t y, bool selected);
    // The smallest rectangle holding every selected pixel (all zero: none).
    Rectangle selection_bounds() const;

    BitMask combined(const BitMask &other, MaskOperation operation) const;
    BitMask inverted() const;

  private:
    int32_t width_;
    int32_t height_;
    std::vector<bool> bits_;
};

// How the magic wand selects: the pixels reached from `seed` through
// neighbours (4 or 8 directions) inside `area`, each channel of each within
// `threshold` of the seed's.
struct WandSettings {
    Point seed;
    int32_t threshold = 0;
    bool eight_directions = false;
    Rectangle area; // all zero: the whole image
};

BitMask magic_wand(RasterImage &image, const WandSettings &settings);

} // namespace zstandin

#endif
