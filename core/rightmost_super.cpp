#include "core/rightmost_super.h"

#include "core/identifiers.h"

namespace {

// Index in T's own order of the class to start the proxy at.  The classes
// that follow T in type(obj)'s order are T's own bases for as long as both
// orders agree; the last of those (never `object`) is the one to skip past.
Py_ssize_t start_index(PyObject *mro, PyObject *interface_mro, PyTypeObject *interface_type) {
    const Py_ssize_t n = PyTuple_GET_SIZE(mro);
    const Py_ssize_t m = PyTuple_GET_SIZE(interface_mro);
    Py_ssize_t k = 1;
    if (n >= 3) {
        k = n - 1;
        for (Py_ssize_t i = 1; i <= n - 2; ++i) {
            if (PyTuple_GET_ITEM(mro, i) == reinterpret_cast<PyObject *>(interface_type)) {
                k = i;
                break;
            }
        }
    }
    Py_ssize_t b = 1;
    if (k + 1 < n - 1 && m >= 3) {
        for (Py_ssize_t j = 0;; ++j) {
            if (PyTuple_GET_ITEM(mro, k + 1 + j) != PyTuple_GET_ITEM(interface_mro, 1 + j)) {
                b = j + 1;
                break;
            }
            if (k + 2 + j >= n - 1 || j + 2 >= m - 1) {
                b = j + 2;
                break;
            }
        }
    }
    return b - 1;
}

// The proxy's attribute `name`, or null.
PyObject *rightmost_attribute(PyTypeObject *interface_type, PyObject *obj, PyObject *name) {
    PyObject *proxy = super_rightmost_of(interface_type, obj);
    if (proxy == nullptr) {
        return nullptr;
    }
    PyObject *attribute = PyObject_GetAttr(proxy, name);
    Py_DECREF(proxy);
    return attribute;
}

// What the interpreter makes of a __hash__ result: an int, reduced by the
// int's own hash when it does not fit, and never -1.
Py_hash_t hash_from_result(PyObject *result) {
    if (!PyLong_Check(result)) {
        PyErr_SetString(PyExc_TypeError, "__hash__ method should return an integer");
        return -1;
    }
    Py_hash_t hash = PyLong_AsSsize_t(result);
    if (hash == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        hash = PyObject_Hash(result);
    }
    return hash == -1 && !PyErr_Occurred() ? -2 : hash;
}

const char *const kCompareMethods[] = {"__lt__", "__le__", "__eq__", "__ne__", "__gt__", "__ge__"};

} // namespace

PyObject *super_rightmost_of(PyTypeObject *interface_type, PyObject *obj) {
    PyObject *mro = Py_TYPE(obj)->tp_mro;
    PyObject *interface_mro = interface_type->tp_mro;
    if (mro == nullptr || interface_mro == nullptr) {
        PyErr_SetString(PyExc_SystemError, "type without method resolution order");
        return nullptr;
    }
    PyObject *start = PyTuple_GET_ITEM(interface_mro, start_index(mro, interface_mro, interface_type));
    // The interpreter's own type, not an import of builtins: an import at
    // every use fails at exit, or waits there for ever for an import lock
    // that a thread the finalisation ended still holds.
    return PyObject_CallFunctionObjArgs(reinterpret_cast<PyObject *>(&PySuper_Type), start, obj, nullptr);
}

PyObject *PyShRightmostSuper_Repr(PyTypeObject *interface_type, PyObject *obj) {
    PyObject *repr = rightmost_attribute(interface_type, obj, PyWrpIdObject_Repr);
    if (repr == nullptr) {
        return nullptr;
    }
    PyObject *text = PyObject_CallObject(repr, nullptr);
    Py_DECREF(repr);
    return text;
}

Py_hash_t PyShRightmostSuper_Hash(PyTypeObject *interface_type, PyObject *obj) {
    PyObject *hash = rightmost_attribute(interface_type, obj, PyWrpIdObject_Hash);
    if (hash == nullptr) {
        return -1;
    }
    if (hash == Py_None) {
        Py_DECREF(hash);
        return PyObject_HashNotImplemented(obj);
    }
    PyObject *result = PyObject_CallObject(hash, nullptr);
    Py_DECREF(hash);
    if (result == nullptr) {
        return -1;
    }
    Py_hash_t value = hash_from_result(result);
    Py_DECREF(result);
    return value;
}

PyObject *PyShRightmostSuper_RichCompare(PyTypeObject *interface_type, PyObject *obj, PyObject *other, int op) {
    if (op < 0 || op >= static_cast<int>(sizeof kCompareMethods / sizeof kCompareMethods[0])) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    PyObject *proxy = super_rightmost_of(interface_type, obj);
    if (proxy == nullptr) {
        return nullptr;
    }
    PyObject *result = PyObject_CallMethod(proxy, kCompareMethods[op], "(O)", other);
    Py_DECREF(proxy);
    return result;
}

int PyShRightmostSuper_Init(PyTypeObject *interface_type, PyObject *obj, PyObject *args, PyObject *kwds) {
    PyObject *init = rightmost_attribute(interface_type, obj, PyWrpIdObject_Init);
    if (init == nullptr) {
        return -1;
    }
    PyObject *result = PyObject_Call(init, args, kwds);
    Py_DECREF(init);
    if (result == nullptr) {
        return -1;
    }
    Py_DECREF(result);
    return 0;
}
