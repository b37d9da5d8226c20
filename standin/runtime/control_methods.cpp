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
