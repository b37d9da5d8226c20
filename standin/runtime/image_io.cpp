/*
 * Moves raster images between memory and files or managed streams. Both kinds of loading go
 * through read_image, which reads a header, learns from it how many pixel bytes follow and reads
 * exactly that many. The image made keeps an ImageSource, either a path or a stream with its
 * starting position, and save_image_to_source later writes back to it. Saving encodes the whole
 * area in memory before the target is opened or written, so a failure to get or encode the pixels
 * leaves the target as it was.
 */
#include "standin/runtime/image_io.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "standin/runtime/raster_file.h"

namespace zstandin {

namespace {

namespace fs = std::filesystem;

std::string full_path(const std::string &path) {
    // With the error code overload a failed lookup does not throw; the path as given is used
    // instead, so the fault being described is not replaced by another.
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

// Throws why a file could not be opened, as the managed file classes say
// it.  `for_writing`: a missing file would have been made.
[[noreturn]] void throw_unopenable(const std::string &path, bool for_writing) {
    std::error_code error;
    // The parent comes from the full path because a bare name such as "a.img" has an empty parent.
    // It is tested first: in a missing directory the file is missing too, and would otherwise be
    // reported as FileNotFoundException.
    const fs::path parent = fs::path(full_path(path)).parent_path();
    if (!fs::is_directory(parent, error)) {
        throw ManagedFault{"System.IO.DirectoryNotFoundException",
                           "Could not find a part of the path '" + full_path(path) + "'."};
    }
    if (fs::is_directory(path, error)) {
        throw ManagedFault{"System.UnauthorizedAccessException",
                           "Access to the path '" + full_path(path) + "' is denied."};
    }
    if (!for_writing && !fs::exists(path, error)) {
        throw ManagedFault{"System.IO.FileNotFoundException", "Could not find file '" + full_path(path) + "'."};
    }
    throw ManagedFault{"System.IO.IOException", "The file '" + full_path(path) + "' cannot be opened."};
}

[[noreturn]] void throw_end_of_stream() {
    throw ManagedFault{"System.IO.EndOfStreamException", "Unable to read beyond the end of the stream."};
}

// Reads exactly `count` bytes through `read_some` (which stores up to n
// bytes and answers 0 at the end).
template <typename ReadSome> void read_exactly(ReadSome &read_some, uint8_t *destination, size_t count) {
    // A short read is not an error. Asked for 10 bytes and given 4, the loop asks for the other 6
    // at destination + 4; only an answer of 0 ends it early. A count of 0 reads nothing.
    while (count > 0) {
        const size_t stored = read_some(destination, count);
        if (stored == 0) {
            throw_end_of_stream();
        }
        destination += stored;
        count -= stored;
    }
}

template <typename ReadSome> std::shared_ptr<RasterImage> read_image(ReadSome read_some, ImageSource source) {
    uint8_t header_bytes[kRasterHeaderSize];
    read_exactly(read_some, header_bytes, sizeof header_bytes);
    const RasterHeader header = parse_raster_header(header_bytes);
    std::vector<uint8_t> pixel_bytes(header.pixel_byte_count());
    read_exactly(read_some, pixel_bytes.data(), pixel_bytes.size());
    return std::make_shared<RasterImage>(header.width, header.height, *header.layout, std::move(pixel_bytes),
                                         std::move(source));
}

std::vector<uint8_t> encoded_area(RasterImage &image, const Rectangle &area, const PixelLayout *layout) {
    return encoded_raster(region(image.required_pixels(), area), layout != nullptr ? *layout : image.layout());
}

void write_all(StreamObject &stream, const std::vector<uint8_t> &bytes) {
    // The stream takes its count as int32_t, so longer data is split: 3,000,000,000 bytes go out
    // as 2,147,483,647 and then 852,516,353. Empty data makes no write at all.
    constexpr size_t kMostPerWrite = std::numeric_limits<int32_t>::max();
    for (size_t at = 0; at < bytes.size(); at += kMostPerWrite) {
        stream.write(bytes.data() + at, static_cast<int32_t>(std::min(kMostPerWrite, bytes.size() - at)));
    }
}

} // namespace

std::string file_system_path(std::string path, const char *parameter) {
    if (path.find('\0') != std::string::npos) {
        throw ManagedFault{"System.ArgumentException",
                           std::string("Null character in path. (Parameter '") + parameter + "')"};
    }
    return path;
}

std::shared_ptr<RasterImage> load_image_file(const std::string &path) {
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    // On some platforms a directory opens for reading without an error, so it is tested for
    // separately.
    if (!file || fs::is_directory(path, error)) {
        throw_unopenable(path, false);
    }
    // At the end of the file read() fails but gcount() still tells how many bytes arrived. The
    // next call then yields 0, which read_exactly reports as the end of the stream.
    auto read_some = [&file](uint8_t *destination, size_t count) {
        file.read(reinterpret_cast<char *>(destination), static_cast<std::streamsize>(count));
        return static_cast<size_t>(file.gcount());
    };
    return read_image(read_some, ImageSource{path, nullptr, 0});
}

std::shared_ptr<RasterImage> load_image_stream(const std::shared_ptr<StreamObject> &stream) {
    // Taken before the reader consumes anything, since saving back seeks to where the image began.
    // A stream that cannot seek is not asked for its position.
    const int64_t start = stream->can_seek() ? stream->position() : 0;
    StreamReader reader(*stream);
    auto read_some = [&reader](uint8_t *destination, size_t count) { return reader.read_some(destination, count); };
    return read_image(read_some, ImageSource{std::string(), stream, start});
}

void write_file(const std::vector<uint8_t> &bytes, const std::string &path, bool over_write) {
    std::error_code error;
    // This has to come before the open, which truncates an existing file at once.
    if (!over_write && fs::exists(path, error)) {
        throw ManagedFault{"System.IO.IOException", "The file '" + full_path(path) + "' already exists."};
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw_unopenable(path, true);
    }
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings a failure of buffered bytes to light here; the destructor would close the
    // file without reporting it.
    if (!file.flush()) {
        throw ManagedFault{"System.IO.IOException", "Cannot write to the file '" + full_path(path) + "'."};
    }
}

void save_image_file(RasterImage &image, const Rectangle &area, const std::string &path, bool over_write,
                     const PixelLayout *layout) {
    write_file(encoded_area(image, area, layout), path, over_write);
}

void save_image_stream(RasterImage &image, const Rectangle &area, StreamObject &stream, const PixelLayout *layout) {
    write_all(stream, encoded_area(image, area, layout));
}

void save_image_to_source(RasterImage &image) {
    const ImageSource &source = image.source();
    if (!source.path.empty()) {
        // The path of the file source an image was made on is first used here.
        save_image_file(image, image.bounds(), file_system_path(source.path, "filePath"), true);
        return;
    }
    if (!source.stream) {
        throw ManagedFault{"System.InvalidOperationException", "The image has no data stream to save to."};
    }
    // A Python file object's methods may dispose of the image, which drops
    // its source: the bytes are encoded first and the stream is held here.
    const std::shared_ptr<StreamObject> stream = source.stream;
    // Copied for the same reason as the stream: source refers into the image and must not be read
    // once the stream's code has run.
    const int64_t position = source.position;
    const std::vector<uint8_t> bytes = encoded_area(image, image.bounds(), nullptr);
    stream->seek(position, 0);
    write_all(*stream, bytes);
    // The cut follows the writing. For an image begun at 100 and now 40 bytes long, writing ends
    // at 140, and the rest of a longer older image is removed from there.
    stream->set_length(true, 0);
}

} // namespace zstandin
