// The registration of every type over the package tree.  The root's types and
// the private subtree's are registered at import; a namespace below the root
// when its module is first asked for a name it lacks or for its listing
// (`__getattr__`, `__dir__`), or when a conversion, a derived type or an
// outer type needs one of its types first.  An import then costs what the
// root costs, whatever the size of the API.
#ifndef ZORVIK_MODULE_DEFERRED_REGISTRATION_H
#define ZORVIK_MODULE_DEFERRED_REGISTRATION_H

#include "module/registration.h"

// Installs what lets a thread wait for another's registration and forgets,
// in a forked child, what the threads it lacks were readying or registering:
// before the start-up readies its first type.  0, or -1 with ImportError.
int fn_prepare_registration();

// Registers the entries of `count` whose module `deferred` does not name (all
// of them when it is null), with what they derive from, and keeps the rest for
// later; `modules` are the package tree's `module_count` modules (`root` for
// index -1), which the registry keeps referenced until the next start-up.
// 0, or -1 with the ImportError of the failing step, the type variables set so
// far cleared again so that none points into the released tree.
int fn_register_types(PyObject *root, PyObject *const *modules, int16_t module_count,
                      const TypeRegistration *entries, size_t count, bool (*deferred)(int16_t module));

// Registers every entry of module `index` not registered yet; 0, or -1 with
// the error of the failing step (a later call tries again).
int fn_register_namespace(int16_t index);

// `__getattr__` and `__dir__` of a deferred namespace's module.
extern PyMethodDef kDeferredNamespaceMethods[];

#endif
