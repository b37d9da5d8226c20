/*
 * Keeps an image's size, decoded pixels and undecoded file bytes in step while it is read, edited
 * and disposed. Reads and edits reach the pixels through pixels(), which refuses a disposed image
 * and decodes pending bytes, so code that writes to pixels_ directly has to call it first.
 * Operations on the whole image build a new Pixels from the current one and hand it to replace(),
 * which takes over its size too. Their checks come before that step, so a thrown fault leaves the
 * old pixels in place.
 */
#include "standin/runtime/raster_image.h"

#include <string>
#include <utility>

#include "standin/runtime/image_entries.h"
#include "standin/runtime/interrupt_monitor.h"
#include "standin/runtime/raster_file.h"

namespace zstandin {

namespace {

[[noreturn]] void throw_out_of_range(const char *parameter) {
    throw ManagedFault{"System.ArgumentOutOfRangeException",
                       std::string("Specified argument was out of the range of valid values. (Parameter '") +
                           parameter + "')"};
}

[[noreturn]] void throw_invalid_enum(const char *parameter, int32_t value, const char *enumeration) {
    throw ManagedFault{"System.ComponentModel.InvalidEnumArgumentException",
                       std::string("The value of argument '") + parameter + "' (" + std::to_string(value) +
                           ") is invalid for Enum type '" + enumeration + "'. (Parameter '" + parameter + "')"};
}

// In 64 bits: an edge past Int32.MaxValue is outside, not wrapped inside.
bool contains_area(const Rectangle &bounds, const Rectangle &area) {
    // An empty area is refused even when it lies inside. With bounds 10 wide, x 8 and width 2 end
    // at 10 and fit, while width 3 ends at 11 and does not.
    return area.width > 0 && area.height > 0 && area.x >= bounds.x && area.y >= bounds.y &&
           int64_t{area.x} + area.width <= int64_t{bounds.x} + bounds.width &&
           int64_t{area.y} + area.height <= int64_t{bounds.y} + bounds.height;
}

std::shared_ptr<RuntimeType> raw_raster_type() { return class_type(kRawRasterImageClass); }

} // namespace

void check_image_size(int32_t width, int32_t height) {
    // Tested before the upper limit, so that 0 x 5 is reported as a bad argument and not as a lack
    // of memory.
    if (width < 1 || height < 1) {
        throw ManagedFault{"System.ArgumentException", "The width and height of an image must be positive, not " +
                                                           std::to_string(width) + " x " + std::to_string(height) +
                                                           "."};
    }
    if (!is_image_size(width, height)) {
        throw ManagedFault{"System.OutOfMemoryException",
                           "Insufficient memory to continue the execution of the program."};
    }
}

// The size is read before the pixels are moved because the class declares width_ and height_ ahead
// of pixels_; members are initialised in that order. The layout is held by reference and must
// outlive the image.
RasterImage::RasterImage(Pixels pixels, const PixelLayout &layout)
    : DisposableObject(raw_raster_type()), width_(pixels.width), height_(pixels.height), layout_(layout),
      file_format_(kFileFormatUnknown), pixels_(std::move(pixels)) {}

RasterImage::RasterImage(Pixels pixels, const PixelLayout &layout, std::shared_ptr<RuntimeType> type,
                         uint64_t file_format, ImageSource source)
    : DisposableObject(std::move(type)), width_(pixels.width), height_(pixels.height), layout_(layout),
      file_format_(file_format), pixels_(std::move(pixels)), source_(std::move(source)) {}

// Only the bytes are stored here, and pixels_ stays default until pixels() decodes them; until
// then is_cached() is false.
RasterImage::RasterImage(int32_t width, int32_t height, const PixelLayout &layout, std::vector<uint8_t> pixel_bytes,
                         ImageSource source)
    : DisposableObject(raw_raster_type()), width_(width), height_(height), layout_(layout),
      file_format_(kFileFormatCustom), pixel_bytes_(std::move(pixel_bytes)), source_(std::move(source)) {}

void RasterImage::check_live() const {
    if (is_disposed()) {
        throw disposed_fault(*this);
    }
}

const Pixels &RasterImage::pixels() {
    check_live();
    // The bytes are dropped only after decoding has succeeded, so a fault in it leaves them for
    // the next call. The returned reference is to the member itself, whose contents replace() and
    // disposal change.
    if (pixel_bytes_) {
        pixels_ = decoded_pixels(width_, height_, layout_, *pixel_bytes_);
        pixel_bytes_.reset();
    }
    return pixels_;
}

const Pixels &RasterImage::required_pixels() {
    const Pixels &found = pixels();
    if (found.width <= 0 || found.height <= 0) {
        throw ManagedFault{"System.InvalidOperationException", "The image has no pixels."};
    }
    return found;
}

// Does not touch pixel_bytes_: a caller must have gone through pixels() first, or the next access
// would decode the old bytes over the new result.
void RasterImage::replace(Pixels pixels) {
    width_ = pixels.width;
    height_ = pixels.height;
    pixels_ = std::move(pixels);
}

uint32_t RasterImage::pixel(int32_t x, int32_t y) {
    // Asked before the ranges, since a disposed image keeps its size and would otherwise report a
    // bad coordinate instead of its disposal.
    check_live();
    if (x < 0 || x >= width_) {
        throw_out_of_range("x");
    }
    if (y < 0 || y >= height_) {
        throw_out_of_range("y");
    }
    return pixels().at(x, y);
}

void RasterImage::set_pixel(int32_t x, int32_t y, uint32_t argb) {
    // Called for its checks and its decoding, not its value: after it the coordinates are valid
    // and pixels_ holds the decoded pixels that the next line writes to.
    pixel(x, y);
    pixels_.at(x, y) = argb;
}

std::vector<uint32_t> RasterImage::area_pixels(const Rectangle &area) {
    check_live();
    if (!contains_area(bounds(), area)) {
        throw_out_of_range("rectangle");
    }
    return region(pixels(), area).argb;
}

void check_pixel_count(const Rectangle &area, size_t count) {
    // Multiplied in 64 bits: 65536 x 65536 would not fit in Int32. The signs of the sides are not
    // looked at here; set_area_pixels has them checked by contains_area beforehand.
    if (int64_t{area.width} * area.height != static_cast<int64_t>(count)) {
        throw ManagedFault{"System.ArgumentException",
                           "The pixel count does not match the rectangle. (Parameter 'pixels')"};
    }
}

void RasterImage::set_area_pixels(const Rectangle &area, const std::vector<int32_t> &argb) {
    check_live();
    if (!contains_area(bounds(), area)) {
        throw_out_of_range("rectangle");
    }
    check_pixel_count(area, argb.size());
    pixels();
    // Values are taken row by row: for an area at (2, 1) that is 3 wide, the fourth value goes to
    // (2, 2). The count check above keeps the iterator from running past the end.
    auto value = argb.begin();
    for (int32_t y = area.y; y < bottom_of(area); ++y) {
        for (int32_t x = area.x; x < right_of(area); ++x) {
            pixels_.at(x, y) = static_cast<uint32_t>(*value++);
        }
    }
}

void RasterImage::resize(int32_t width, int32_t height, int32_t resize_type) {
    // Both arguments are checked before the first poll, so a bad size or type is refused without
    // running the monitor.
    check_image_size(width, height);
    if (resize_type < 0 || resize_type > kResizeLastKnown) {
        throw_invalid_enum("resizeType", resize_type, "ResizeType");
    }
    // A long operation: the calling thread's interrupt monitor is asked once
    // per row.  A Python monitor may change or dispose the image meanwhile:
    // its pixels are taken after.
    for (int32_t row = 0; row < height; ++row) {
        check_interrupted();
    }
    replace(resized(required_pixels(), width, height, resize_type));
}

Rectangle RasterImage::covered_area(const Rectangle &rectangle, const char *parameter) const {
    // Works from the size alone and decodes nothing. In a 10 x 10 image, a rectangle at (8, 8) of
    // 5 x 5 comes back as 2 x 2.
    Rectangle area = intersection(bounds(), rectangle);
    if (area.width <= 0 || area.height <= 0) {
        throw ManagedFault{"System.ArgumentException",
                           std::string("The rectangle does not cover any part of the image. (Parameter '") + parameter +
                               "')"};
    }
    return area;
}

void RasterImage::median_filter(const Rectangle &area, int32_t size) {
    replace(median_filtered(pixels(), covered_area(area, "rectangle"), size));
}

void RasterImage::blend(const Rectangle &area, const Pixels &overlay, int32_t left, int32_t top, float opacity) {
    replace(blended(pixels(), covered_area(area, "rectangle"), overlay, left, top, opacity));
}

void RasterImage::crop(const Rectangle &area) { replace(region(pixels(), covered_area(area, "rectangle"))); }

void RasterImage::crop_by_shifts(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    // A negative shift would put an edge outside the image, so it is turned into the empty
    // rectangle, which contains_area refuses. With width 10, shifts 2 and 3 keep columns 2 to 6;
    // shifts 6 and 5 give edges that cross and are refused as well.
    const bool inward = left >= 0 && right >= 0 && top >= 0 && bottom >= 0;
    const Rectangle area = inward ? from_edges<int32_t>(left, top, width_ - right, height_ - bottom) : Rectangle{};
    if (!contains_area(bounds(), area)) {
        throw ManagedFault{"System.ArgumentOutOfRangeException",
                           "The shifts leave no part of the image. (Parameter 'leftShift')"};
    }
    replace(region(pixels(), area));
}

void RasterImage::rotate_flip(int32_t rotate_flip_type) {
    if (rotate_flip_type < 0 || rotate_flip_type > 15) {
        throw_invalid_enum("rotateFlipType", rotate_flip_type, "RotateFlipType");
    }
    // The new size comes from the result, so a turn that swaps width and height needs no case of
    // its own here.
    replace(rotated_flipped(required_pixels(), rotate_flip_type));
}

void RasterImage::free_resources() {
    // The source goes last, once the image is empty: dropping it may run
    // Python code (the finaliser of the file it was read from).
    ImageSource released = std::exchange(source_, ImageSource());
    // The local above is destroyed at the closing brace, after both of these are emptied. Without
    // bytes is_cached() answers true, so it cannot tell a disposed image from a decoded one;
    // check_live() does.
    pixels_ = Pixels();
    pixel_bytes_.reset();
}

} // namespace zstandin
