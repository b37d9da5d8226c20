#include "core/conv_version.h"

namespace {

constexpr Py_ssize_t kMinComponents = 2;

bool read_component(PyObject *item, int32_t *component) {
    if (!PyLong_Check(item)) {
        PyErr_Format(PyExc_ValueError, "an element of a version number tuple must be integer, not %.200s",
                     Py_TYPE(item)->tp_name);
        return false;
    }
    Py_ssize_t value = PyLong_AsSsize_t(item);
    if (value == -1 && PyErr_Occurred()) {
        return false;
    }
    if (value < 0) {
        PyErr_Format(PyExc_ValueError, "an element of a version number tuple must be greater or equal zero, not %zd",
                     value);
        return false;
    }
    // The managed components are signed 32-bit.
    if (value > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError,
                     "an element of a version number tuple must be less or equal 2147483647, not %zd", value);
        return false;
    }
    *component = static_cast<int32_t>(value);
    return true;
}

} // namespace

int fn_conv_py_tuple_to_clr_version(PyObject *obj, void *version) {
    PySysVersionArg read = {-1, {}};
    if (obj != Py_None) {
        if (!PyTuple_Check(obj)) {
            PyErr_Format(PyExc_TypeError, "a tuple or None is required, not '%.200s'", Py_TYPE(obj)->tp_name);
            return 0;
        }
        Py_ssize_t length = PyTuple_GET_SIZE(obj);
        if (length < kMinComponents || length > ZORVIK_VERSION_MAX_COMPONENTS) {
            PyErr_Format(PyExc_ValueError,
                         "a version number tuple must contains at least 2 and at most %zd elements (%zd given)",
                         static_cast<Py_ssize_t>(ZORVIK_VERSION_MAX_COMPONENTS), length);
            return 0;
        }
        read.count = static_cast<int32_t>(length);
        for (Py_ssize_t i = 0; i < length; ++i) {
            if (!read_component(PyTuple_GET_ITEM(obj, i), &read.components[i])) {
                return 0;
            }
        }
    }
    *static_cast<PySysVersionArg *>(version) = read;
    return 1;
}

ZORVIK_CALLBACK PyObject *fn_write_py_sysversion(const PySysVersionArg *version) {
    if (version->count == -1) {
        Py_RETURN_NONE;
    }
    if (version->count < kMinComponents || version->count > ZORVIK_VERSION_MAX_COMPONENTS) {
        PyErr_Format(PyExc_SystemError, "invalid managed version (%d components)", version->count);
        return nullptr;
    }
    PyObject *tuple = PyTuple_New(version->count);
    if (tuple == nullptr) {
        return nullptr;
    }
    for (int32_t i = 0; i < version->count; ++i) {
        PyObject *component = PyLong_FromLong(version->components[i]);
        if (component == nullptr) {
            Py_DECREF(tuple);
            return nullptr;
        }
        PyTuple_SET_ITEM(tuple, i, component);
    }
    return tuple;
}
