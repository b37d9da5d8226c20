// The pixel layouts of the stand-in's images and the managed PixelDataFormat
// objects that describe them.  Every channel has 8 bits; pixels are held as
// 32-bit ARGB whatever the layout, which decides how they are stored in a
// file and what BitsPerPixel says.
#ifndef ZORVIK_STANDIN_RUNTIME_PIXEL_FORMATS_H
#define ZORVIK_STANDIN_RUNTIME_PIXEL_FORMATS_H

#include <cstdint>

#include "standin/runtime/image_classes.h"

namespace zstandin {

struct PixelLayout {
    const char *member;    // the static member of PixelDataFormat that gives it
    const char *caption;   // the format's string form
    int32_t pixel_format;  // its PixelFormat value
    int32_t channel_count; // channels of kChannelBits each
};

inline constexpr int32_t kChannelBits = 8;
inline constexpr int32_t kPixelFormatGrayscale = 0, kPixelFormatRgb = 2;

// clang-format off
inline constexpr PixelLayout kRgba32Bpp{"getsa_Rgba32Bpp", "RGBA 32 bpp", kPixelFormatRgb, 4};
inline constexpr PixelLayout kRgb24Bpp{"getsa_Rgb24Bpp", "RGB 24 bpp", kPixelFormatRgb, 3};
inline constexpr PixelLayout kGrayscale8Bpp{"getsa_Grayscale", "Grayscale 8 bpp", kPixelFormatGrayscale, 1};
// clang-format on

constexpr int32_t bits_per_pixel(const PixelLayout &layout) { return layout.channel_count * kChannelBits; }
// Only the 32-bit layout keeps the pixels' alpha.
constexpr bool has_alpha(const PixelLayout &layout) { return layout.channel_count == 4; }

// The layout of that many bits per pixel; null for none.
const PixelLayout *layout_of_bits(int32_t bits);

class PixelDataFormat : public ManagedObject {
  public:
    explicit PixelDataFormat(const PixelLayout &layout) : layout(layout) {}

    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kPixelDataFormatClass); }
    std::string to_string() const override { return layout.caption; }
    int32_t hash_code() const override { return bits_per_pixel(layout) * 31 + layout.pixel_format; }
    bool equals(const ManagedObject &other) const override {
        auto *that = dynamic_cast<const PixelDataFormat *>(&other);
        return that != nullptr && &that->layout == &layout;
    }

    const PixelLayout &layout;
};

} // namespace zstandin

#endif
