#include "standin/runtime/default_entries.h"

#include "standin/runtime/registrations.h"

namespace zstandin {

PyObject *default_python_result() {
    void *const *api = registrations().object_api;
    if (api == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<py_get_none_fn>(api[ZORVIK_OBJ_API_GET_NONE])();
}

} // namespace zstandin
