#include "module/startup_errors.h"

#include "core/errors.h"

// A pending exception becomes the cause and context of the ImportError.
#define ZORVIK_RAISE_IMPORT_ERROR(format, ...)                                                                   \
    do {                                                                                                         \
        if (PyErr_Occurred()) {                                                                                  \
            PyShlErr_ChainFormat(PyExc_ImportError, format, __VA_ARGS__);                                        \
        } else {                                                                                                 \
            PyErr_Format(PyExc_ImportError, format, __VA_ARGS__);                                                \
        }                                                                                                        \
    } while (0)

void PyShlErr_ModulePyInitError(const char *module_name, int32_t code) {
    ZORVIK_RAISE_IMPORT_ERROR("One or more errors occurred while loading the module '%s' (%i)", module_name, code);
}

void PyShlErr_ModuleInitializationInternalError(int32_t code, const char *name) {
    ZORVIK_RAISE_IMPORT_ERROR("Module initialization internal error (%i) <%s>", code, name);
}

void PyShlErr_ModuleInitializationInternalError(int32_t code, const char *name, const char *second_name) {
    ZORVIK_RAISE_IMPORT_ERROR("Module initialization internal error (%i) <%s,%s>", code, name, second_name);
}
