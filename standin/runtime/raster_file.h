// The stand-in's image file format (standin/README.md): a 16-byte header
// (magic "ZSRI", width and height as little-endian Int32, bits per pixel in
// one byte, three reserved bytes) and the pixels row by row from the top,
// each in the bytes of its layout.  Failures throw ManagedFault.
#ifndef ZORVIK_STANDIN_RUNTIME_RASTER_FILE_H
#define ZORVIK_STANDIN_RUNTIME_RASTER_FILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "standin/runtime/pixel_formats.h"
#include "standin/runtime/raster_transforms.h"

namespace zstandin {

inline constexpr size_t kRasterHeaderSize = 16;

struct RasterHeader {
    int32_t width;
    int32_t height;
    const PixelLayout *layout;

    size_t pixel_byte_count() const {
        return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(layout->channel_count);
    }
};

// System.NotSupportedException for another format or an unknown layout,
// System.IO.InvalidDataException for a size no image has.
RasterHeader parse_raster_header(const uint8_t (&bytes)[kRasterHeaderSize]);

// A file's bytes for these pixels in that layout, header first, and the
// pixels back from a file's pixel bytes (those after its header).
std::vector<uint8_t> encoded_raster(const Pixels &pixels, const PixelLayout &layout);
Pixels decoded_pixels(int32_t width, int32_t height, const PixelLayout &layout, const std::vector<uint8_t> &bytes);

} // namespace zstandin

#endif
