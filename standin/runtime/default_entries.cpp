#include "standin/runtime/default_entries.h"

#include "standin/runtime/registrations.h"

namespace zstandin {

namespace {
bool g_null_results = false;
} // namespace

void set_null_python_results(bool enabled) { g_null_results = enabled; }

bool null_python_results() { return g_null_results; }

PyObject *default_python_result() {
    if (g_null_results) {
        return nullptr;
    }
    void *const *api = registrations().object_api;
    if (api == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<py_get_none_fn>(api[ZORVIK_OBJ_API_GET_NONE])();
}

} // namespace zstandin
