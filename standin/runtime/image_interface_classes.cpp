// The managed wrapper classes of the image format interfaces and of
// IPartialRawDataLoader: a wrapper bound to a managed implementation (the
// built-in descriptors of the stand-in's format, what they create, a
// recording raw-data loader) forwards each member to the object behind its
// handle.  Their builtins answer by the object's run-time type.
#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/image_plugins.h"
#include "standin/runtime/stream_argument.h"

namespace zstandin {

namespace {

// The implementation of interface I behind `self`, as an entry of `owner`.
template <typename I> I &implementation(const ManagedCall &call, const void *self, const ManagedInterface &owner) {
    // An intercepted call ends here, before the handle is looked at. Throwing AlreadyRaised
    // unwinds to the guarded block around the caller, so this template may only be used inside
    // one, as the entries below do.
    if (call.intercepted()) {
        throw AlreadyRaised{};
    }
    // An empty Object counts as an error that has already been reported, so no second fault is
    // made for it.
    Object object = call.instance(self);
    if (!object) {
        throw AlreadyRaised{};
    }
    // The handle may belong to a live object of another kind. The cast asks the run-time type
    // whether it implements I, so one object that implements several interfaces can serve behind
    // each of their wrappers, and one that does not gets the managed cast error with both type
    // names.
    auto *instance = dynamic_cast<I *>(object.get());
    if (instance == nullptr) {
        throw ManagedFault{"System.InvalidCastException", "Unable to cast object of type '" +
                                                              object->runtime_type()->full_name() + "' to type '" +
                                                              owner.type_name + "'."};
    }
    return *instance;
}

// Image and stream container handles pass here as well as options, so check_options sees those
// too, each time before the handle is turned into its object.
Object argument(const ManagedCall &call, const void *handle) {
    check_options(call, handle);
    return object_behind(handle);
}

// What create_instance gives, answered in `out` as its own (nothing else
// keeps it); kind 0 null when it raised.
template <typename D> void answer_created(const ManagedCall &call, void *self, const ManagedInterface &owner, VariantArg *out) {
    *out = VariantArg{0, nullptr};
    // The answer is stored only after create_instance has returned. A raise before that, from a
    // wrong self or from the creation itself, leaves the null written above in place.
    guarded([&] { answer_owned(out, implementation<D>(call, self, owner).create_instance()); });
}

uint64_t descriptor_get_SupportedFormat(void *self) {
    ManagedCall call(kImageDescriptorInterface.name, "get_SupportedFormat");
    // The signature needs a number even after a fault, when there is no format to give; or_default
    // supplies it.
    return or_default(guarded([&] {
        return implementation<ImageDescriptor>(call, self, kImageDescriptorInterface).supported_format();
    }));
}

int32_t loader_descriptor_call_000_CanLoad(void *self, void *stream_container, void *load_options) {
    ManagedCall call(kLoaderDescriptorInterface.name, "call_000_CanLoad");
    return truth(guarded([&] {
        // The object expression is evaluated before the call's arguments (a C++17 rule), so a bad
        // self is reported ahead of a bad handle. The order of the two arguments between
        // themselves is left open by the language; do not rely on which one faults first.
        return implementation<ImageLoaderDescriptor>(call, self, kLoaderDescriptorInterface)
            .can_load(argument(call, stream_container), argument(call, load_options));
    }));
}

void loader_descriptor_call_000_CreateInstance(void *self, VariantArg *out) {
    ManagedCall call(kLoaderDescriptorInterface.name, "call_000_CreateInstance");
    answer_created<ImageLoaderDescriptor>(call, self, kLoaderDescriptorInterface, out);
}

void *loader_call_000_Load(void *self, void *stream_container, void *load_options) {
    ManagedCall call(kLoaderInterface.name, "call_000_Load");
    // The conversion to a handle stays outside the guard and takes the guard's result, so it also
    // has to answer for a load that raised and produced no image.
    return new_handle(guarded([&] {
        return implementation<ImageLoader>(call, self, kLoaderInterface)
            .load(argument(call, stream_container), argument(call, load_options));
    }));
}

int32_t exporter_descriptor_call_000_CanExport(void *self, void *image, void *options_base) {
    ManagedCall call(kExporterDescriptorInterface.name, "call_000_CanExport");
    return truth(guarded([&] {
        return implementation<ImageExporterDescriptor>(call, self, kExporterDescriptorInterface)
            .can_export(argument(call, image), argument(call, options_base));
    }));
}

void exporter_descriptor_call_000_CreateInstance(void *self, VariantArg *out) {
    ManagedCall call(kExporterDescriptorInterface.name, "call_000_CreateInstance");
    answer_created<ImageExporterDescriptor>(call, self, kExporterDescriptorInterface, out);
}

// Common body of both Export overloads. Image, stream and bounds are converted in separate
// statements, which fixes the order in which their faults appear; the options come last, as part
// of the final call. Nothing reaches the exporter until all of them have converted.
void export_image(const ManagedCall &call, void *self, void *image, const VariantArg *stream, void *options,
                  const VariantArg *bounds) {
    guarded([&] {
        ImageExporter &exporter = implementation<ImageExporter>(call, self, kExporterInterface);
        Object source = argument(call, image);
        std::shared_ptr<StreamObject> target = stream_argument(call, stream, "stream");
        std::optional<Rectangle> area;
        // A null pointer means that no area was given, and the exporter then receives an empty
        // optional. The overload without a rectangle passes null on purpose; a null pointer
        // arriving through the other overload is treated the same way.
        if (bounds != nullptr) {
            area = rectangle_argument(call, bounds);
        }
        exporter.export_image(source, target, argument(call, options), area);
    });
}

void exporter_call_000_Export(void *self, void *image, const VariantArg *stream, void *options_base) {
    ManagedCall call(kExporterInterface.name, "call_000_Export");
    export_image(call, self, image, stream, options_base, nullptr);
}

void exporter_call_001_Export(void *self, void *image, const VariantArg *stream, void *options_base,
                              const VariantArg *bounds_rectangle) {
    ManagedCall call(kExporterInterface.name, "call_001_Export");
    export_image(call, self, image, stream, options_base, bounds_rectangle);
}

int32_t creator_descriptor_call_000_CanCreate(void *self, void *image_options) {
    ManagedCall call(kCreatorDescriptorInterface.name, "call_000_CanCreate");
    return truth(guarded([&] {
        return implementation<ImageCreatorDescriptor>(call, self, kCreatorDescriptorInterface)
            .can_create(argument(call, image_options));
    }));
}

void creator_descriptor_call_000_CreateInstance(void *self, VariantArg *out) {
    ManagedCall call(kCreatorDescriptorInterface.name, "call_000_CreateInstance");
    answer_created<ImageCreatorDescriptor>(call, self, kCreatorDescriptorInterface, out);
}

void *creator_call_000_Create(void *self, void *stream_container, void *image_options, int32_t width,
                              int32_t height) {
    ManagedCall call(kCreatorInterface.name, "call_000_Create");
    return new_handle(guarded([&] {
        // Width and height are handed on unchanged, so a zero or negative size reaches the creator
        // as it is.
        return implementation<ImageCreator>(call, self, kCreatorInterface)
            .create(argument(call, stream_container), argument(call, image_options), width, height);
    }));
}

// The outer optional tells the overloads apart: nullopt stands for Process without options, while
// an engaged value means that options were passed, whatever Object it holds. The loader receives
// that distinction untouched.
void process_raw_data(const ManagedCall &call, void *self, const VariantArg *rectangle, const BytesArg *data,
                      const VariantArg *start, const VariantArg *end, const std::optional<Object> &load_options) {
    guarded([&] {
        PartialRawDataLoader &loader =
            implementation<PartialRawDataLoader>(call, self, kPartialRawDataLoaderInterface);
        // The rectangle is converted first, so its fault comes before those of the points. The
        // data and both points start out empty and are filled in below.
        RawDataPart part{rectangle_argument(call, rectangle), {}, {}, {}};
        // A null argument or a null buffer leaves the part's data empty instead of raising.
        // Otherwise the bytes are copied, so the part does not depend on the caller's buffer; a
        // length of 4 copies the bytes at offsets 0 to 3.
        if (data != nullptr && data->data != nullptr) {
            const auto *bytes = static_cast<const uint8_t *>(data->data);
            part.data.assign(bytes, bytes + data->length);
        }
        // Each value is paired with the field it fills, so start and end share one conversion,
        // start first. If end fails after start was stored, the half-filled part is dropped with
        // the guard and the loader is not called.
        for (auto [value, into] : {std::pair{start, &part.start}, std::pair{end, &part.end}}) {
            std::optional<Point> point = argument_value<Point>(call, value);
            // No point means that the conversion has already raised, hence AlreadyRaised and not a
            // new fault.
            if (!point) {
                throw AlreadyRaised{};
            }
            *into = *point;
        }
        loader.process(part, load_options);
    });
}

void raw_data_loader_call_000_Process(void *self, const VariantArg *rectangle, const BytesArg *data,
                                      const VariantArg *start, const VariantArg *end) {
    ManagedCall call(kPartialRawDataLoaderInterface.name, "call_000_Process");
    process_raw_data(call, self, rectangle, data, start, end, std::nullopt);
}

void raw_data_loader_call_001_Process(void *self, const VariantArg *rectangle, const BytesArg *data,
                                      const VariantArg *start, const VariantArg *end, void *load_options) {
    ManagedCall call(kPartialRawDataLoaderInterface.name, "call_001_Process");
    // The options have a guard of their own because they are resolved before process_raw_data
    // opens its guard. Unlike in the loader's Load, a fault in them therefore comes before one in
    // self.
    std::optional<Object> options = guarded([&] { return argument(call, load_options); });
    // An empty optional here means that the conversion raised. It must not be passed on, since
    // process_raw_data would read it as the overload without options.
    if (options) {
        process_raw_data(call, self, rectangle, data, start, end, options);
    }
}

// Taking the function as a template argument lets entries of different signatures share one form
// of table row, with entry_address chosen for each at compile time.
template <auto Fn> MethodEntry entry(const ManagedInterface &owner, const char *method) {
    return MethodEntry{owner.name, method, entry_address<Fn>};
}

// An entry function above is reachable through this table only, so a new one needs its row here.
// The method names repeat those the functions give to their ManagedCall. Each interface also has
// its own row of builtins, including those whose wrapper has a single member.
const MethodEntry kMethods[] = {
    entry<&descriptor_get_SupportedFormat>(kImageDescriptorInterface, "get_SupportedFormat"),
    ZSTANDIN_INTERFACE_WRAPPER_BUILTINS(kImageDescriptorInterface),
    entry<&loader_descriptor_call_000_CanLoad>(kLoaderDescriptorInterface, "call_000_CanLoad"),
    entry<&loader_descriptor_call_000_CreateInstance>(kLoaderDescriptorInterface, "call_000_CreateInstance"),
    ZSTANDIN_INTERFACE_WRAPPER_BUILTINS(kLoaderDescriptorInterface),
    entry<&loader_call_000_Load>(kLoaderInterface, "call_000_Load"),
    ZSTANDIN_INTERFACE_WRAPPER_BUILTINS(kLoaderInterface),
    entry<&exporter_descriptor_call_000_CanExport>(kExporterDescriptorInterface, "call_000_CanExport"),
    entry<&exporter_descriptor_call_000_CreateInstance>(kExporterDescriptorInterface, "call_000_CreateInstance"),
    ZSTANDIN_INTERFACE_WRAPPER_BUILTINS(kExporterDescriptorInterface),
    entry<&exporter_call_000_Export>(kExporterInterface, "call_000_Export"),
    entry<&exporter_call_001_Export>(kExporterInterface, "call_001_Export"),
    ZSTANDIN_INTERFACE_WRAPPER_BUILTINS(kExporterInterface),
    entry<&creator_descriptor_call_000_CanCreate>(kCreatorDescriptorInterface, "call_000_CanCreate"),
    entry<&creator_descriptor_call_000_CreateInstance>(kCreatorDescriptorInterface, "call_000_CreateInstance"),
    ZSTANDIN_INTERFACE_WRAPPER_BUILTINS(kCreatorDescriptorInterface),
    entry<&creator_call_000_Create>(kCreatorInterface, "call_000_Create"),
    ZSTANDIN_INTERFACE_WRAPPER_BUILTINS(kCreatorInterface),
    entry<&raw_data_loader_call_000_Process>(kPartialRawDataLoaderInterface, "call_000_Process"),
    entry<&raw_data_loader_call_001_Process>(kPartialRawDataLoaderInterface, "call_001_Process"),
    ZSTANDIN_INTERFACE_WRAPPER_BUILTINS(kPartialRawDataLoaderInterface),
};

// Registration happens while the static objects of this unit are initialised, in order of
// definition, so the table has to stay above this line.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
