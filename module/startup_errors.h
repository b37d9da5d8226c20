// Start-up failures: one ImportError with a negative code naming the step.
#ifndef ZORVIK_MODULE_STARTUP_ERRORS_H
#define ZORVIK_MODULE_STARTUP_ERRORS_H

#include "core/python.h"

enum StartupError : int32_t {
    kStartupSiblings = -1009,
    kStartupQuessel = -1008,
    kStartupHost = -1007,
};

void PyShlErr_ModulePyInitError(const char *module_name, int32_t code);

#endif
