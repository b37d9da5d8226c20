// Control API: managed methods.
#include "standin/control_api.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"

void *zstandin_find_method(const char *assembly, const char *class_name, const char *method) {
    return zstandin::guarded([&] {
               void *function = nullptr;
               return zstandin::find_managed_method(assembly, class_name, method, &function) == 0 ? function
                                                                                                  : nullptr;
           })
        .value_or(nullptr);
}

int32_t zstandin_is_hand_written(const char *assembly, const char *class_name, const char *method) {
    void *function = nullptr;
    return zstandin::find_hand_written_method(assembly, class_name, method, &function) == 0 ? 1 : 0;
}
