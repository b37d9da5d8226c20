// Where PyInstaller finds the hook folders of the module and its siblings.
#ifndef ZORVIK_MODULE_HOOK_DIRS_H
#define ZORVIK_MODULE_HOOK_DIRS_H

#include "core/python.h"

// The folders beside the file of `module`, which the function is bound to
// (a module the start-up's copy made, or the root the interpreter's own
// saved copy binds it to); beside the file the start-up loaded where
// `module` has no file name.
PyObject *fn_get_pyinstaller_hook_dirs(PyObject *module, const char *const *names, Py_ssize_t count,
                                       const char *subfolder);
PyObject *fn_create_pyinstaller_hook_dirs(PyObject *base, const char *const *names, Py_ssize_t count,
                                          PyObject *subfolder, PyObject *join);

#endif
