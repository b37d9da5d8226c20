#include "module/startup.h"

#include "core/identifiers.h"
#include "host/start.h"
#include "module/startup_errors.h"

namespace {

constexpr const char kModuleName[] = "zorvik.imaging";

} // namespace

PyObject *run_module_startup(PyModuleDef *definition) {
    fn_intern_static_ucso();
    if (initialize_clr_host(ZORVIK_ASSEMBLY_NAME, false, "zorvik") != 0) {
        PyShlErr_ModulePyInitError(kModuleName, kStartupHost);
        return nullptr;
    }
    return PyModule_Create(definition);
}
