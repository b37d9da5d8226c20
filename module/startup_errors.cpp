#include "module/startup_errors.h"

#include "core/errors.h"

void PyShlErr_ModulePyInitError(const char *module_name, int32_t code) {
    static const char format[] = "One or more errors occurred while loading the module '%s' (%i)";
    if (PyErr_Occurred()) {
        PyShlErr_ChainFormat(PyExc_ImportError, format, module_name, code);
    } else {
        PyErr_Format(PyExc_ImportError, format, module_name, code);
    }
}
