// The submodules of zorvik.imaging: one per managed namespace below the
// library root, plus the private _tiblor subtree.
#ifndef ZORVIK_MODULE_PACKAGE_TREE_H
#define ZORVIK_MODULE_PACKAGE_TREE_H

#include "core/python.h"
#include "module/submodules.h"

// Sets __package__ and, for a package, an empty __path__; -1 with
// ImportError -1023 naming the module.
int fn_set_package_attributes(PyObject *module, const char *full_name, const char *package_name, bool package);

// Creates every submodule, depth-first, attached to its parent (which holds
// the only reference), a deferred namespace's module with `deferred_methods`;
// `modules` receives borrowed pointers in table order.  0, or -1 with the
// ImportError of the failing step.
int fn_create_package_tree(PyObject *root, PyObject *modules[kSubmoduleCount], PyMethodDef *deferred_methods);

// Whether the types of module `index` are registered on first use: every
// namespace below the root but the private subtree's, which the runtime's own
// types need at once.
bool fn_is_deferred_namespace(int16_t index);

// The index of a module of the tree; -1 for any other module.
int16_t fn_submodule_index_of(PyObject *module);

#endif
