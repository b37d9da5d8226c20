// The objects of the root image model: a disposable object, and the raster
// image the stand-in loads, makes and saves.  A raster image has a size, a
// pixel layout and 32-bit ARGB pixels; one that was loaded keeps the file's
// pixel bytes and decodes them when they are first needed, which is what
// IsCached tells.  Every raster image keeps the properties the model's
// entries store (resolutions, palette, colours), as a model object does,
// however it was made.  Operations that fail throw ManagedFault.
#ifndef ZORVIK_STANDIN_RUNTIME_RASTER_IMAGE_H
#define ZORVIK_STANDIN_RUNTIME_RASTER_IMAGE_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/runtime/disposable_object.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/pixel_formats.h"
#include "standin/runtime/raster_transforms.h"
#include "standin/runtime/stream_object.h"

namespace zstandin {

// FileFormat values: the stand-in's own format, and an image made in memory.
inline constexpr uint64_t kFileFormatUnknown = 0, kFileFormatCustom = 1;

// Where a loaded image came from, which Save() without a destination writes
// back to: a file, or a stream at the position the image started.
struct ImageSource {
    std::string path;
    std::shared_ptr<StreamObject> stream;
    int64_t position = 0;
};

class RasterImage : public DisposableObject, public FieldKeeper {
  public:
    // A new image of the stand-in's format with these pixels.
    RasterImage(Pixels pixels, const PixelLayout &layout);
    // A new image of another class (a file format's) with these pixels.
    RasterImage(Pixels pixels, const PixelLayout &layout, std::shared_ptr<RuntimeType> type, uint64_t file_format,
                ImageSource source);
    // A loaded image whose pixels are decoded from `pixel_bytes` when needed.
    RasterImage(int32_t width, int32_t height, const PixelLayout &layout, std::vector<uint8_t> pixel_bytes,
                ImageSource source);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    Rectangle bounds() const { return {0, 0, width_, height_}; }
    const PixelLayout &layout() const { return layout_; }
    uint64_t file_format() const { return file_format_; }
    const ImageSource &source() const { return source_; }
    // Where a made image saves to (a loaded one keeps where it came from).
    void keep_source(ImageSource source) { source_ = std::move(source); }

    bool is_cached() const { return !pixel_bytes_; }
    // A disposed image keeps its size but not its pixels: every access to
    // them (these members and the pixel members below) raises
    // System.ObjectDisposedException, so that no caller walks an image
    // disposed meanwhile (by Python code it ran) as if it had them.
    void check_live() const;
    // The pixels, decoded first when they are not cached.
    const Pixels &pixels();
    // The pixels of an operation that makes something of them (a resize, a
    // turn, a save, the image drawn or laid over another):
    // System.InvalidOperationException for an image without any (a format
    // image made without a source has none, 0 x 0).
    const Pixels &required_pixels();
    void cache_data() { pixels(); }

    uint32_t pixel(int32_t x, int32_t y);
    void set_pixel(int32_t x, int32_t y, uint32_t argb);
    // The pixels of an area inside the bounds, row by row, and their
    // replacement by as many values.
    std::vector<uint32_t> area_pixels(const Rectangle &area);
    void set_area_pixels(const Rectangle &area, const std::vector<int32_t> &argb);

    void resize(int32_t width, int32_t height, int32_t resize_type);
    // To the area the rectangle shares with the bounds.
    void crop(const Rectangle &area);
    void median_filter(const Rectangle &area, int32_t size);
    void blend(const Rectangle &area, const Pixels &overlay, int32_t left, int32_t top, float opacity);
    // By shifts inward from the four edges.
    void crop_by_shifts(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void rotate_flip(int32_t rotate_flip_type);

    // The part of the bounds the rectangle covers (an area to save or read);
    // System.ArgumentException naming `parameter` when they do not meet.
    Rectangle covered_area(const Rectangle &rectangle, const char *parameter) const;

    // The EXIF block the image was given, kept by identity (null: none).
    std::shared_ptr<ManagedObject> exif_data;

  private:
    void free_resources() override;
    void replace(Pixels pixels);

    int32_t width_;
    int32_t height_;
    const PixelLayout &layout_;
    uint64_t file_format_;
    Pixels pixels_;
    std::optional<std::vector<uint8_t>> pixel_bytes_; // a loaded image's, until decoded
    ImageSource source_;
};

// System.ArgumentException unless `count` pixel values fill the area.
void check_pixel_count(const Rectangle &area, size_t count);

// Checks the size of an image to make: System.ArgumentException for a
// width or height below 1, System.OutOfMemoryException past the pixels an
// image of the stand-in holds.
void check_image_size(int32_t width, int32_t height);

} // namespace zstandin

#endif
