// The managed wrapper class of ImageResizeSettings: the generated model keeps
// its settings; a new one starts with 256 entries and the nearest-neighbour
// mode.  The resize entries taking settings follow its mode.
#include "standin/runtime/image_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/resize_settings.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kImageResizeSettingsClass.name;

void *ctor_000_ImageResizeSettings() {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    auto settings = std::make_shared<ModelObject>(class_type(kImageResizeSettingsClass), false);
    store_number(*property_field(*settings, "set_EntriesCount", true), int32_t{256});
    store_number(*property_field(*settings, "set_Mode", true), kResizeNearestNeighbour);
    return handles().add(settings);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_ImageResizeSettings),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

int32_t resize_mode(const ManagedCall &call, const void *settings) {
    std::shared_ptr<ModelObject> object = instance_of<ModelObject>(call, settings, kImageResizeSettingsClass);
    if (!accepts(kImageResizeSettingsClass, *object->runtime_type())) {
        raise_invalid_cast(object->runtime_type()->full_name(), kImageResizeSettingsClass.type_name);
        throw AlreadyRaised{};
    }
    return number_of<int32_t>(property_field(*object, "get_Mode", false));
}

} // namespace zstandin
