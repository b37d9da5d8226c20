#include "module/startup.h"

#include "core/capsule_api.h"
#include "core/identifiers.h"
#include "host/start.h"
#include "module/startup_errors.h"
#include "module/version_type.h"

namespace {

constexpr const char kModuleName[] = "zorvik.imaging";
// Three constants that happen to agree: each sibling is released on its own.
constexpr ModuleVersion kRequiredLumiret = {25, 8, 1, 0};
constexpr ModuleVersion kRequiredFendrel = {25, 8, 1, 0};
constexpr ModuleVersion kRequiredQuessel = {25, 8, 1, 0};

bool import_sibling(PyObject *name, const ModuleVersion &required) {
    PyObject *module = PyShImport_ImportRefModule(name, required);
    Py_XDECREF(module);
    return module != nullptr;
}

} // namespace

PyObject *run_module_startup(PyModuleDef *definition) {
    fn_intern_static_ucso();
    wrpPyj_mlof_FFFFFF_dynamic_ucso();
    if (!import_sibling(PyWrpIdUcsO_C6067AD5, kRequiredLumiret) ||
        !import_sibling(PyWrpIdUcsO_37FB89B0, kRequiredFendrel)) {
        PyShlErr_ModulePyInitError(kModuleName, kStartupSiblings);
        return nullptr;
    }
    if (!import_sibling(PyWrpIdUcsO_15FC0AB4, kRequiredQuessel) || fn_import_capsule_api() != 0) {
        PyShlErr_ModulePyInitError(kModuleName, kStartupQuessel);
        return nullptr;
    }
    if (initialize_clr_host(ZORVIK_ASSEMBLY_NAME, false, "zorvik") != 0) {
        PyShlErr_ModulePyInitError(kModuleName, kStartupHost);
        return nullptr;
    }
    return PyModule_Create(definition);
}
