/*
 * Checks and converts Python arguments, reporting refusals as the pending Python error. The count
 * check returns 1 on refusal, whereas the two converters return 0 on failure, as "O&" expects. The
 * optional converter passes an item other than None to the plain one, and the two type tests set
 * no error.
 */
#include "core/arg_helpers.h"

int fn_check_args_count_out_of_range(Py_ssize_t count, const char *name, Py_ssize_t minimum, Py_ssize_t maximum) {
    if (count >= minimum && count <= maximum) {
        return 0;
    }
    const bool below = count < minimum;
    const Py_ssize_t bound = below ? minimum : maximum;
    // For limits 2 and 2 with 3 given the text is "exactly 2 arguments"; for limits 1 to 3 with
    // none given it is "at least 1 argument".
    const char *how = minimum == maximum ? "exactly" : below ? "at least" : "at most";
    PyErr_Format(PyExc_TypeError, "%.150s%s takes %s %zd argument%s (%zd given)", name != nullptr ? name : "function",
                 name != nullptr ? "()" : "", how, bound, bound == 1 ? "" : "s", count);
    return 1;
}

int fn_conv_py_obj_to_ssize_t(PyObject *obj, void *out) {
    if (!PyIndex_Check(obj)) {
        PyErr_Format(PyExc_TypeError, "argument should be integer or None, not '%.200s'", Py_TYPE(obj)->tp_name);
        return 0;
    }
    Py_ssize_t value = PyNumber_AsSsize_t(obj, PyExc_OverflowError);
    // -1 is also a valid index, so it means failure only with an error pending.
    if (value == -1 && PyErr_Occurred()) {
        return 0;
    }
    *static_cast<Py_ssize_t *>(out) = value;
    return 1;
}

int fn_conv_py_optional_to_ssize_t(PyObject *args, void *out) {
    if (!PyTuple_Check(args) || PyTuple_GET_SIZE(args) < 1) {
        PyErr_SetString(PyExc_SystemError, "an optional index needs an argument tuple with one item");
        return 0;
    }
    PyObject *item = PyTuple_GET_ITEM(args, 0);
    return item == Py_None ? 1 : fn_conv_py_obj_to_ssize_t(item, out);
}

int PyShlObject_HasLength(PyObject *obj) {
    PyTypeObject *type = Py_TYPE(obj);
    return (type->tp_as_sequence != nullptr && type->tp_as_sequence->sq_length != nullptr) ||
           (type->tp_as_mapping != nullptr && type->tp_as_mapping->mp_length != nullptr);
}

int PyShlObject_HasIter(PyObject *obj) { return Py_TYPE(obj)->tp_iter != nullptr || PySequence_Check(obj); }
