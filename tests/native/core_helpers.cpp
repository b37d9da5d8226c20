// Test-only module `_core_helpers`: the argument helpers, the imports by
// name and the error helpers of the core, called as the generated code calls
// them.
#include <string>
#include <vector>

#include "core/arg_helpers.h"
#include "core/errors.h"
#include "core/imports.h"
#include "core/thread_end.h"
#include "tests/native/test_module.h"

namespace {

// check_args(count, name or None, minimum, maximum): False, or the TypeError.
PyObject *check_args(PyObject *, PyObject *args) {
    Py_ssize_t count, minimum, maximum;
    const char *name;
    // "z" turns None into a null name, and "n" reads a Py_ssize_t.
    if (!PyArg_ParseTuple(args, "nznn", &count, &name, &minimum, &maximum)) {
        return nullptr;
    }
    int out_of_range = fn_check_args_count_out_of_range(count, name, minimum, maximum);
    // The pending exception decides, not the returned value: handing back a bool with an exception
    // set would make the interpreter raise SystemError.
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return PyBool_FromLong(out_of_range);
}

PyObject *to_ssize(PyObject *, PyObject *obj) {
    // A marker value: if the converter reported success without storing anything, -7 would show in
    // the result.
    Py_ssize_t value = -7;
    return fn_conv_py_obj_to_ssize_t(obj, &value) ? PyLong_FromSsize_t(value) : nullptr;
}

// optional_to_ssize(args, default)
PyObject *optional_to_ssize(PyObject *, PyObject *args) {
    PyObject *tuple;
    Py_ssize_t value;
    // The default is parsed into the same variable the converter writes to, so when the converter
    // stores nothing the caller gets the default back. "O!" refuses anything but a tuple with a
    // TypeError.
    if (!PyArg_ParseTuple(args, "O!n", &PyTuple_Type, &tuple, &value)) {
        return nullptr;
    }
    return fn_conv_py_optional_to_ssize_t(tuple, &value) ? PyLong_FromSsize_t(value) : nullptr;
}

PyObject *has_length(PyObject *, PyObject *obj) { return PyBool_FromLong(PyShlObject_HasLength(obj)); }

PyObject *has_iter(PyObject *, PyObject *obj) { return PyBool_FromLong(PyShlObject_HasIter(obj)); }

// import_type(module, name), import_function(module, name), import_type_ex(path list)
PyObject *import_type(PyObject *, PyObject *args) {
    PyObject *module, *name;
    // "U" accepts only str and lends the references, which the argument tuple keeps alive during
    // the import.
    return PyArg_ParseTuple(args, "UU", &module, &name) ? PyShImport_ImportType(module, name) : nullptr;
}

PyObject *import_function(PyObject *, PyObject *args) {
    PyObject *module, *name;
    return PyArg_ParseTuple(args, "UU", &module, &name) ? PyShImport_ImportFunction(module, name) : nullptr;
}

PyObject *import_type_ex(PyObject *, PyObject *list) {
    if (!PyList_Check(list)) {
        PyErr_SetString(PyExc_TypeError, "a type path is a list of str");
        return nullptr;
    }
    // Copies the item pointers without taking references; the list holds them for the length of
    // the call. A null ends the path, so a list of two names becomes three entries.
    std::vector<PyObject *> path(&PyList_GET_ITEM(list, 0), &PyList_GET_ITEM(list, 0) + PyList_GET_SIZE(list));
    path.push_back(nullptr);
    return PyShImport_ImportTypeEx(path.data());
}

// raise_error(pending or None, which, *arguments): the error helper `which`
// run while `pending` is pending.
PyObject *raise_error(PyObject *, PyObject *args) {
    // Must come before the reads below, since PyTuple_GET_ITEM does no bounds check.
    if (PyTuple_GET_SIZE(args) < 2) {
        PyErr_SetString(PyExc_TypeError, "raise_error(pending, which, *arguments)");
        return nullptr;
    }
    PyObject *pending = PyTuple_GET_ITEM(args, 0);
    const char *which_text = PyUnicode_AsUTF8(PyTuple_GET_ITEM(args, 1));
    // A new reference, unlike the two items above, so each way out from here on has to release it.
    PyObject *rest = PyTuple_GetSlice(args, 2, PyTuple_GET_SIZE(args));
    if (which_text == nullptr || rest == nullptr) {
        Py_XDECREF(rest);
        return nullptr;
    }
    const std::string which(which_text);
    PyObject *a, *b;
    int code;
    const char *s1, *s2;
    // The arguments are parsed in full before the pending exception is set, so that a parse error
    // cannot replace it or be mistaken for it.
    bool parsed;
    if (which == "module") {
        parsed = PyArg_ParseTuple(rest, "U", &a);
    } else if (which == "function" || which == "type") {
        parsed = PyArg_ParseTuple(rest, "UU", &a, &b);
    } else if (which == "nested") {
        parsed = PyArg_ParseTuple(rest, "sU", &s1, &b);
    } else if (which == "init1") {
        parsed = PyArg_ParseTuple(rest, "is", &code, &s1);
    } else if (which == "init2") {
        parsed = PyArg_ParseTuple(rest, "iss", &code, &s1, &s2);
    } else {
        // Any other word lands here and later reaches the enumeration helper, so a new kind needs
        // a branch in both chains, with the parsed variables matching: "init2" fills code, s1 and
        // s2 and then passes those three.
        parsed = PyArg_ParseTuple(rest, "ss", &s1, &s2);
    }
    if (!parsed) {
        Py_DECREF(rest);
        return nullptr;
    }
    if (pending != Py_None) {
        // Raises the given instance itself, under its own type, so that a test can look for the
        // same object afterwards.
        PyErr_SetObject(reinterpret_cast<PyObject *>(Py_TYPE(pending)), pending);
    }
    if (which == "module") {
        PyShlErr_UnableToImportModule(a);
    } else if (which == "function") {
        PyShlErr_UnableToImportFunction(a, b);
    } else if (which == "type") {
        PyShlErr_UnableToImportType(a, b);
    } else if (which == "nested") {
        PyShlErr_UnableToImportNestedType(s1, b);
    } else if (which == "init1") {
        PyShlErr_TypeInitializationInternalError(code, s1);
    } else if (which == "init2") {
        PyShlErr_TypeInitializationInternalError(code, s1, s2);
    } else {
        PyShlErr_EnumTypeInitialization(s1, s2);
    }
    // Released only after the helper has run, because a, b, s1 and s2 point into objects this
    // tuple keeps alive.
    Py_DECREF(rest);
    // Null tells the interpreter that an exception is set, so what the test sees is whatever the
    // helper left pending.
    return nullptr;
}

// drop_after(make, n): n objects of make(), each held only here, dropped by
// a destructor's drop inside one fn_dropping_after frame; the reads and
// stores of what waited that took.
PyObject *drop_after(PyObject *, PyObject *args) {
    PyObject *make = nullptr;
    Py_ssize_t count = 0;
    if (!PyArg_ParseTuple(args, "On", &make, &count)) {
        return nullptr;
    }
    std::vector<PyObject *> made;
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject *one = PyObject_CallObject(make, nullptr);
        if (one == nullptr) {
            // When make raises part way, the objects already made are released and its exception
            // goes on to the caller.
            for (PyObject *each : made) {
                Py_DECREF(each);
            }
            return nullptr;
        }
        made.push_back(one);
    }
    // The counter runs on across calls, so only the difference counts: 10 before and 13 after
    // gives 3. It is read after the objects are made, which keeps the cost of making them out.
    const size_t before = zorvik::fn_waiting_touches();
    zorvik::fn_dropping_after([&] {
        for (PyObject *each : made) {
            // Hands over the reference the vector held, so its pointers must not be used or
            // released after this loop.
            zorvik::fn_drop_from_destructor(each);
        }
        return 0;
    });
    return PyLong_FromSize_t(zorvik::fn_waiting_touches() - before);
}

// The flag must match how a function reads its second parameter: METH_O passes the bare object,
// METH_VARARGS a tuple. Both kinds have the same C++ signature, so the compiler would not notice a
// mismatch. The null entry ends the table.
PyMethodDef g_methods[] = {
    {"check_args", check_args, METH_VARARGS, nullptr},
    {"to_ssize", to_ssize, METH_O, nullptr},
    {"optional_to_ssize", optional_to_ssize, METH_VARARGS, nullptr},
    {"has_length", has_length, METH_O, nullptr},
    {"has_iter", has_iter, METH_O, nullptr},
    {"import_type", import_type, METH_VARARGS, nullptr},
    {"import_function", import_function, METH_VARARGS, nullptr},
    {"import_type_ex", import_type_ex, METH_O, nullptr},
    {"raise_error", raise_error, METH_VARARGS, nullptr},
    {"drop_after", drop_after, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// The size of -1 says the module keeps no per-module state.
PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_core_helpers", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

// The part after PyInit_ must equal the module's name, as the import system looks the function up
// by it.
extern "C" ZORVIK_EXPORT PyObject *PyInit__core_helpers(void) { return fn_start_test_module(&g_definition); }
