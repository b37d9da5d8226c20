// The version objects of the sibling modules.  Every module of the family
// reads its siblings' `VERSION` and `_BACKWARD_COMPATIBILITY_THRESHOLD` by
// layout, so the layout below is a contract:
//   object header; int32 major, minor, patch, sub; the display str.
// Each module that compiles this in gets a type of its own.
#ifndef ZORVIK_SIBLINGS_VERSION_H
#define ZORVIK_SIBLINGS_VERSION_H

#include <Python.h>

namespace zorvik::siblings {

// Readies the version type under `type_name` (a literal: the type keeps the
// pointer) and adds it to `module` as `_ModuleVersionType`, together with
// `VERSION` and `_BACKWARD_COMPATIBILITY_THRESHOLD` of this release.
// 0, or -1 with an exception.
int add_version_attributes(PyObject *module, const char *type_name);

}  // namespace zorvik::siblings

#endif
