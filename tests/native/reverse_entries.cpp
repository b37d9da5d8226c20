// Test-only module `_reverse_entries`: the reverse-call runtime with a
// by-reference Boolean parameter, which no interface built so far has, called
// as the managed side calls an entry.
#include "module/startup.h"
#include "wrappers/reverse_entry.h"

namespace {

PyObject *g_interned = nullptr;
const zorvik::ReverseParam kParams[] = {{zorvik::ReverseForm::ByRefBool, nullptr}};

// call_byref(impl, name, value): calls impl.name([value]) through the runtime;
// (answer, changed, new value, what the slot record held), the error left
// pending on 0 as the managed side would find it.
PyObject *call_byref(PyObject *, PyObject *args) {
    PyObject *impl;
    const char *name;
    int value;
    if (!PyArg_ParseTuple(args, "Osp", &impl, &name, &value)) {
        return nullptr;
    }
    Py_CLEAR(g_interned); // each call names its own method
    const zorvik::ReverseDescription entry{name, &g_interned, zorvik::ReverseKind::Method, kParams, 1, nullptr};
    int32_t changed = -1, new_value = -1;
    zorvik::ReverseValue arguments[1];
    arguments[0].byref = {value, &changed, &new_value};
    PyObject *slots[3] = {nullptr, nullptr, nullptr};
    int answer = zorvik::fn_reverse_call(entry, impl, arguments, nullptr, slots);
    PyObject *error_type = nullptr, *error_value = nullptr, *error_traceback = nullptr;
    PyErr_Fetch(&error_type, &error_value, &error_traceback);
    PyObject *held = PyTuple_New(3);
    for (Py_ssize_t i = 0; held != nullptr && i < 3; ++i) {
        PyObject *slot = slots[i] != nullptr ? slots[i] : Py_None;
        Py_INCREF(slot);
        PyTuple_SET_ITEM(held, i, slot);
    }
    for (PyObject *slot : slots) {
        Py_XDECREF(slot); // the caller's to release
    }
    PyObject *result = held != nullptr ? Py_BuildValue("iiiN", answer, changed, new_value, held) : nullptr;
    if (answer == 0 && result != nullptr) {
        PyErr_Restore(error_type, error_value, error_traceback);
        Py_DECREF(result);
        return nullptr;
    }
    Py_XDECREF(error_type);
    Py_XDECREF(error_value);
    Py_XDECREF(error_traceback);
    return result;
}

PyMethodDef g_methods[] = {
    {"call_byref", call_byref, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_reverse_entries", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__reverse_entries(void) { return run_module_startup(&g_definition); }
