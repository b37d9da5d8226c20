#include "standin/runtime/pixel_formats.h"

namespace zstandin {

const PixelLayout *layout_of_bits(int32_t bits) {
    for (const PixelLayout *layout : {&kRgba32Bpp, &kRgb24Bpp, &kGrayscale8Bpp}) {
        if (bits_per_pixel(*layout) == bits) {
            return layout;
        }
    }
    return nullptr;
}

} // namespace zstandin
