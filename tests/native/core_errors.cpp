// Test-only module `_core_errors`: drives the error callbacks the managed side
// is handed, as the managed side would call them.
#include "core/errors.h"
#include "tests/native/test_module.h"

namespace {

// raise_managed(type_name or None, message or None): the exception callback.
PyObject *raise_managed(PyObject *, PyObject *args) {
    PyObject *type_name, *message;
    if (!PyArg_ParseTuple(args, "OO", &type_name, &message)) {
        return nullptr;
    }
    type_name = type_name == Py_None ? nullptr : type_name;
    message = message == Py_None ? nullptr : message;
    Py_XINCREF(type_name); // the callback takes both references
    Py_XINCREF(message);
    on_clr_exception(type_name, message);
    return nullptr;
}

// catch_and_clear(callable): calls it; if it raises, returns what the managed
// side would receive: (result, text, view length, view width), else None.
PyObject *catch_and_clear(PyObject *, PyObject *callable) {
    PyObject *result = PyObject_CallObject(callable, nullptr);
    if (result != nullptr) {
        Py_DECREF(result);
        Py_RETURN_NONE;
    }
    PyObject *text = nullptr;
    PyStringArg view = {-7, -7, nullptr};
    int32_t status = fn_catch_and_clear_py_error(&text, &view);
    if (PyErr_Occurred()) {
        return nullptr; // the callback must never leave one pending
    }
    PyObject *answer = Py_BuildValue("iOii", status, text ? text : Py_None, view.length, view.bytes_per_char);
    Py_XDECREF(text);
    return answer;
}

// catch_and_clear_nothing(): the callback with no exception pending.
PyObject *catch_and_clear_nothing(PyObject *, PyObject *) {
    PyObject *text = nullptr;
    PyStringArg view = {-7, -7, nullptr};
    int32_t status = fn_catch_and_clear_py_error(&text, &view);
    return Py_BuildValue("iOii", status, text ? text : Py_None, view.length, view.bytes_per_char);
}

// chain(exception_type, text, pending or None): ChainOrFormat over a pending exception.
PyObject *chain(PyObject *, PyObject *args) {
    PyObject *type, *pending;
    const char *text;
    if (!PyArg_ParseTuple(args, "OsO", &type, &text, &pending)) {
        return nullptr;
    }
    if (pending != Py_None) {
        PyErr_SetObject(reinterpret_cast<PyObject *>(Py_TYPE(pending)), pending);
    }
    PyShlErr_ChainOrFormat(type, text);
    return nullptr;
}

PyMethodDef g_methods[] = {
    {"raise_managed", raise_managed, METH_VARARGS, nullptr},
    {"catch_and_clear", catch_and_clear, METH_O, nullptr},
    {"catch_and_clear_nothing", catch_and_clear_nothing, METH_NOARGS, nullptr},
    {"chain", chain, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_core_errors", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__core_errors(void) { return fn_start_test_module(&g_definition); }
