/*
 * Moves by-reference and out arguments through a Python list: the converters check the list before
 * the managed call, and the push function stores the output in it afterwards.
 */
#include "core/conv_byref.h"

int fn_conv_py_parbyref_to_clr_parbyref(PyObject *obj, void *param) {
    const char *const refused = "argument should be list contains default value, not '%.200s'";
    if (!PyList_CheckExact(obj)) {
        PyErr_Format(PyExc_TypeError, refused, Py_TYPE(obj)->tp_name);
        return 0;
    }
    auto *record = static_cast<PyParamByRef *>(param);
    record->list = obj;
    if (PyList_GET_SIZE(obj) == 0) {
        PyErr_Format(PyExc_TypeError, refused, Py_TYPE(obj)->tp_name);
        return 0;
    }
    // The element converter may run Python code that changes the list.
    PyObject *item = PyList_GET_ITEM(obj, 0);
    Py_INCREF(item);
    int converted = record->converter(item, record->output);
    Py_DECREF(item);
    // Only a result of exactly 1 is passed on as success.
    return converted == 1 ? 1 : 0;
}

int fn_conv_py_orefpar_to_clr_orefpar(PyObject *obj, void *list_slot) {
    if (!PyList_CheckExact(obj)) {
        PyErr_Format(PyExc_TypeError, "argument should be empty list, not '%.200s'", Py_TYPE(obj)->tp_name);
        return 0;
    }
    *static_cast<PyObject **>(list_slot) = obj;
    return 1;
}

int fn_push_parbyref_outvalue(PyObject *list, PyObject *value) {
    if (value == nullptr) {
        return -1;
    }
    // Measured afresh, since the list may have changed after its converter ran; a negative size
    // means the error is already set.
    Py_ssize_t size = PyList_Size(list);
    if (size < 0) {
        Py_DECREF(value);
        return -1;
    }
    if (size != 0) {
        return PyList_SetItem(list, 0, value); // takes the value, even on failure
    }
    // PyList_Append takes a reference of its own, unlike PyList_SetItem, so ours is dropped
    // whether or not it succeeds.
    int appended = PyList_Append(list, value);
    Py_DECREF(value);
    return appended;
}
