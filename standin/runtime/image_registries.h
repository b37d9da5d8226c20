// The managed image format registries: the loader, exporter and creator
// descriptors registered, in registration order, each once (a Python
// implementation by its object, a managed one by identity), and after them
// the registry's built-in descriptor of the stand-in's own format, which is
// always there.  A Python implementation is kept by a proxy holding a
// reference of its own, dropped when it is unregistered, when the
// registries are reset and when the runtime shuts down.  A descriptor leaves
// a registry before its proxy goes, so Python code its finaliser runs finds
// every registry whole.
//
// The load, save and create paths of the image classes ask the registered
// descriptors first (`*_by_registered`); the built-in format answers when
// none of them does.  Every function may throw ManagedFault.
#ifndef ZORVIK_STANDIN_RUNTIME_IMAGE_REGISTRIES_H
#define ZORVIK_STANDIN_RUNTIME_IMAGE_REGISTRIES_H

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "standin/runtime/image_plugins.h"

namespace zstandin {

template <typename D> class DescriptorRegistry {
  public:
    explicit DescriptorRegistry(std::function<Object()> make_builtin) : make_builtin_(std::move(make_builtin)) {}

    void add(const Object &descriptor);
    void remove(const Object &descriptor);
    // What is registered, moved out: the registry holds only its built-in
    // descriptor before any of them goes.
    std::vector<Object> take_registered() { return std::exchange(registered_, {}); }
    // In answering order: the registered ones, then the built-in one.  A
    // copy, since Python code asked along the way may register or
    // unregister.
    std::vector<Object> all();
    std::vector<Object> registered() const { return registered_; }
    // Every descriptor's supported format, asked each time.
    uint64_t formats();
    // The first descriptor of `descriptors` for which `answers` holds; null for none.
    static Object first(const std::vector<Object> &descriptors, const std::function<bool(D &)> &answers);

  private:
    std::function<Object()> make_builtin_;
    Object builtin_;
    std::vector<Object> registered_;
};

DescriptorRegistry<ImageLoaderDescriptor> &loader_registry();
DescriptorRegistry<ImageExporterDescriptor> &exporter_registry();
DescriptorRegistry<ImageCreatorDescriptor> &creator_registry();
// Every registry, the GIF block registry's too, back to its built-in
// descriptor alone: all of them emptied first, then what they held dropped.
// A descriptor a finaliser registers meanwhile stays registered, in any
// registry alike, until the next reset.
void reset_image_registries();

// A new container over the stream, leaving the stream open when it goes.
Object container_over(const std::shared_ptr<StreamObject> &stream);

// The first descriptor that can load the container's data, each asked from
// the stream's position at the start.
Object first_loader_descriptor(const std::vector<Object> &descriptors, const Object &container,
                               const Object &options);

// What the first registered descriptor that answers yes makes of the
// request, through the loader, exporter or creator it creates; nullopt when
// none answers yes.
std::optional<Object> load_by_registered(const std::shared_ptr<StreamObject> &stream, const Object &options);
bool export_by_registered(const Object &image, const std::shared_ptr<StreamObject> &stream, const Object &options,
                          const std::optional<Rectangle> &bounds);
std::optional<Object> create_by_registered(const Object &options, int32_t width, int32_t height);

// A created loader, exporter or creator as interface I: null raises
// System.NullReferenceException.
template <typename I> I &created_as(const Object &created) {
    auto *instance = dynamic_cast<I *>(created.get());
    if (instance == nullptr) {
        throw ManagedFault{"System.NullReferenceException", "Object reference not set to an instance of an object."};
    }
    return *instance;
}

} // namespace zstandin

#endif
