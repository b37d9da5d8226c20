// Registration of the Python types: readied, marked, completed by their
// post-initialisers and bound to their modules.
#ifndef ZORVIK_MODULE_REGISTRATION_H
#define ZORVIK_MODULE_REGISTRATION_H

#include "core/python.h"

// Readies a static type and adds it to `module` under `name`; 0, or -1 with
// ImportError -1015 (ready) or -1014 (add).
int PyShModule_AddType(PyObject *module, PyTypeObject *type, const char *name);

#endif
