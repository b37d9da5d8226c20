#include "module/startup_errors.h"

#include "core/errors.h"

void PyShlErr_ModulePyInitError(const char *module_name, int32_t code) {
    PyShlErr_ImportError("One or more errors occurred while loading the module '%s' (%i)", module_name, code);
}

void PyShlErr_ModuleInitializationInternalError(int32_t code, const char *name) {
    PyShlErr_ImportError("Module initialization internal error (%i) <%s>", code, name);
}

void PyShlErr_ModuleInitializationInternalError(int32_t code, const char *name, const char *second_name) {
    PyShlErr_ImportError("Module initialization internal error (%i) <%s,%s>", code, name, second_name);
}
