// Raster images read from and written to files and managed streams in the
// stand-in's format.  Failures throw ManagedFault: the file system's as the
// managed file classes report them, the streams' own, and the format's.
#ifndef ZORVIK_STANDIN_RUNTIME_IMAGE_IO_H
#define ZORVIK_STANDIN_RUNTIME_IMAGE_IO_H

#include <memory>
#include <string>
#include <vector>

#include "standin/runtime/raster_image.h"

namespace zstandin {

// A managed path as the file system is given it: every path a file is read
// or written by passes here.  One holding U+0000, where the file system would
// end it (and reach another file), raises System.ArgumentException naming
// `parameter`.
std::string file_system_path(std::string path, const char *parameter);

std::shared_ptr<RasterImage> load_image_file(const std::string &path);
// From the stream's position; the image keeps the stream as its source.
std::shared_ptr<RasterImage> load_image_stream(const std::shared_ptr<StreamObject> &stream);

// The part of the image inside `area` (a part of its bounds), in `layout`
// (null: the image's own).  A file that exists is replaced only when
// `over_write`.
void save_image_file(RasterImage &image, const Rectangle &area, const std::string &path, bool over_write,
                     const PixelLayout *layout = nullptr);
// Bytes made elsewhere written to a file, as save_image_file writes.
void write_file(const std::vector<uint8_t> &bytes, const std::string &path, bool over_write);
void save_image_stream(RasterImage &image, const Rectangle &area, StreamObject &stream,
                       const PixelLayout *layout = nullptr);
// Back to the source the image was loaded from; a stream is rewritten from
// where the image began and cut after it (all of it, even when the stream's
// own code disposes of the image meanwhile).
void save_image_to_source(RasterImage &image);

} // namespace zstandin

#endif
