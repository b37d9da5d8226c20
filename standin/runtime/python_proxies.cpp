// The proxies through which the managed side calls Python implementations of
// the image format interfaces: every member is one reverse entry, its
// handles new ones for the entry to take over (the call's own until it is
// made), what it hands back resolved before its slots are released.  Also
// how implementations are lent to a call, answered to the module and listed
// in an array.
#include <string>

#include "standin/runtime/boxed_value.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/gif_blocks.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/image_plugins.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/reverse_call.h"
#include "standin/runtime/runtime_type.h"

namespace zstandin {

namespace {

// Throws instead of returning null, so callers can pass the result straight to hand_over without a
// test.
PyObject *bytearray_of(const std::vector<uint8_t> &data) {
    py_bytes_builder_fn build = registrations().bytes_builder;
    if (build == nullptr) {
        throw ManagedFault{"System.InvalidOperationException", "The bytes builder is not registered."};
    }
    PyObject *bytes = build(data.data(), static_cast<int32_t>(data.size()));
    if (bytes == nullptr) {
        throw_python_failure();
    }
    return bytes;
}

// Wraps a copy of a plain value in a managed object, so that it can be passed by handle like the
// other arguments.
template <typename V> std::shared_ptr<ManagedObject> box_of(const V &value) {
    return std::make_shared<BoxedValue<V>>(value);
}

// An implementation lent to a call: a proxy as kind 2 with its Python object
// (borrowed), a managed object as kind 0 with a handle the call hands over.
template <size_t N> VariantArg lent_implementation(ReverseCall<N> &call, const Object &implementation) {
    // Unwrapping gives the Python side its own object back instead of a handle to a proxy. The
    // pointer is borrowed from the proxy, so `implementation` must stay alive until the call has
    // been made.
    if (auto *proxy = dynamic_cast<PythonProxy *>(implementation.get())) {
        return VariantArg{2, proxy->implementation()};
    }
    return VariantArg{0, call.hand_over(implementation)};
}

// Entries answer with an int32_t, and any non-zero value counts as true, not just 1.
bool answered_true(int32_t answer) { return answer != 0; }

// A descriptor's supported format through the getter entry at `position`.
uint64_t supported_format_at(int position, PyObject *implementation) {
    // Here and below, the number given to ReverseCall counts the entry's inputs, with the
    // implementation included and the out pointer left out. This getter has the implementation
    // alone, so it is 1.
    ReverseCall<1> call(position);
    uint64_t format = 0;
    call(implementation, &format);
    return format;
}

// What create_instance gave: a proxy of I or a managed implementation of it.
template <typename I> Object created_instance(int position, PyObject *implementation, const char *type_name) {
    ReverseCall<1> call(position);
    // Zeroed first, so an entry that writes nothing leaves kind 0 with a null value.
    VariantArg created{};
    call(implementation, &created);
    return implementation_of<I>(nullptr, created, type_name);
}

// As both a PythonProxy and the interface, an instance can be used wherever a managed descriptor
// can, while a dynamic_cast to PythonProxy still leads back to the Python object. The other
// proxies follow the same shape.
class PythonLoaderDescriptor : public PythonProxy, public ImageLoaderDescriptor {
  public:
    using PythonProxy::PythonProxy;
    uint64_t supported_format() override {
        return supported_format_at(reverse::kLoaderDescriptorSupportedFormat, implementation());
    }
    bool can_load(const Object &container, const Object &options) override {
        ReverseCall<3> call(reverse::kLoaderDescriptorCanLoad);
        // Starts at 0, so an answer that was never written reads as false.
        int32_t answer = 0;
        call(implementation(), call.hand_over(container), call.hand_over(options), &answer);
        return answered_true(answer);
    }
    Object create_instance() override {
        return created_instance<ImageLoader>(reverse::kLoaderDescriptorCreateInstance, implementation(),
                                             kLoaderInterface.type_name);
    }
};

class PythonLoader : public PythonProxy, public ImageLoader {
  public:
    using PythonProxy::PythonProxy;
    Object load(const Object &container, const Object &options) override {
        ReverseCall<3> call(reverse::kImageLoaderLoad);
        void *image = nullptr;
        call(implementation(), call.hand_over(container), call.hand_over(options), &image);
        // The lookup is part of the return expression, so it runs before `call` goes out of scope.
        // Moving it after the call's lifetime would look up a handle whose slot may be gone.
        return object_behind(image);
    }
};

class PythonExporterDescriptor : public PythonProxy, public ImageExporterDescriptor {
  public:
    using PythonProxy::PythonProxy;
    uint64_t supported_format() override {
        return supported_format_at(reverse::kExporterDescriptorSupportedFormat, implementation());
    }
    bool can_export(const Object &image, const Object &options) override {
        ReverseCall<3> call(reverse::kExporterDescriptorCanExport);
        int32_t answer = 0;
        call(implementation(), call.hand_over(image), call.hand_over(options), &answer);
        return answered_true(answer);
    }
    Object create_instance() override {
        return created_instance<ImageExporter>(reverse::kExporterDescriptorCreateInstance, implementation(),
                                               kExporterInterface.type_name);
    }
};

class PythonExporter : public PythonProxy, public ImageExporter {
  public:
    using PythonProxy::PythonProxy;
    void export_image(const Object &image, const std::shared_ptr<StreamObject> &stream, const Object &options,
                      const std::optional<Rectangle> &bounds) override {
        // With and without bounds are two separate entries, so absent bounds choose the four-input
        // one instead of passing a null box.
        if (bounds) {
            ReverseCall<5> call(reverse::kImageExporterExportBounds);
            // The stream travels in a VariantArg of kind 0, while the image, the options and the
            // boxed bounds are passed as bare handles.
            const VariantArg target{0, call.hand_over(stream)};
            call(implementation(), call.hand_over(image), target, call.hand_over(options),
                 call.hand_over(box_of(*bounds)));
        } else {
            ReverseCall<4> call(reverse::kImageExporterExport);
            const VariantArg target{0, call.hand_over(stream)};
            call(implementation(), call.hand_over(image), target, call.hand_over(options));
        }
    }
};

class PythonCreatorDescriptor : public PythonProxy, public ImageCreatorDescriptor {
  public:
    using PythonProxy::PythonProxy;
    uint64_t supported_format() override {
        return supported_format_at(reverse::kCreatorDescriptorSupportedFormat, implementation());
    }
    bool can_create(const Object &options) override {
        ReverseCall<2> call(reverse::kCreatorDescriptorCanCreate);
        int32_t answer = 0;
        call(implementation(), call.hand_over(options), &answer);
        return answered_true(answer);
    }
    Object create_instance() override {
        return created_instance<ImageCreator>(reverse::kCreatorDescriptorCreateInstance, implementation(),
                                              kCreatorInterface.type_name);
    }
};

class PythonCreator : public PythonProxy, public ImageCreator {
  public:
    using PythonProxy::PythonProxy;
    Object create(const Object &container, const Object &options, int32_t width, int32_t height) override {
        ReverseCall<5> call(reverse::kImageCreatorCreate);
        void *image = nullptr;
        // The sizes go by value and need no handle; with the implementation and the two handles
        // they make up the five inputs.
        call(implementation(), call.hand_over(container), call.hand_over(options), width, height, &image);
        return object_behind(image);
    }
};

class PythonRawDataLoader : public PythonProxy, public PartialRawDataLoader {
  public:
    using PythonProxy::PythonProxy;
    void process(const RawDataPart &part, const std::optional<Object> &load_options) override {
        // Tests whether options were given, not whether they are null: an optional holding a null
        // object still takes this branch and its six-input entry.
        if (load_options) {
            ReverseCall<6> call(reverse::kRawDataLoaderProcessWithOptions);
            // The language fixes no left-to-right order for these arguments, so bytearray_of may
            // throw after some boxes were handed over. The call has not been made then and still
            // owns those handles.
            call(implementation(), call.hand_over(box_of(part.rectangle)), call.hand_over(bytearray_of(part.data)),
                 call.hand_over(box_of(part.start)), call.hand_over(box_of(part.end)), call.hand_over(*load_options));
        } else {
            ReverseCall<5> call(reverse::kRawDataLoaderProcess);
            call(implementation(), call.hand_over(box_of(part.rectangle)), call.hand_over(bytearray_of(part.data)),
                 call.hand_over(box_of(part.start)), call.hand_over(box_of(part.end)));
        }
    }
};

class PythonGifBlock : public PythonProxy, public GifBlockSaver {
  public:
    using PythonProxy::PythonProxy;
    void save(const std::shared_ptr<StreamObject> &stream) override {
        ReverseCall<2> call(reverse::kGifBlockSave);
        call(implementation(), VariantArg{0, call.hand_over(stream)});
    }
};

class PythonGifBlockLoaderDescriptor : public PythonProxy, public GifBlockLoaderDescriptor {
  public:
    using PythonProxy::PythonProxy;
    bool can_load(const Object &container) override {
        ReverseCall<2> call(reverse::kGifLoaderDescriptorCanLoad);
        int32_t answer = 0;
        call(implementation(), call.hand_over(container), &answer);
        return answered_true(answer);
    }
    Object load(const Object &container, const Object &palette) override {
        ReverseCall<3> call(reverse::kGifLoaderDescriptorLoad);
        // The palette may itself be implemented in Python, so it is lent by kind, while the
        // container goes as a handle. It is built before the call so that its handle belongs to
        // the same ReverseCall.
        const VariantArg lent = lent_implementation(call, palette);
        VariantArg block{};
        call(implementation(), call.hand_over(container), lent, &block);
        return gif_block_of(nullptr, block);
    }
};

// Only declared here, so python_proxy of an interface without a specialisation below fails to
// compile.
template <typename I> struct ProxyOf;
// Each value read through its getter; the first that fails ends the read.
class PythonWebPFrame : public PythonProxy, public WebPFrame {
  public:
    using PythonProxy::PythonProxy;
    // Braced initialisers are evaluated left to right, so the getters run as left, top, duration;
    // if top throws, duration is not asked for.
    Placement placement() override { return {read(reverse::kFrameGetLeft), read(reverse::kFrameGetTop),
                                             read(reverse::kFrameGetDuration)}; }

  private:
    int16_t read(int position) {
        // Each value is a reverse call of its own, so Python code runs three times for one
        // placement and could change the frame in between.
        ReverseCall<1> call(position);
        int16_t value = 0;
        call(implementation(), &value);
        return value;
    }
};

// A further interface needs a specialisation here and an explicit instantiation of python_proxy
// below.
template <> struct ProxyOf<GifBlockSaver> { using type = PythonGifBlock; };
template <> struct ProxyOf<WebPFrame> { using type = PythonWebPFrame; };
template <> struct ProxyOf<GifBlockLoaderDescriptor> { using type = PythonGifBlockLoaderDescriptor; };
template <> struct ProxyOf<ImageLoaderDescriptor> { using type = PythonLoaderDescriptor; };
template <> struct ProxyOf<ImageLoader> { using type = PythonLoader; };
template <> struct ProxyOf<ImageExporterDescriptor> { using type = PythonExporterDescriptor; };
template <> struct ProxyOf<ImageExporter> { using type = PythonExporter; };
template <> struct ProxyOf<ImageCreatorDescriptor> { using type = PythonCreatorDescriptor; };
template <> struct ProxyOf<ImageCreator> { using type = PythonCreator; };
template <> struct ProxyOf<PartialRawDataLoader> { using type = PythonRawDataLoader; };

} // namespace

// The type is the same for every proxy, whichever interface it implements, so the interface has to
// be told by dynamic_cast and not by runtime type.
std::shared_ptr<RuntimeType> PythonProxy::runtime_type() const { return runtime_type_named(kPythonProxyType); }

// Takes a further reference and leaves the caller's alone, so a borrowed pointer may be passed. An
// empty result from take becomes a fault here, which spares callers the test.
PyRef own_reference(PyObject *obj) {
    std::optional<PyRef> reference = PyRef::take(obj);
    if (!reference) {
        throw ManagedFault{"System.InvalidOperationException", "The object primitives are not registered."};
    }
    return std::move(*reference);
}

template <typename I> Object python_proxy(PyObject *implementation) {
    // The proxy holds its own reference, so the Python object lives at least as long as the proxy.
    // Two calls for one object make two distinct proxies, which same_implementation still treats
    // as equal.
    return std::make_shared<typename ProxyOf<I>::type>(own_reference(implementation));
}

// The template's body is in this source file, so other files can link only to the instantiations
// listed here.
template Object python_proxy<ImageLoaderDescriptor>(PyObject *);
template Object python_proxy<ImageExporterDescriptor>(PyObject *);
template Object python_proxy<ImageCreatorDescriptor>(PyObject *);
template Object python_proxy<ImageLoader>(PyObject *);
template Object python_proxy<ImageExporter>(PyObject *);
template Object python_proxy<ImageCreator>(PyObject *);
template Object python_proxy<PartialRawDataLoader>(PyObject *);
template Object python_proxy<GifBlockSaver>(PyObject *);
template Object python_proxy<GifBlockLoaderDescriptor>(PyObject *);
template Object python_proxy<WebPFrame>(PyObject *);

Object object_behind(const void *handle) {
    // Null is a legal answer and stays null; only a non-null handle that leads to no object is a
    // fault.
    if (handle == nullptr) {
        return nullptr;
    }
    HandleState state;
    Object object = handles().find(handle, state);
    if (!object) {
        throw ManagedFault{"System.ObjectDisposedException", "Cannot access a disposed object."};
    }
    return object;
}

// Gives the receiver ownership, unlike lent_implementation. A proxy goes out as kind 6 with a new
// reference, where lending uses kind 2 and a borrowed pointer. A managed object gets a new handle,
// and a null implementation becomes kind 0 with a null value.
void answer_owned(VariantArg *out, const Object &implementation) {
    auto *proxy = dynamic_cast<PythonProxy *>(implementation.get());
    if (proxy == nullptr) {
        *out = VariantArg{0, implementation ? handles().add(implementation) : nullptr};
        return;
    }
    *out = VariantArg{6, own_reference(proxy->implementation()).release()};
}

void *implementations_array(const char *code, const std::vector<Object> &implementations) {
    std::shared_ptr<GenericArray> array = new_generic_array(code, implementations.size());
    if (!array) {
        throw ManagedFault{"System.InvalidOperationException", std::string("no array class of ") + code};
    }
    for (size_t i = 0; i < implementations.size(); ++i) {
        auto *proxy = dynamic_cast<PythonProxy *>(implementations[i].get());
        // A proxy is unwrapped, and the array keeps its own reference to the Python object; a
        // managed implementation is stored as the object itself. For a proxy followed by a managed
        // object, items[0] holds a PyRef and items[1] the shared object.
        array->items[i] = proxy != nullptr ? GenericItem{own_reference(proxy->implementation())}
                                           : GenericItem{implementations[i]};
    }
    // The local pointer goes away on return, so from here the handle is what keeps the array
    // reachable, and the receiver has to release it.
    return handles().add(array);
}

bool same_implementation(const Object &a, const Object &b) {
    auto *proxy_a = dynamic_cast<PythonProxy *>(a.get());
    auto *proxy_b = dynamic_cast<PythonProxy *>(b.get());
    // Proxies compare by the Python object behind them, not by their own address, so two made
    // separately for one object are the same. A proxy and a managed object are never the same, and
    // two null pointers reach the last line and compare equal.
    if (proxy_a != nullptr || proxy_b != nullptr) {
        return proxy_a != nullptr && proxy_b != nullptr && proxy_a->implementation() == proxy_b->implementation();
    }
    return a == b;
}

} // namespace zstandin
