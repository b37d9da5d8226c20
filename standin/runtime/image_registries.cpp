#include "standin/runtime/image_registries.h"

#include <algorithm>
#include <utility>

#include "standin/runtime/gif_blocks.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/stream_container.h"
#include "standin/runtime/stream_memory.h"
#include "standin/runtime/zsri_plugins.h"

namespace zstandin {

template <typename D> void DescriptorRegistry<D>::add(const Object &descriptor) {
    for (const Object &known : all()) {
        if (same_implementation(known, descriptor)) {
            return;
        }
    }
    registered_.push_back(descriptor);
}

template <typename D> void DescriptorRegistry<D>::remove(const Object &descriptor) {
    auto found = std::find_if(registered_.begin(), registered_.end(),
                              [&](const Object &known) { return same_implementation(known, descriptor); });
    if (found != registered_.end()) {
        // Dropping the proxy may run Python code that comes back here.
        Object dropped = std::move(*found);
        registered_.erase(found);
    }
}

template <typename D> std::vector<Object> DescriptorRegistry<D>::all() {
    if (!builtin_) {
        builtin_ = make_builtin_();
    }
    std::vector<Object> descriptors = registered_;
    descriptors.push_back(builtin_);
    return descriptors;
}

template <typename D> uint64_t DescriptorRegistry<D>::formats() {
    uint64_t formats = 0;
    for (const Object &descriptor : all()) {
        formats |= dynamic_cast<D &>(*descriptor).supported_format();
    }
    return formats;
}

template <typename D>
Object DescriptorRegistry<D>::first(const std::vector<Object> &descriptors, const std::function<bool(D &)> &answers) {
    for (const Object &descriptor : descriptors) {
        if (answers(dynamic_cast<D &>(*descriptor))) {
            return descriptor;
        }
    }
    return nullptr;
}

template class DescriptorRegistry<ImageLoaderDescriptor>;
template class DescriptorRegistry<ImageExporterDescriptor>;
template class DescriptorRegistry<ImageCreatorDescriptor>;

DescriptorRegistry<ImageLoaderDescriptor> &loader_registry() {
    static auto &instance = never_destroyed<DescriptorRegistry<ImageLoaderDescriptor>>(&new_zsri_loader_descriptor);
    return instance;
}

DescriptorRegistry<ImageExporterDescriptor> &exporter_registry() {
    static auto &instance =
        never_destroyed<DescriptorRegistry<ImageExporterDescriptor>>(&new_zsri_exporter_descriptor);
    return instance;
}

DescriptorRegistry<ImageCreatorDescriptor> &creator_registry() {
    static auto &instance = never_destroyed<DescriptorRegistry<ImageCreatorDescriptor>>(&new_zsri_creator_descriptor);
    return instance;
}

void reset_image_registries() {
    // Dropping a Python descriptor may run Python code that comes back here:
    // the locals go, in reverse order, once every registry is empty.
    const std::vector<Object> gif = std::exchange(gif_descriptors(), {});
    const std::vector<Object> loaders = loader_registry().take_registered();
    const std::vector<Object> exporters = exporter_registry().take_registered();
    const std::vector<Object> creators = creator_registry().take_registered();
}

Object container_over(const std::shared_ptr<StreamObject> &stream) {
    return std::make_shared<StreamContainer>(stream, false);
}

Object first_loader_descriptor(const std::vector<Object> &descriptors, const Object &container,
                               const Object &options) {
    StreamObject &stream = *dynamic_cast<StreamContainer &>(*container).stream();
    const bool rewinds = stream.can_seek();
    const int64_t start = rewinds ? stream.position() : 0;
    return DescriptorRegistry<ImageLoaderDescriptor>::first(descriptors, [&](ImageLoaderDescriptor &descriptor) {
        if (rewinds) {
            stream.seek(start, 0);
        }
        const bool answers = descriptor.can_load(container, options);
        if (rewinds) {
            stream.seek(start, 0);
        }
        return answers;
    });
}

std::optional<Object> load_by_registered(const std::shared_ptr<StreamObject> &stream, const Object &options) {
    const Object container = container_over(stream);
    const Object descriptor = first_loader_descriptor(loader_registry().registered(), container, options);
    if (!descriptor) {
        return std::nullopt;
    }
    const Object loader = dynamic_cast<ImageLoaderDescriptor &>(*descriptor).create_instance();
    return created_as<ImageLoader>(loader).load(container, options);
}

bool export_by_registered(const Object &image, const std::shared_ptr<StreamObject> &stream, const Object &options,
                          const std::optional<Rectangle> &bounds) {
    const Object descriptor = DescriptorRegistry<ImageExporterDescriptor>::first(
        exporter_registry().registered(),
        [&](ImageExporterDescriptor &candidate) { return candidate.can_export(image, options); });
    if (!descriptor) {
        return false;
    }
    const Object exporter = dynamic_cast<ImageExporterDescriptor &>(*descriptor).create_instance();
    created_as<ImageExporter>(exporter).export_image(image, stream, options, bounds);
    return true;
}

std::optional<Object> create_by_registered(const Object &options, int32_t width, int32_t height) {
    const Object descriptor = DescriptorRegistry<ImageCreatorDescriptor>::first(
        creator_registry().registered(),
        [&](ImageCreatorDescriptor &candidate) { return candidate.can_create(options); });
    if (!descriptor) {
        return std::nullopt;
    }
    const Object creator = dynamic_cast<ImageCreatorDescriptor &>(*descriptor).create_instance();
    const Object container = container_over(std::make_shared<MemoryStream>(std::vector<uint8_t>()));
    return created_as<ImageCreator>(creator).create(container, options, width, height);
}

} // namespace zstandin
