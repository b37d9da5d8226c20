// The managed ImageResizeSettings: five Int32 settings (enumeration values
// but the count), of which the resize operations read the mode.
#ifndef ZORVIK_STANDIN_RUNTIME_RESIZE_SETTINGS_H
#define ZORVIK_STANDIN_RUNTIME_RESIZE_SETTINGS_H

#include "standin/runtime/image_classes.h"
#include "standin/runtime/raster_transforms.h"

namespace zstandin {

class ImageResizeSettings : public ManagedObject {
  public:
    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kImageResizeSettingsClass); }

    int32_t entries_count = 256;
    int32_t mode = kResizeNearestNeighbour; // a ResizeType value
    int32_t filter_type = 0;
    int32_t color_quantization_method = 0;
    int32_t color_compare_method = 0;
};

} // namespace zstandin

#endif
