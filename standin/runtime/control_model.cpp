// Control API: the generated object model.
#include <memory>

#include "standin/control_api.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/model_object.h"

namespace {

std::shared_ptr<zstandin::ModelObject> live_model_object(const void *handle) {
    zstandin::HandleState state;
    return std::dynamic_pointer_cast<zstandin::ModelObject>(zstandin::handles().find(handle, state));
}

} // namespace

void *zstandin_new_model_object(const char *wrapper_class) {
    return zstandin::guarded([&]() -> void * {
               const zstandin::ModelClass *owner =
                   wrapper_class != nullptr ? zstandin::model_class_named(wrapper_class) : nullptr;
               return owner != nullptr ? zstandin::handles().add(zstandin::new_model_object(*owner)) : nullptr;
           })
        .value_or(nullptr);
}

int32_t zstandin_model_field_bits(const void *handle, const char *field, uint64_t *bits) {
    auto object = live_model_object(handle);
    if (!object || field == nullptr) {
        return -1;
    }
    return zstandin::guarded([&] {
               auto found = object->fields.find(field);
               if (found == object->fields.end()) {
                   return 0;
               }
               *bits = found->second.bits;
               return 1;
           })
        .value_or(-1);
}

int32_t zstandin_set_model_field_bits(const void *handle, const char *field, uint64_t bits) {
    auto object = live_model_object(handle);
    if (!object || field == nullptr) {
        return -1;
    }
    return zstandin::guarded([&] { object->fields[field].bits = bits; }) ? 1 : -1;
}
