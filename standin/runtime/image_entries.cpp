#include "standin/runtime/image_entries.h"

#include <cmath>
#include <cstdint>

#include <filesystem>
#include <fstream>
#include <new>

#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/gif_blocks.h"
#include "standin/runtime/image_registries.h"
#include "standin/runtime/int32_array.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/resize_settings.h"
#include "standin/runtime/save_layout.h"
#include "standin/runtime/stream_argument.h"
#include "standin/runtime/stream_memory.h"
#include "standin/runtime/stream_python.h"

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

// What a save with options was given: the image, its options and the
// bounds rectangle.
struct SaveRequest {
    Object image;
    Object options;
    std::optional<Rectangle> bounds;
    const PixelLayout *layout; // null: the image's own
};

SaveRequest save_request(const ManagedCall &call, const Object &image, const SaveOptions &with) {
    SaveRequest request{image, nullptr, std::nullopt, nullptr};
    check_options(call, with.options);
    request.options = object_behind(with.options);
    request.layout = save_layout(request.options);
    if (with.rectangle != nullptr) {
        request.bounds = rectangle_argument(call, with.rectangle);
    }
    return request;
}

// Whether a registered exporter took the image.  The exporters' Python code
// may dispose of it: when none took it, it is saved only while it is live.
bool exported_by_registered(const SaveRequest &request, const std::shared_ptr<StreamObject> &stream) {
    if (exporter_registry().registered().empty()) {
        return false;
    }
    if (export_by_registered(request.image, stream, request.options, request.bounds)) {
        return true;
    }
    if (request.image->is_disposed()) {
        throw disposed_fault(*request.image);
    }
    return false;
}

// The part of the image a save writes, and the layout it writes in (no
// request: a save without options, all of it in its own).
Rectangle area_of(const RasterImage &image, const std::optional<SaveRequest> &request) {
    return request && request->bounds ? image.covered_area(*request->bounds, "boundsRectangle") : image.bounds();
}

const PixelLayout *layout_of(const std::optional<SaveRequest> &request) { return request ? request->layout : nullptr; }

} // namespace

void keep_model_image_size(FieldKeeper &image, int32_t width, int32_t height) {
    store_number(image.fields["Width"], width);
    store_number(image.fields["Height"], height);
    image.fields["Size"].object = std::make_shared<BoxedValue<Size>>(Size{width, height});
    image.fields["Bounds"].object = std::make_shared<BoxedValue<Rectangle>>(Rectangle{0, 0, width, height});
    // A vector image's size in its float forms too.
    store_number(image.fields["WidthF"], static_cast<float>(width));
    store_number(image.fields["HeightF"], static_cast<float>(height));
    image.fields["SizeF"].object =
        std::make_shared<BoxedValue<SizeF>>(SizeF{static_cast<float>(width), static_cast<float>(height)});
}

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
        pass_on_thread_end();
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

namespace {

// A new 32-bit image of a size checked, all 0 or the ARGB values given.
std::shared_ptr<RasterImage> made_raster_image(int32_t width, int32_t height,
                                               const std::optional<std::vector<int32_t>> &argb, ImageSource source) {
    auto image = std::make_shared<RasterImage>(Pixels(width, height), kRgba32Bpp);
    if (argb) {
        image->set_area_pixels(image->bounds(), *argb);
    }
    image->keep_source(std::move(source));
    return image;
}

// The ARGB values of a pixels argument (none: nullopt).
std::optional<std::vector<int32_t>> pixel_values(const ManagedCall &call, const VariantArg *argb_32_pixels,
                                                 const char *parameter) {
    if (argb_32_pixels == nullptr) {
        return std::nullopt;
    }
    return int32_array_values(call, argb_32_pixels, parameter);
}

} // namespace

void *new_raster_image(const ManagedCall &call, int32_t width, int32_t height, const VariantArg *argb_32_pixels) {
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        check_image_size(width, height);
        return made_raster_image(width, height, pixel_values(call, argb_32_pixels, "argb32Pixels"), ImageSource{});
    }));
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

// The stream of the stream source the options name, where an image made
// with them is saved: a managed stream, or one over a Python file object the
// source keeps; null for none.
std::shared_ptr<StreamObject> created_stream(const ManagedCall &call, const void *options) {
    std::shared_ptr<ManagedObject> with = options != nullptr ? call.instance(options) : nullptr;
    const ModelField *source = field_of(with.get(), "Source");
    const ModelField *stream = source != nullptr ? field_of(source->object.get(), "Stream") : nullptr;
    if (stream != nullptr && stream->python) {
        std::optional<PyRef> file = PyRef::take(stream->python->get());
        if (!file) {
            throw ManagedFault{"System.InvalidOperationException", "The object primitives are not registered."};
        }
        return std::make_shared<PythonFileStream>(std::move(*file));
    }
    return stream != nullptr ? std::dynamic_pointer_cast<StreamObject>(stream->object) : nullptr;
}

// Where an image made with the options saves to: the file or the stream of
// their source, a stream from its position as the image is made.
ImageSource created_source(const ManagedCall &call, const void *options) {
    std::string path = created_path(call, options);
    std::shared_ptr<StreamObject> stream = path.empty() ? created_stream(call, options) : nullptr;
    const int64_t position = stream && stream->can_seek() ? stream->position() : 0;
    return ImageSource{std::move(path), std::move(stream), position};
}

// The pixels of an image made by a registered creator, over the part of it
// the width and height asked for cover, as its SaveArgb32Pixels writes them.
void write_created_pixels(const Object &created, int32_t width, int32_t height, const std::vector<int32_t> &argb) {
    if (!created) {
        throw ManagedFault{"System.NullReferenceException", "Object reference not set to an instance of an object."};
    }
    auto *raster = dynamic_cast<RasterImage *>(created.get());
    if (raster == nullptr) {
        raise_invalid_cast(created->runtime_type()->full_name(), kRasterImageClass.type_name);
        throw AlreadyRaised{};
    }
    raster->set_area_pixels({0, 0, width, height}, argb);
}

} // namespace

// The pixels are read, and their count checked, before a creator is asked:
// the image it makes gets them, as the stand-in's own does.
void *create_with_options(const ManagedCall &call, const void *options, int32_t width, int32_t height,
                          const VariantArg *argb_32_pixels) {
    return new_handle(guarded([&]() -> Object {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        check_options(call, options);
        const std::optional<std::vector<int32_t>> argb = pixel_values(call, argb_32_pixels, "pixels");
        if (argb) {
            check_pixel_count({0, 0, width, height}, argb->size());
        }
        if (!creator_registry().registered().empty()) {
            if (std::optional<Object> created = create_by_registered(object_behind(options), width, height)) {
                if (argb) {
                    write_created_pixels(*created, width, height, *argb);
                }
                return *created;
            }
        }
        check_image_size(width, height);
        return made_raster_image(width, height, argb, created_source(call, options));
    }));
}

// A save asks the registered exporters first when it has options, for every
// image.  When none takes it (or without options), a raster image of the
// stand-in is saved in its format, in the part the bounds cover, a GIF image
// to a stream as its blocks, and any other image (a vector image, a
// document's page) is written nowhere, as by the model.
void save_to_path(const ManagedCall &call, const void *self, const ManagedClass &owner, const PyStringArg *path,
                  bool over_write, const SaveOptions *with) {
    guarded([&] {
        const Object image = class_instance<ManagedObject>(call, self, owner);
        const std::string file_path = path_argument(path, "filePath");
        std::optional<SaveRequest> request;
        if (with != nullptr) {
            request = save_request(call, image, *with);
            auto memory = std::make_shared<MemoryStream>(std::vector<uint8_t>());
            if (exported_by_registered(*request, memory)) {
                write_file(memory->contents(), file_path, over_write);
                return;
            }
        }
        if (auto *raster = dynamic_cast<RasterImage *>(image.get())) {
            save_image_file(*raster, area_of(*raster, request), file_path, over_write, layout_of(request));
        }
    });
}

void save_to_stream(const ManagedCall &call, const void *self, const ManagedClass &owner, const VariantArg *stream,
                    const SaveOptions *with) {
    guarded([&] {
        const Object image = class_instance<ManagedObject>(call, self, owner);
        const std::shared_ptr<StreamObject> destination = stream_argument(call, stream, "stream");
        std::optional<SaveRequest> request;
        if (with != nullptr) {
            request = save_request(call, image, *with);
            if (exported_by_registered(*request, destination)) {
                return;
            }
        }
        auto *raster = dynamic_cast<RasterImage *>(image.get());
        // A GIF image saves its blocks, whatever C++ class made it; a bounds
        // rectangle must meet its pixels all the same.
        if (is_gif_image(*image)) {
            if (raster != nullptr) {
                area_of(*raster, request);
            }
            save_gif_image(*image, destination);
        } else if (raster != nullptr) {
            save_image_stream(*raster, area_of(*raster, request), *destination, layout_of(request));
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

void resize_proportionally(const ManagedCall &call, const void *self, const ManagedClass &owner, bool width_given,
                           int32_t size, int32_t resize_type, const void *const *settings) {
    on_image(call, self, owner, [&](RasterImage &image) {
        if (settings != nullptr && *settings == nullptr) {
            throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'settings')"};
        }
        const int32_t side = width_given ? image.width() : image.height();
        const int32_t other = width_given ? image.height() : image.width();
        // An image without pixels refuses the resize as every resize does,
        // and a side past Int32 as one too large.
        const double exact = side == 0 ? 0.0 : static_cast<double>(other) * size / side;
        const int32_t in_proportion = exact >= INT32_MAX   ? INT32_MAX
                                      : exact <= INT32_MIN ? INT32_MIN
                                                           : static_cast<int32_t>(std::lround(exact));
        const int32_t mode = settings != nullptr ? resize_mode(call, *settings) : resize_type;
        image.resize(width_given ? size : in_proportion, width_given ? in_proportion : size, mode);
    });
}

} // namespace zstandin
