// The constructors of StreamSource and FileCreateSource.  A stream source
// keeps its stream where the model's `Stream` getter reads it: a managed
// stream by its object, a Python file object by a reference the runtime
// takes itself (the module only lends it for the call), dropped with the
// source.
#include <memory>

#include "host/managed_abi.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/python_sequence_text.h"

namespace zstandin {

namespace {

constexpr const char *kClass = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Sources.WrpCs_StreamSo_54F16736";
constexpr const char *kFileCreateClass = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Sources.WrpCs_FileCrea_9A078666";

// A new model object of the class, its fields filled by `fill` (false: it
// has raised).
template <typename Fill> void *new_source(const char *owner_class, const char *method, Fill fill) {
    ManagedCall call(owner_class, method);
    const ModelClass *owner = model_class_named(owner_class);
    if (call.intercepted() || owner == nullptr) {
        return nullptr;
    }
    std::shared_ptr<ModelObject> object = new_model_object(*owner);
    return fill(call, *object) ? handles().add(object) : nullptr;
}

void *new_stream_source(const char *method, const VariantArg *stream, int32_t dispose_stream) {
    return new_source(kClass, method, [&](const ManagedCall &call, ModelObject &object) {
        object.fields["DisposeStream"].bits = dispose_stream != 0 ? 1 : 0;
        return stream == nullptr || store_object(call, object.fields["Stream"], stream);
    });
}

void *ctor_001_StreamSource(const VariantArg *stream) { return new_stream_source(__func__, stream, 0); }

void *ctor_002_StreamSource(const VariantArg *stream, int32_t dispose_stream) {
    return new_stream_source(__func__, stream, dispose_stream);
}

// A file source keeps its path where the model's `FilePath` getter reads it;
// an image made with options whose source is one saves to that path
// (runtime/image_entries.cpp).
void *new_file_create_source(const char *method, const PyStringArg *path, int32_t is_temporal) {
    return new_source(kFileCreateClass, method, [&](const ManagedCall &, ModelObject &object) {
        if (path->length >= 0) {
            object.fields["FilePath"].text = utf16_of_view(*path);
        }
        object.fields["IsTemporal"].bits = is_temporal != 0 ? 1 : 0;
        return true;
    });
}

void *ctor_000_FileCreateSource(const PyStringArg *path) { return new_file_create_source(__func__, path, 0); }

void *ctor_001_FileCreateSource(const PyStringArg *path, int32_t is_temporal) {
    return new_file_create_source(__func__, path, is_temporal);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_001_StreamSource),
    ZSTANDIN_METHOD(kClass, ctor_002_StreamSource),
    ZSTANDIN_METHOD(kFileCreateClass, ctor_000_FileCreateSource),
    ZSTANDIN_METHOD(kFileCreateClass, ctor_001_FileCreateSource),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
