// Where PyInstaller finds the hook folders of the module and its siblings.
#ifndef ZORVIK_MODULE_HOOK_DIRS_H
#define ZORVIK_MODULE_HOOK_DIRS_H

#include "core/python.h"

// `module` is the first module, which the function is bound to: a later
// import of the same name gets a copy of its attributes, whose `__file__`
// names the path that import found.
PyObject *fn_get_pyinstaller_hook_dirs(PyObject *module, const char *const *names, Py_ssize_t count,
                                       const char *subfolder);
PyObject *fn_create_pyinstaller_hook_dirs(PyObject *base, const char *const *names, Py_ssize_t count,
                                          PyObject *subfolder, PyObject *join);

#endif
