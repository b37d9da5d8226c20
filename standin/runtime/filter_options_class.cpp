// The constructor of MedianFilterOptions keeps its size where the model's
// property reads it, for the raster model's median filter.
#include "host/managed_abi.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_object.h"

namespace zstandin {

namespace {

constexpr const char *kClass = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_ImageFilters.WrpNs_FilterOptions.WrpCs_MedianFi_17662DCC";

void *ctor_000_MedianFilterOptions(int32_t size) {
    ManagedCall call(kClass, __func__);
    const ModelClass *owner = model_class_named(kClass);
    if (call.intercepted() || owner == nullptr) {
        return nullptr;
    }
    std::shared_ptr<ModelObject> object = new_model_object(*owner);
    object->fields["Size"].bits = static_cast<uint32_t>(size);
    return handles().add(object);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_MedianFilterOptions),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
