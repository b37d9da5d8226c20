// A mask over a raster image: one opacity a pixel, 0 (transparent, not
// selected) to 255 (opaque).  A bit mask holds only 0 and 255; a grayscale
// mask any value.  The magic wand floods a bit mask from a seed pixel; the
// shapes make one of the pixels inside them; the combinators make a new
// mask of the first one's size.
#ifndef ZORVIK_STANDIN_RUNTIME_OPACITY_MASK_H
#define ZORVIK_STANDIN_RUNTIME_OPACITY_MASK_H

#include <cstdint>
#include <vector>

#include "standin/runtime/geometry.h"

namespace zstandin {

class RasterImage;

inline constexpr uint8_t kOpaque = 255;

// Per pixel, for opacities a and b: the larger, a less b (min(a, 255 - b)),
// the smaller, and the difference; on bit masks these are the set
// operations.
enum class MaskOperation { union_of, subtract, intersect, exclusive_disjunction };

class OpacityMask {
  public:
    // Throws as check_image_size does for a size no image may have.
    OpacityMask(int32_t width, int32_t height);

    // A bit mask of the pixels whose centres lie in the circle (a negative
    // radius: none), of the pixels of the rectangle; each as large as
    // reaches the shape's far edges (at least 1 x 1).
    static OpacityMask circle(Point centre, int32_t radius);
    static OpacityMask rectangle(const Rectangle &area);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // A point outside the mask is transparent.
    uint8_t opacity(int32_t x, int32_t y) const;
    bool selected(int32_t x, int32_t y) const { return opacity(x, y) != 0; }
    void set(int32_t x, int32_t y, uint8_t opacity);
    // The smallest rectangle holding every pixel that is not transparent
    // (all zero: none).
    Rectangle selection_bounds() const;

    OpacityMask combined(const OpacityMask &other, MaskOperation operation) const;
    OpacityMask inverted() const;
    // The part the rectangle covers, as a mask of the rectangle's size
    // (what lies outside this mask transparent).
    OpacityMask cropped(const Rectangle &area) const;
    // A bit mask of the pixels within `size` pixels (horizontally and
    // vertically) of a selected one; a negative size shrinks the selection
    // by as much, the mask's edges shrinking nothing.
    OpacityMask inflated(int32_t size) const;
    // Each pixel becomes the mean opacity of the square of side 2 size + 1
    // about it, clipped to the mask (rounded to nearest); size 0 copies.
    OpacityMask feathered(int32_t size) const;

  private:
    OpacityMask grown(int64_t size) const;

    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> opacities_;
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

OpacityMask magic_wand(RasterImage &image, const WandSettings &settings);

// Every pixel's alpha scaled by the mask's opacity there (rounded to
// nearest): a bit mask clears what it does not select.
void apply_mask(const OpacityMask &mask, RasterImage &image);

} // namespace zstandin

#endif
