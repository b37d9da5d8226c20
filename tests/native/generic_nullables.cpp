// Test-only module `_generic_nullables`: the nullable converter pair of each
// generic code, called as the property functions call them.  A record's
// value crosses as an int (a word, or a handle) or as the Python object a
// DateTime or TimeSpan record holds.
#include <cstring>

#include "generated_nullables.h"
#include "tests/native/test_module.h"
#include "tests/native/named_rows.h"

namespace {

struct Pair {
    const char *name; // the generic code
    int (*to_managed)(PyObject *, void *);
    PyObject *(*to_python)(const void *);
    zorvik::NullableForm form;
};

#define ZORVIK_NULLABLE_PAIR(code, form)                                                                              \
    {                                                                                                                  \
        #code, wrpPygn_conv_py_to_clr_NullBlittPyToCsArg_##code, wrpPygn_conv_clr_to_py_NullBlittCsToPyArg_##code,     \
            zorvik::NullableForm::form                                                                                 \
    }
const Pair kPairs[] = {
    ZORVIK_NULLABLE_PAIR(1C150A13, Int32),   ZORVIK_NULLABLE_PAIR(422E2CC8, Boolean),
    ZORVIK_NULLABLE_PAIR(67DCD58E, Object),  ZORVIK_NULLABLE_PAIR(1F823EE7, Object),
    ZORVIK_NULLABLE_PAIR(1345708E, Handle),  ZORVIK_NULLABLE_PAIR(625B1A7D, Handle),
    ZORVIK_NULLABLE_PAIR(8857538E, Handle),
};
#undef ZORVIK_NULLABLE_PAIR

// to_managed(code, obj) -> (flag, storage): the record as the caller
// prepares it (flag 0, storage filled with 0xA5 to show what the converter
// wrote).  A failure raises the converter's error; AssertionError when it
// set the flag all the same.
PyObject *to_managed(PyObject *, PyObject *args) {
    const char *code;
    PyObject *obj;
    if (!PyArg_ParseTuple(args, "sO", &code, &obj)) {
        return nullptr;
    }
    const Pair *pair = find_named(kPairs, code);
    if (pair == nullptr) {
        return nullptr;
    }
    unsigned char storage[sizeof(VariantArg)];
    std::memset(storage, 0xA5, sizeof storage);
    zorvik::PyNullableGenArg arg{0, storage};
    if (!pair->to_managed(obj, &arg)) {
        if (arg.has_value) {
            PyErr_SetString(PyExc_AssertionError, "a failed conversion set the flag");
        }
        return nullptr;
    }
    return Py_BuildValue("Iy#", arg.has_value, storage, static_cast<Py_ssize_t>(sizeof storage));
}

// to_python(code, flag, value): a record the managed side filled; `value`
// is an int (the word, or a handle the record then owns) or the Python
// object the record holds (a reference of its own passes to the result).
PyObject *to_python(PyObject *, PyObject *args) {
    const char *code;
    unsigned int flag;
    PyObject *value;
    if (!PyArg_ParseTuple(args, "sIO", &code, &flag, &value)) {
        return nullptr;
    }
    const Pair *pair = find_named(kPairs, code);
    if (pair == nullptr) {
        return nullptr;
    }
    if (pair->form == zorvik::NullableForm::Int32 || pair->form == zorvik::NullableForm::Boolean) {
        zorvik::NullableWord word{flag, static_cast<int32_t>(PyLong_AsLong(value))};
        return PyErr_Occurred() ? nullptr : pair->to_python(&word);
    }
    zorvik::NullableRecord record{flag, nullptr};
    if (pair->form == zorvik::NullableForm::Object) {
        Py_INCREF(value);
        record.value = value;
    } else if (!(record.value = PyLong_AsVoidPtr(value)) && PyErr_Occurred()) {
        return nullptr;
    }
    return pair->to_python(&record);
}

PyMethodDef g_methods[] = {
    {"to_managed", to_managed, METH_VARARGS, nullptr},
    {"to_python", to_python, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_generic_nullables", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__generic_nullables(void) { return fn_start_test_module(&g_definition); }
