// The import entry of `zorvik.imaging`.
#include "core/python.h"
#include "module/startup.h"

namespace {

PyModuleDef g_root_definition = {
    PyModuleDef_HEAD_INIT, "zorvik.imaging", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit_imaging(void) { return run_module_startup(&g_root_definition); }
