#include "core/deprecated_entries.h"

int wrapClrObject_conv_py_to_clr_capsifc(PyObject *obj, void *out) {
    PyErr_SetString(PyExc_NotImplementedError, "The type object convert function is deprecated. The Python extension "
                                               "you use is not compatible with the satellite module.");
    return 0;
}

PyObject *wrapClrObject_conv_clr_to_py_capsifc(void *out) {
    PyErr_SetString(PyExc_NotImplementedError, "The type factory function is deprecated. The Python extension you "
                                               "use is not compatible with the satellite module.");
    return nullptr;
}
