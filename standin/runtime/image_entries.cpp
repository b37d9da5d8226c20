#include "standin/runtime/image_entries.h"

#include <filesystem>
#include <fstream>
#include <new>

#include "standin/runtime/gif_blocks.h"
#include "standin/runtime/image_registries.h"
#include "standin/runtime/int32_array.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/resize_settings.h"
#include "standin/runtime/save_layout.h"
#include "standin/runtime/stream_argument.h"
#include "standin/runtime/stream_memory.h"

namespace zstandin {

namespace {

template <typename Load> void *loaded(const ManagedCall &call, const void *options, Load load) {
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        check_options(call, options);
        return load(object_behind(options));
    }));
}

// The file's bytes in a new memory stream, for the registered loaders.  A
// file longer than a memory stream holds, or endless input, runs out of
// memory (std::bad_alloc) as the managed copy would; a regular file's size
// says so before anything is read.
std::shared_ptr<StreamObject> file_stream(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    if (!file || std::filesystem::is_directory(path, error)) {
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error) {
        if (size > static_cast<std::uintmax_t>(kMemoryStreamMaxLength)) {
            throw std::bad_alloc();
        }
        bytes.reserve(static_cast<size_t>(size));
    }
    char chunk[1 << 16];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        const auto count = static_cast<size_t>(file.gcount());
        if (count > static_cast<size_t>(kMemoryStreamMaxLength) - bytes.size()) {
            throw std::bad_alloc();
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    return std::make_shared<MemoryStream>(std::move(bytes));
}

// The image to save and where the registered exporters are asked from.
struct SaveRequest {
    std::shared_ptr<RasterImage> image;
    Object options;
    std::optional<Rectangle> bounds;
    const PixelLayout *layout; // null: the image's own
};

SaveRequest save_request(const ManagedCall &call, const void *self, const ManagedClass &owner,
                         const SaveOptions &with) {
    SaveRequest request{instance_of<RasterImage>(call, self, owner), nullptr, std::nullopt, nullptr};
    check_options(call, with.options);
    request.options = object_behind(with.options);
    request.layout = save_layout(request.options);
    if (with.rectangle != nullptr) {
        request.bounds = rectangle_argument(call, with.rectangle);
    }
    return request;
}

bool exported_by_registered(const SaveRequest &request, const std::shared_ptr<StreamObject> &stream) {
    return !exporter_registry().registered().empty() &&
           export_by_registered(request.image, stream, request.options, request.bounds);
}

Rectangle area_of(const SaveRequest &request) {
    return request.bounds ? request.image->covered_area(*request.bounds, "boundsRectangle") : request.image->bounds();
}

} // namespace

void *model_answering(const void *entry, const void *self, const ManagedClass &owner) {
    try {
        HandleState state;
        std::shared_ptr<ManagedObject> object = handles().find(self, state);
        if (!object || std::dynamic_pointer_cast<RasterImage>(object) || is_gif_image(*object) ||
            !accepts(owner, *object->runtime_type())) {
            return nullptr;
        }
        return replaced_generated_method(entry);
    } catch (...) {
        // Out of memory naming a type: the body answers, under its guard.
        return nullptr;
    }
}

std::string required_text_argument(const PyStringArg *text, const char *parameter) {
    if (text == nullptr || text->length < 0) {
        throw ManagedFault{"System.ArgumentNullException",
                           std::string("Value cannot be null. (Parameter '") + parameter + "')"};
    }
    if (text->length == 0) {
        throw ManagedFault{"System.ArgumentException",
                           std::string("The value cannot be an empty string. (Parameter '") + parameter + "')"};
    }
    return utf8_of_view(*text);
}

std::string path_argument(const PyStringArg *path, const char *parameter) {
    return file_system_path(required_text_argument(path, parameter), parameter);
}

Rectangle rectangle_argument(const ManagedCall &call, const VariantArg *rectangle) {
    std::optional<Rectangle> value = argument_value<Rectangle>(call, rectangle);
    if (!value) {
        throw AlreadyRaised{};
    }
    return *value;
}

std::vector<int32_t> int32_array_values(const ManagedCall &call, const VariantArg *array, const char *parameter) {
    std::optional<std::shared_ptr<GenericArray>> given = int32_array_argument(call, array);
    if (!given) {
        throw AlreadyRaised{};
    }
    if (!*given) {
        throw ManagedFault{"System.ArgumentNullException",
                           std::string("Value cannot be null. (Parameter '") + parameter + "')"};
    }
    return int32_values(**given);
}

void check_options(const ManagedCall &call, const void *options) {
    if (options != nullptr && !call.instance(options)) {
        throw AlreadyRaised{};
    }
}

void *load_from_path(const ManagedCall &call, const PyStringArg *path, const void *options) {
    return loaded(call, options, [&](const Object &with) -> Object {
        const std::string file_path = path_argument(path, "filePath");
        if (!loader_registry().registered().empty()) {
            if (std::shared_ptr<StreamObject> stream = file_stream(file_path)) {
                if (std::optional<Object> image = load_by_registered(stream, with)) {
                    return *image;
                }
            }
        }
        return load_image_file(file_path);
    });
}

void *load_from_stream(const ManagedCall &call, const VariantArg *stream, const void *options) {
    return loaded(call, options, [&](const Object &with) -> Object {
        std::shared_ptr<StreamObject> source = stream_argument(call, stream, "stream");
        if (!loader_registry().registered().empty()) {
            if (std::optional<Object> image = load_by_registered(source, with)) {
                return *image;
            }
        }
        return load_image_stream(source);
    });
}

void *new_raster_image(const ManagedCall &call, int32_t width, int32_t height, const VariantArg *argb_32_pixels,
                       const std::string &path) {
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        check_image_size(width, height);
        auto image = std::make_shared<RasterImage>(Pixels(width, height), kRgba32Bpp);
        if (argb_32_pixels != nullptr) {
            image->set_area_pixels(image->bounds(), int32_array_values(call, argb_32_pixels, "argb32Pixels"));
        }
        image->keep_source(ImageSource{path, nullptr, 0});
        return image;
    }));
}

void *new_raster_image(const ManagedCall &call, int32_t width, int32_t height, const VariantArg *argb_32_pixels) {
    return new_raster_image(call, width, height, argb_32_pixels, std::string());
}

namespace {

const ModelField *field_of(const ManagedObject *object, const char *name) {
    auto *model = dynamic_cast<const ModelObject *>(object);
    auto found = model != nullptr ? model->fields.find(name) : decltype(model->fields.find(name))();
    return model != nullptr && found != model->fields.end() ? &found->second : nullptr;
}

// The path of the file source the options name, where an image made with
// them is saved; empty for none.
std::string created_path(const ManagedCall &call, const void *options) {
    std::shared_ptr<ManagedObject> with = options != nullptr ? call.instance(options) : nullptr;
    const ModelField *source = field_of(with.get(), "Source");
    const ModelField *path = source != nullptr ? field_of(source->object.get(), "FilePath") : nullptr;
    return path != nullptr && path->text ? utf8_of_units(*path->text) : std::string();
}

} // namespace

void *create_with_options(const ManagedCall &call, const void *options, int32_t width, int32_t height,
                          const VariantArg *argb_32_pixels) {
    std::optional<std::optional<Object>> created = guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        check_options(call, options);
        return creator_registry().registered().empty()
                   ? std::nullopt
                   : create_by_registered(object_behind(options), width, height);
    });
    if (!created) {
        return nullptr;
    }
    if (*created) {
        return new_handle(std::optional<Object>(**created));
    }
    return new_raster_image(call, width, height, argb_32_pixels, created_path(call, options));
}

void save_to_path(const ManagedCall &call, const void *self, const ManagedClass &owner, const PyStringArg *path,
                  bool over_write, const SaveOptions *with) {
    on_image(call, self, owner, [&](RasterImage &image) {
        const std::string file_path = path_argument(path, "filePath");
        if (with == nullptr) {
            save_image_file(image, image.bounds(), file_path, over_write);
            return;
        }
        SaveRequest request = save_request(call, self, owner, *with);
        auto memory = std::make_shared<MemoryStream>(std::vector<uint8_t>());
        if (exported_by_registered(request, memory)) {
            write_file(memory->contents(), file_path, over_write);
        } else {
            save_image_file(image, area_of(request), file_path, over_write, request.layout);
        }
    });
}

namespace {

// A GIF image saves as its blocks, whatever C++ class made it: whether the
// save is done (a bad handle's exception raised included).
bool saved_as_gif(const ManagedCall &call, const void *self, const VariantArg *stream) {
    std::shared_ptr<ManagedObject> object = call.instance(self);
    if (object && !is_gif_image(*object)) {
        return false;
    }
    if (object) {
        guarded([&] { save_gif_image(*object, stream_argument(call, stream, "stream")); });
    }
    return true;
}

} // namespace

void save_to_stream(const ManagedCall &call, const void *self, const ManagedClass &owner, const VariantArg *stream,
                    const SaveOptions *with) {
    if (saved_as_gif(call, self, stream)) {
        return;
    }
    on_image(call, self, owner, [&](RasterImage &image) {
        std::shared_ptr<StreamObject> destination = stream_argument(call, stream, "stream");
        if (with == nullptr) {
            save_image_stream(image, image.bounds(), *destination);
            return;
        }
        SaveRequest request = save_request(call, self, owner, *with);
        if (!exported_by_registered(request, destination)) {
            save_image_stream(image, area_of(request), *destination, request.layout);
        }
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
        image.resize(width, height, resize_mode(call, settings));
    });
}

} // namespace zstandin
