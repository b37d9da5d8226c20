// Types registered on first use.  The types of a namespace below the root are
// registered when something first needs them (module/deferred_registration):
// a conversion that makes an instance of one, or asks for an enumeration's
// or interface's type, readies it here first.  A type is published only once
// registered whole: an enumeration's or interface's type variable is set
// last, and a static type, whose ready flag the interpreter sets before the
// rest of its registration runs, counts as ready on its flag only while no
// static type is left readied but incomplete (being registered, or after a
// failed registration, until a later use registers it again).  Both checks
// stay a test or two on the path of every conversion after the first.
#ifndef ZORVIK_CORE_DEFERRED_TYPES_H
#define ZORVIK_CORE_DEFERRED_TYPES_H

#include "core/python.h"

// The number of static types readied but not registered whole.
extern size_t g_unsettled_static_types;

// 0 once the static type `type` is ready; -1 with the error of its registration.
int fn_ready_deferred_type(PyTypeObject *type);

// The type an enumeration's or interface's type variable holds, registering it
// first; null with the error of its registration.
PyTypeObject *fn_deferred_variable_type(PyTypeObject *const *variable);

inline int fn_ready_type(PyTypeObject *type) {
    return PyType_HasFeature(type, Py_TPFLAGS_READY) && g_unsettled_static_types == 0 ? 0
                                                                                     : fn_ready_deferred_type(type);
}

inline PyTypeObject *fn_variable_type(PyTypeObject *const *variable) {
    return *variable != nullptr ? *variable : fn_deferred_variable_type(variable);
}

#endif
