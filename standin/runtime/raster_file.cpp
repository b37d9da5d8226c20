#include "standin/runtime/raster_file.h"

#include <cstring>
#include <string>

#include "standin/runtime/managed_fault.h"

namespace zstandin {

namespace {

constexpr uint8_t kMagic[4] = {'Z', 'S', 'R', 'I'};
constexpr size_t kWidthAt = 4, kHeightAt = 8, kBitsAt = 12;

int32_t int32_at(const uint8_t *bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return static_cast<int32_t>(value);
}

void put_int32(uint8_t *bytes, int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// The luma of a pixel, as a grayscale file stores it.
uint8_t gray_of(uint32_t argb) {
    const uint32_t luma = channel(argb, 16) * 299 + channel(argb, 8) * 587 + channel(argb, 0) * 114;
    return static_cast<uint8_t>((luma + 500) / 1000);
}

// A pixel's bytes: the low bytes of the ARGB value first (B, G, R, A), as
// many as the layout has channels; a grayscale pixel is its luma.
void store_pixel(uint32_t argb, const PixelLayout &layout, uint8_t *bytes) {
    if (layout.channel_count == 1) {
        bytes[0] = gray_of(argb);
        return;
    }
    for (int32_t i = 0; i < layout.channel_count; ++i) {
        bytes[i] = static_cast<uint8_t>(channel(argb, 8 * i));
    }
}

// A pixel without alpha is opaque; a gray one has the gray in every colour.
uint32_t load_pixel(const uint8_t *bytes, const PixelLayout &layout) {
    if (layout.channel_count == 1) {
        return 0xFF000000u | bytes[0] * 0x010101u;
    }
    uint32_t argb = layout.channel_count == 4 ? 0u : 0xFF000000u;
    for (int32_t i = 0; i < layout.channel_count; ++i) {
        argb |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    }
    return argb;
}

} // namespace

RasterHeader parse_raster_header(const uint8_t (&bytes)[kRasterHeaderSize]) {
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
        throw ManagedFault{"System.NotSupportedException", "Cannot open an image: the file format is not supported."};
    }
    const PixelLayout *layout = layout_of_bits(bytes[kBitsAt]);
    if (layout == nullptr) {
        throw ManagedFault{"System.NotSupportedException", "Cannot open an image: " + std::to_string(bytes[kBitsAt]) +
                                                               " bits per pixel are not supported."};
    }
    const int32_t width = int32_at(bytes + kWidthAt), height = int32_at(bytes + kHeightAt);
    if (!is_image_size(width, height)) {
        throw ManagedFault{"System.IO.InvalidDataException", "Cannot open an image: its size " + std::to_string(width) +
                                                                 " x " + std::to_string(height) + " is not valid."};
    }
    return {width, height, layout};
}

std::vector<uint8_t> encoded_raster(const Pixels &pixels, const PixelLayout &layout) {
    const RasterHeader header{pixels.width, pixels.height, &layout};
    std::vector<uint8_t> bytes(kRasterHeaderSize + header.pixel_byte_count());
    std::memcpy(bytes.data(), kMagic, sizeof kMagic);
    put_int32(bytes.data() + kWidthAt, pixels.width);
    put_int32(bytes.data() + kHeightAt, pixels.height);
    bytes[kBitsAt] = static_cast<uint8_t>(bits_per_pixel(layout));
    uint8_t *at = bytes.data() + kRasterHeaderSize;
    for (uint32_t argb : pixels.argb) {
        store_pixel(argb, layout, at);
        at += layout.channel_count;
    }
    return bytes;
}

Pixels decoded_pixels(int32_t width, int32_t height, const PixelLayout &layout, const std::vector<uint8_t> &bytes) {
    Pixels pixels(width, height);
    const uint8_t *at = bytes.data();
    for (uint32_t &argb : pixels.argb) {
        argb = load_pixel(at, layout);
        at += layout.channel_count;
    }
    return pixels;
}

} // namespace zstandin
