// The managed wrapper classes of ImageLoadersRegistry,
// ImageExportersRegistry and ImageCreatorsRegistry, static classes over the
// registries of runtime/image_registries.h.  A descriptor, loader, exporter
// or creator is answered in an out VariantArg: kind 6 with the Python
// implementation, its reference passing to the module (what create_instance
// made, or a descriptor unregistered while it was asked, has no other
// keeper), kind 0 with a new handle to a managed one, kind 0 null for none.
#include "standin/runtime/image_entries.h"
#include "standin/runtime/image_registries.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/stream_argument.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kLoadersClass = kManaged_85070CBC;
constexpr ManagedClass kExportersClass = kManaged_47067C39;
constexpr ManagedClass kCreatorsClass = kManaged_787A7E13;

// What `operation` answers (nullopt when the call is intercepted or it raised).
template <typename Operation> auto guarded_call(const ManagedCall &call, Operation operation) {
    return guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        return operation();
    });
}

// `find()` answered in `out`; null when it raised.
template <typename Find> void answer(const ManagedCall &call, VariantArg *out, Find find) {
    *out = VariantArg{0, nullptr};
    guarded_call(call, [&] { answer_owned(out, find()); });
}

// The object behind a handle argument (null for null).
Object argument_object(const ManagedCall &call, const void *handle) {
    check_options(call, handle);
    return object_behind(handle);
}

// The registry of descriptors D, wrapped by class C, whose descriptors are
// of the managed interface I.
template <typename D, const ManagedClass &C, const ManagedInterface &I, DescriptorRegistry<D> &(*R)()>
struct RegistryEntries {
    static constexpr const char *kClass = C.name;

    static Object descriptor(const ManagedCall &call, const VariantArg *argument) {
        Object found = implementation_of<D>(&call, *argument, I.type_name);
        if (!found) {
            throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'descriptor')"};
        }
        return found;
    }
    static void add(const ManagedCall &call, const VariantArg *argument) {
        guarded_call(call, [&] { R().add(descriptor(call, argument)); });
    }
    static void remove(const ManagedCall &call, const VariantArg *argument) {
        guarded_call(call, [&] { R().remove(descriptor(call, argument)); });
    }
    static Object first(const std::function<bool(D &)> &answers) { return R().first(R().all(), answers); }

    static void call_000_Register(const VariantArg *argument) {
        ManagedCall call(kClass, __func__);
        add(call, argument);
    }
    static uint64_t getsa_RegisteredFormats() {
        ManagedCall call(kClass, __func__);
        return or_default(guarded_call(call, [] { return R().formats(); }));
    }
    // A new array of the generic code `array_code` holding every descriptor
    // in answering order (those RegisteredFormats asks): the registered ones,
    // then the built-in one.  Null when it raised.
    static void *registered_descriptors(const char *method, const char *array_code) {
        ManagedCall call(kClass, method);
        return guarded_call(call, [=] { return implementations_array(array_code, R().all()); }).value_or(nullptr);
    }
};

using Loaders = RegistryEntries<ImageLoaderDescriptor, kLoadersClass, kLoaderDescriptorInterface, loader_registry>;
using Exporters =
    RegistryEntries<ImageExporterDescriptor, kExportersClass, kExporterDescriptorInterface, exporter_registry>;
using Creators = RegistryEntries<ImageCreatorDescriptor, kCreatorsClass, kCreatorDescriptorInterface, creator_registry>;

// ---- ImageLoadersRegistry ----

void call_000_RegisterLoader(const VariantArg *loader_descriptor) {
    ManagedCall call(Loaders::kClass, __func__);
    Loaders::add(call, loader_descriptor);
}

void call_000_UnregisterLoader(const VariantArg *loader_descriptor) {
    ManagedCall call(Loaders::kClass, __func__);
    Loaders::remove(call, loader_descriptor);
}

// A Python implementation's type is its proxy's.
void call_000_GetFirstSupportedDescriptorByTypeName(const PyStringArg *descriptor_type_name, VariantArg *out) {
    ManagedCall call(Loaders::kClass, __func__);
    answer(call, out, [&] {
        const std::string name = required_text_argument(descriptor_type_name, "descriptorTypeName");
        return Loaders::first(
            [&](ImageLoaderDescriptor &d) { return dynamic_cast<ManagedObject &>(d).runtime_type()->full_name() == name; });
    });
}

void call_000_GetFirstSupportedDescriptorByFileFormat(uint64_t file_format, VariantArg *out) {
    ManagedCall call(Loaders::kClass, __func__);
    answer(call, out, [&] {
        return Loaders::first([=](ImageLoaderDescriptor &d) { return (d.supported_format() & file_format) != 0; });
    });
}

Object first_for_stream(const ManagedCall &call, const VariantArg *stream, const void *load_options) {
    const Object container = container_over(stream_argument(call, stream, "stream"));
    return first_loader_descriptor(loader_registry().all(), container, argument_object(call, load_options));
}

void loaders_call_000_GetFirstSupportedDescriptor(const VariantArg *stream, void *load_options, VariantArg *out) {
    ManagedCall call(Loaders::kClass, "call_000_GetFirstSupportedDescriptor");
    answer(call, out, [&] { return first_for_stream(call, stream, load_options); });
}

void call_000_CreateFirstSupportedLoader(const VariantArg *stream, void *load_options, VariantArg *out) {
    ManagedCall call(Loaders::kClass, __func__);
    answer(call, out, [&] {
        Object descriptor = first_for_stream(call, stream, load_options);
        return descriptor ? dynamic_cast<ImageLoaderDescriptor &>(*descriptor).create_instance() : nullptr;
    });
}

void *loaders_getsa_RegisteredDescriptors() {
    return Loaders::registered_descriptors("getsa_RegisteredDescriptors", "D3B1868C");
}

// ---- ImageExportersRegistry ----

void call_000_RegisterExporter(const VariantArg *exporter_descriptor) {
    ManagedCall call(Exporters::kClass, __func__);
    Exporters::add(call, exporter_descriptor);
}

void call_000_UnregisterExporter(const VariantArg *exporter_descriptor) {
    ManagedCall call(Exporters::kClass, __func__);
    Exporters::remove(call, exporter_descriptor);
}

Object first_exporter(const ManagedCall &call, const void *image, const void *options) {
    const Object source = argument_object(call, image), with = argument_object(call, options);
    return Exporters::first([&](ImageExporterDescriptor &d) { return d.can_export(source, with); });
}

void exporters_call_000_GetFirstSupportedDescriptor(void *image, void *options, VariantArg *out) {
    ManagedCall call(Exporters::kClass, "call_000_GetFirstSupportedDescriptor");
    answer(call, out, [&] { return first_exporter(call, image, options); });
}

void call_000_CreateFirstSupportedExporter(void *image, void *options, VariantArg *out) {
    ManagedCall call(Exporters::kClass, __func__);
    answer(call, out, [&] {
        Object descriptor = first_exporter(call, image, options);
        return descriptor ? dynamic_cast<ImageExporterDescriptor &>(*descriptor).create_instance() : nullptr;
    });
}

void *getsa_RegisteredExporterDescriptors() {
    return Exporters::registered_descriptors("getsa_RegisteredExporterDescriptors", "0134E954");
}

// ---- ImageCreatorsRegistry ----

void call_000_RegisterCreator(const VariantArg *creator_descriptor) {
    ManagedCall call(Creators::kClass, __func__);
    Creators::add(call, creator_descriptor);
}

void call_000_UnregisterCreator(const VariantArg *creator_descriptor) {
    ManagedCall call(Creators::kClass, __func__);
    Creators::remove(call, creator_descriptor);
}

Object first_creator(const ManagedCall &call, const void *options) {
    const Object with = argument_object(call, options);
    return Creators::first([&](ImageCreatorDescriptor &d) { return d.can_create(with); });
}

void creators_call_000_GetFirstSupportedDescriptor(void *image_options, VariantArg *out) {
    ManagedCall call(Creators::kClass, "call_000_GetFirstSupportedDescriptor");
    answer(call, out, [&] { return first_creator(call, image_options); });
}

void call_000_CreateFirstSupportedCreator(void *image_options, VariantArg *out) {
    ManagedCall call(Creators::kClass, __func__);
    answer(call, out, [&] {
        Object descriptor = first_creator(call, image_options);
        return descriptor ? dynamic_cast<ImageCreatorDescriptor &>(*descriptor).create_instance() : nullptr;
    });
}

void *creators_getsa_RegisteredDescriptors() {
    return Creators::registered_descriptors("getsa_RegisteredDescriptors", "26B86E22");
}

template <auto Fn> MethodEntry entry(const ManagedClass &owner, const char *method) {
    return MethodEntry{owner.name, method, entry_address<Fn>};
}

const MethodEntry kMethods[] = {
    ZSTANDIN_ENTRY_OF(Loaders, call_000_Register),
    ZSTANDIN_METHOD(Loaders::kClass, call_000_GetFirstSupportedDescriptorByTypeName),
    ZSTANDIN_METHOD(Loaders::kClass, call_000_GetFirstSupportedDescriptorByFileFormat),
    entry<&loaders_call_000_GetFirstSupportedDescriptor>(kLoadersClass, "call_000_GetFirstSupportedDescriptor"),
    ZSTANDIN_METHOD(Loaders::kClass, call_000_CreateFirstSupportedLoader),
    ZSTANDIN_METHOD(Loaders::kClass, call_000_RegisterLoader),
    ZSTANDIN_METHOD(Loaders::kClass, call_000_UnregisterLoader),
    ZSTANDIN_ENTRY_OF(Loaders, getsa_RegisteredFormats),
    entry<&loaders_getsa_RegisteredDescriptors>(kLoadersClass, "getsa_RegisteredDescriptors"),
    ZSTANDIN_ENTRY_OF(Exporters, call_000_Register),
    entry<&exporters_call_000_GetFirstSupportedDescriptor>(kExportersClass, "call_000_GetFirstSupportedDescriptor"),
    ZSTANDIN_METHOD(Exporters::kClass, call_000_CreateFirstSupportedExporter),
    ZSTANDIN_METHOD(Exporters::kClass, call_000_RegisterExporter),
    ZSTANDIN_METHOD(Exporters::kClass, call_000_UnregisterExporter),
    ZSTANDIN_ENTRY_OF(Exporters, getsa_RegisteredFormats),
    ZSTANDIN_METHOD(Exporters::kClass, getsa_RegisteredExporterDescriptors),
    ZSTANDIN_ENTRY_OF(Creators, call_000_Register),
    entry<&creators_call_000_GetFirstSupportedDescriptor>(kCreatorsClass, "call_000_GetFirstSupportedDescriptor"),
    ZSTANDIN_METHOD(Creators::kClass, call_000_CreateFirstSupportedCreator),
    ZSTANDIN_METHOD(Creators::kClass, call_000_RegisterCreator),
    ZSTANDIN_METHOD(Creators::kClass, call_000_UnregisterCreator),
    ZSTANDIN_ENTRY_OF(Creators, getsa_RegisteredFormats),
    entry<&creators_getsa_RegisteredDescriptors>(kCreatorsClass, "getsa_RegisteredDescriptors"),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
