// What save options change in a save of the stand-in's own format: BMP
// options choose the pixel layout by their bits per pixel; every other
// option object is only noted, so tests can see which options a save used.
#ifndef ZORVIK_STANDIN_RUNTIME_SAVE_LAYOUT_H
#define ZORVIK_STANDIN_RUNTIME_SAVE_LAYOUT_H

#include <memory>
#include <string>

#include "standin/runtime/managed_object.h"
#include "standin/runtime/pixel_formats.h"

namespace zstandin {

// The layout `options` ask for (null: the image's own), noting their
// run-time type as the last save's.  BMP options with bits per pixel other
// than 32, 24, 8 or unset raise System.NotSupportedException.
const PixelLayout *save_layout(const std::shared_ptr<ManagedObject> &options);
// The run-time type of the options of the last save that had any; empty
// before the first.
const std::string &last_save_options();

} // namespace zstandin

#endif
