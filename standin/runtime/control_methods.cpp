// Control API: the entry functions themselves, for callers that measure or
// drive an entry without going through the bridge's binding.
#include "standin/common/export.h"
#include "standin/runtime/method_registry.h"

// The function registered for assembly/class_name/method (a hand-written
// entry over a generated one), or null when there is none.  Binding failures
// armed for tests do not apply.
ZSTANDIN_EXPORT void *zstandin_find_method(const char *assembly, const char *class_name, const char *method);

void *zstandin_find_method(const char *assembly, const char *class_name, const char *method) {
    void *function = nullptr;
    return zstandin::find_managed_method(assembly, class_name, method, &function) == 0 ? function : nullptr;
}
