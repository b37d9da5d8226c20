#include "standin/runtime/image_entries.h"

#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/resize_settings.h"
#include "standin/runtime/stream_argument.h"

namespace zstandin {

namespace {

// The area of the image to save: all of it, or what a rectangle covers.
Rectangle area_to_save(const ManagedCall &call, const RasterImage &image, const VariantArg *rectangle) {
    return rectangle != nullptr ? image.covered_area(rectangle_argument(call, rectangle), "boundsRectangle")
                                : image.bounds();
}

template <typename Load> void *loaded(const ManagedCall &call, const void *options, Load load) {
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        check_options(call, options);
        return load();
    }));
}

} // namespace

std::string path_argument(const PyStringArg *path, const char *parameter) {
    if (path == nullptr || path->length < 0) {
        throw ManagedFault{"System.ArgumentNullException",
                           std::string("Value cannot be null. (Parameter '") + parameter + "')"};
    }
    if (path->length == 0) {
        throw ManagedFault{"System.ArgumentException",
                           std::string("The value cannot be an empty string. (Parameter '") + parameter + "')"};
    }
    return utf8_of_view(*path);
}

Rectangle rectangle_argument(const ManagedCall &call, const VariantArg *rectangle) {
    std::optional<Rectangle> value = argument_value<Rectangle>(call, rectangle);
    if (!value) {
        throw AlreadyRaised{};
    }
    return *value;
}

void check_options(const ManagedCall &call, const void *options) {
    if (options != nullptr && !call.instance(options)) {
        throw AlreadyRaised{};
    }
}

void *load_from_path(const ManagedCall &call, const PyStringArg *path, const void *options) {
    return loaded(call, options, [&] { return load_image_file(path_argument(path, "filePath")); });
}

void *load_from_stream(const ManagedCall &call, const VariantArg *stream, const void *options) {
    return loaded(call, options, [&] { return load_image_stream(stream_argument(call, stream, "stream")); });
}

void save_to_path(const ManagedCall &call, const void *self, const ManagedClass &owner, const PyStringArg *path,
                  bool over_write, const void *options, const VariantArg *rectangle) {
    on_image(call, self, owner, [&](RasterImage &image) {
        const std::string file_path = path_argument(path, "filePath");
        check_options(call, options);
        save_image_file(image, area_to_save(call, image, rectangle), file_path, over_write);
    });
}

void save_to_stream(const ManagedCall &call, const void *self, const ManagedClass &owner, const VariantArg *stream,
                    const void *options, const VariantArg *rectangle) {
    on_image(call, self, owner, [&](RasterImage &image) {
        std::shared_ptr<StreamObject> destination = stream_argument(call, stream, "stream");
        check_options(call, options);
        save_image_stream(image, area_to_save(call, image, rectangle), *destination);
    });
}

void resize_image(const ManagedCall &call, const void *self, const ManagedClass &owner, int32_t width, int32_t height,
                  int32_t resize_type) {
    on_image(call, self, owner, [=](RasterImage &image) { image.resize(width, height, resize_type); });
}

void resize_image_by_settings(const ManagedCall &call, const void *self, const ManagedClass &owner, int32_t width,
                              int32_t height, const void *settings) {
    on_image(call, self, owner, [&](RasterImage &image) {
        if (settings == nullptr) {
            throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'settings')"};
        }
        image.resize(width, height, instance_of<ImageResizeSettings>(call, settings, kImageResizeSettingsClass)->mode);
    });
}

} // namespace zstandin
