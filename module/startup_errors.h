// Start-up failures: one ImportError with a negative code naming the step.
#ifndef ZORVIK_MODULE_STARTUP_ERRORS_H
#define ZORVIK_MODULE_STARTUP_ERRORS_H

#include "core/python.h"

enum StartupError : int32_t {
    kStartupVersion = -1001,
    kStartupAttachModule = -1002,
    kStartupCreateModule = -1003,
    kStartupVersionType = -1004,
    kStartupHost = -1007,
    kStartupQuessel = -1008,
    kStartupSiblings = -1009,
    kStartupThreshold = -1019,
    kStartupPackageAttribute = -1023,
};

void PyShlErr_ModulePyInitError(const char *module_name, int32_t code);
void PyShlErr_ModuleInitializationInternalError(int32_t code, const char *name);
void PyShlErr_ModuleInitializationInternalError(int32_t code, const char *name, const char *second_name);

#endif
