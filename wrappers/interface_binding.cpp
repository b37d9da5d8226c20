#include "wrappers/interface_binding.h"

#include "wrappers/bound_entry.h"
#include "wrappers/value_type.h"

namespace zorvik {

namespace {

void raise_unbound(bool exact, const char *name, bool property) {
    if (exact) {
        PyErr_SetString(PyExc_NotImplementedError,
                        property ? "the property cannot be get/set on an object that is not bound to clr object"
                                 : "the method cannot be invoked on an object that is not bound to clr object");
    } else {
        PyErr_Format(PyExc_NotImplementedError, "'%s' abstract %s should be implemented in subclasses", name,
                     property ? "property" : "method");
    }
}

} // namespace

bool InterfaceBinding::require(const WrapperDescription &declaring, PyObject *self, const char *name, bool property) {
    if (lookup(self)) {
        // A bound instance need not have passed the guard (a Python class
        // given a handle of its own): a table that failed answers nothing.
        return !fn_table_refused(declaring.table);
    }
    if (PyErr_Occurred()) {
        return false; // the lookup ended with an error of its own
    }
    raise_unbound(Py_TYPE(self) == *declaring.interface_type, name, property);
    return false;
}

} // namespace zorvik
