// The managed side of the image format interfaces: what a loader, exporter
// or creator and their descriptors do, whether the stand-in implements them
// itself (its own format, runtime/zsri_plugins.cpp) or a Python
// implementation does.  A Python implementation handed over as a VariantArg
// of kind 2 is kept by a proxy of the interface (runtime/python_proxies.cpp),
// a managed object of type "Zorvik.Standin.PythonProxy" holding a reference
// of its own, whose members call the module's reverse entries.
//
// Every member may throw ManagedFault (or AlreadyRaised); a Python failure is
// Zorvik.Tiblor.Interop.PythonException with the Python error's text.
#ifndef ZORVIK_STANDIN_RUNTIME_IMAGE_PLUGINS_H
#define ZORVIK_STANDIN_RUNTIME_IMAGE_PLUGINS_H

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/managed_abi.h"
#include "standin/runtime/geometry.h"
#include "standin/runtime/interface_types.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/stream_object.h"

namespace zstandin {

using Object = std::shared_ptr<ManagedObject>;

class ImageDescriptor {
  public:
    virtual ~ImageDescriptor() = default;
    virtual uint64_t supported_format() = 0; // a FileFormat value
};

class ImageLoader {
  public:
    virtual ~ImageLoader() = default;
    // The image (null: none).
    virtual Object load(const Object &container, const Object &options) = 0;
};

class ImageLoaderDescriptor : public ImageDescriptor {
  public:
    virtual bool can_load(const Object &container, const Object &options) = 0;
    virtual Object create_instance() = 0; // an ImageLoader, or null
};

class ImageExporter {
  public:
    virtual ~ImageExporter() = default;
    virtual void export_image(const Object &image, const std::shared_ptr<StreamObject> &stream, const Object &options,
                              const std::optional<Rectangle> &bounds) = 0;
};

class ImageExporterDescriptor : public ImageDescriptor {
  public:
    virtual bool can_export(const Object &image, const Object &options) = 0;
    virtual Object create_instance() = 0; // an ImageExporter, or null
};

class ImageCreator {
  public:
    virtual ~ImageCreator() = default;
    virtual Object create(const Object &container, const Object &options, int32_t width, int32_t height) = 0;
};

class ImageCreatorDescriptor : public ImageDescriptor {
  public:
    virtual bool can_create(const Object &options) = 0;
    virtual Object create_instance() = 0; // an ImageCreator, or null
};

// One block of raw data: the bytes of `rectangle`, from `start` to `end`.
struct RawDataPart {
    Rectangle rectangle;
    std::vector<uint8_t> data;
    Point start;
    Point end;
};

class PartialRawDataLoader {
  public:
    virtual ~PartialRawDataLoader() = default;
    // `load_options` for the form that has them (null options included).
    virtual void process(const RawDataPart &part, const std::optional<Object> &load_options) = 0;
};

// The GIF block model's interfaces: a block that saves itself, and a loader
// of blocks (runtime/gif_blocks.h keeps them).
class GifBlockSaver {
  public:
    virtual ~GifBlockSaver() = default;
    virtual void save(const std::shared_ptr<StreamObject> &stream) = 0;
};

class GifBlockLoaderDescriptor {
  public:
    virtual ~GifBlockLoaderDescriptor() = default;
    virtual bool can_load(const Object &container) = 0;
    // The block (a GifBlockSaver proxy or a managed block; null: none);
    // `palette` is lent: a Python palette as the proxy that keeps it.
    virtual Object load(const Object &container, const Object &palette) = 0;
};

// A WebP frame the image takes: its placement and timing.
class WebPFrame {
  public:
    struct Placement {
        int16_t left, top, duration;
    };
    virtual ~WebPFrame() = default;
    virtual Placement placement() = 0;
};

// A Python implementation on the managed side.
class PythonProxy : public ManagedObject {
  public:
    explicit PythonProxy(PyRef implementation) : implementation_(std::move(implementation)) {}
    std::shared_ptr<RuntimeType> runtime_type() const override;
    PyObject *implementation() const { return implementation_.get(); }

  private:
    PyRef implementation_;
};

inline constexpr const char *kPythonProxyType = "Zorvik.Standin.PythonProxy";

// A managed object of the stand-in whose type implements `Interface`.
template <const ManagedInterface &Interface> class ManagedImplementation : public ManagedObject {
  public:
    explicit ManagedImplementation(const char *type_name) : type_name_(type_name) {}
    std::shared_ptr<RuntimeType> runtime_type() const override {
        return implementing_type(type_name_, {&Interface});
    }

  private:
    const char *type_name_;
};

// ---- interface arguments and results -------------------------------------

// A proxy of interface I for a Python implementation (a reference taken).
template <typename I> Object python_proxy(PyObject *implementation);
extern template Object python_proxy<ImageLoaderDescriptor>(PyObject *);
extern template Object python_proxy<ImageExporterDescriptor>(PyObject *);
extern template Object python_proxy<ImageCreatorDescriptor>(PyObject *);
extern template Object python_proxy<ImageLoader>(PyObject *);
extern template Object python_proxy<ImageExporter>(PyObject *);
extern template Object python_proxy<ImageCreator>(PyObject *);
extern template Object python_proxy<PartialRawDataLoader>(PyObject *);
extern template Object python_proxy<GifBlockSaver>(PyObject *);
extern template Object python_proxy<GifBlockLoaderDescriptor>(PyObject *);
extern template Object python_proxy<WebPFrame>(PyObject *);

// The object behind a live handle (null for null), for a handle an entry
// hands back.
Object object_behind(const void *handle);
// The object behind a handle argument (through `call`, which raises for a
// bad one: AlreadyRaised) or a handle an entry answered (without); null for
// null.
inline Object handle_argument(const ManagedCall *call, const void *handle) {
    if (call == nullptr || handle == nullptr) {
        return object_behind(handle);
    }
    Object object = call->instance(handle);
    if (!object) {
        throw AlreadyRaised{};
    }
    return object;
}
// The implementation of interface I an argument or answer carries: kind 2 a
// Python implementation (a proxy), kind 0 a managed object of a type
// implementing it (System.InvalidCastException otherwise), null for null.
template <typename I> Object implementation_of(const ManagedCall *call, const VariantArg &value, const char *type_name) {
    Object object;
    if (value.kind == 2) {
        return value.value != nullptr ? python_proxy<I>(static_cast<PyObject *>(value.value)) : nullptr;
    }
    if (value.kind > 1) {
        throw ManagedFault{"System.InvalidCastException",
                           std::string("Unable to cast object of type 'Zorvik.Tiblor.Interop.PythonObject' to type '") +
                               type_name + "'."};
    }
    object = handle_argument(call, value.value);
    if (object && !dynamic_cast<I *>(object.get())) {
        throw ManagedFault{"System.InvalidCastException", "Unable to cast object of type '" +
                                                              object->runtime_type()->full_name() + "' to type '" +
                                                              type_name + "'."};
    }
    return object;
}
// A reference of our own to a Python object (System.InvalidOperationException
// before the object primitives are registered).
PyRef own_reference(PyObject *obj);
// An implementation answered to the module: a Python one as kind 6 with a
// reference that passes to the receiver (the proxy that keeps it may go
// before the receiver takes it), a managed one as kind 0 with a new handle.
void answer_owned(VariantArg *out, const Object &implementation);
// A new array of the generic code's class holding the implementations in
// order (a Python one by a reference of the array's own, lent back as
// itself); its handle.  System.InvalidOperationException for a code without
// an array class.
void *implementations_array(const char *code, const std::vector<Object> &implementations);
// The same Python object or managed object.
bool same_implementation(const Object &a, const Object &b);

} // namespace zstandin

#endif
