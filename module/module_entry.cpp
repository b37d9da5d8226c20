// The import entry of `zorvik.imaging`.
#include "core/python.h"
#include "module/hook_dirs.h"
#include "module/startup.h"

namespace {

PyObject *wrpPyj_mlof_FFFFFF_get_pyinstaller_hook_dirs(PyObject *root, PyObject *) {
    static const char *const names[] = {"imaging", "lumiret", "fendrel", "quessel", "taloran"};
    return fn_get_pyinstaller_hook_dirs(root, names, 5, "__pyinstaller");
}

PyMethodDef wrpPy_mlmd_EA2A999D_imaging[] = {
    {"get_pyinstaller_hook_dirs", wrpPyj_mlof_FFFFFF_get_pyinstaller_hook_dirs, METH_NOARGS,
     "Function required by PyInstaller. Returns paths to module\n"
     "PyInstaller hooks. Not intended to be called explicitly.\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_root = {
    PyModuleDef_HEAD_INIT, "zorvik.imaging", nullptr, -1, wrpPy_mlmd_EA2A999D_imaging,
    nullptr,               nullptr,          nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit_imaging(void) { return run_module_startup(&g_root); }
