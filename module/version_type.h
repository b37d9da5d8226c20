// The version objects of the module family: `_ModuleVersionType`, the root's
// two version attributes, and the dependency check of the sibling modules.
#ifndef ZORVIK_MODULE_VERSION_TYPE_H
#define ZORVIK_MODULE_VERSION_TYPE_H

#include "core/python.h"

struct PyShVersionObject {
    PyObject_HEAD
    int32_t major;
    int32_t minor;
    int32_t patch;
    int32_t sub;
    PyObject *view;
};

using ModuleVersion = int32_t[4];

extern PyTypeObject PyShVersionType;

PyObject *PyShVersionAttr_Create(int32_t major, int32_t minor, int32_t patch, int32_t sub, const char *view);
int PyShVersionAttr_Compare(const ModuleVersion &required, PyObject *version);
PyObject *PyShVersionAttr_GetView(PyObject *version);

// The sibling module, imported and accepted when
// threshold <= required <= VERSION; null with ImportError otherwise.
PyObject *PyShImport_ImportRefModule(PyObject *module_name, const ModuleVersion &required);

#endif
