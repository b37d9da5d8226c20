// The constructors of StreamSource keep their stream where the model's
// `Stream` getter reads it: a managed stream by its object, a Python file
// object by a reference the runtime takes itself (the module only lends it
// for the call), dropped with the source.
#include <memory>

#include "host/managed_abi.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

constexpr const char *kClass = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Sources.WrpCs_StreamSo_54F16736";

void *new_stream_source(const char *method, const VariantArg *stream, int32_t dispose_stream) {
    ManagedCall call(kClass, method);
    const ModelClass *owner = model_class_named(kClass);
    if (call.intercepted() || owner == nullptr) {
        return nullptr;
    }
    std::shared_ptr<ModelObject> object = new_model_object(*owner);
    if (stream != nullptr && !store_object(call, object->fields["Stream"], stream)) {
        return nullptr;
    }
    object->fields["DisposeStream"].bits = dispose_stream != 0 ? 1 : 0;
    return handles().add(object);
}

void *ctor_001_StreamSource(const VariantArg *stream) { return new_stream_source(__func__, stream, 0); }

void *ctor_002_StreamSource(const VariantArg *stream, int32_t dispose_stream) {
    return new_stream_source(__func__, stream, dispose_stream);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_001_StreamSource),
    ZSTANDIN_METHOD(kClass, ctor_002_StreamSource),
};

const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, kMethods,
                                       sizeof kMethods / sizeof kMethods[0]});

} // namespace

} // namespace zstandin
