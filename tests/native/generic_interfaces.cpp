// Test-only module `_generic_interfaces`: the result converters of the list
// and collection interfaces of String (B3A70401) and of the CMX document
// tree's lists, called with the record an entry filled, as a property or
// static member calls them.
#include "generated_lists.h"
#include "host/managed_abi.h"
#include "tests/native/test_module.h"
#include "tests/native/named_rows.h"

namespace {

struct Converter {
    const char *name;
    PyObject *(*to_python)(const VariantArg &);
};

const Converter kConverters[] = {
    {"ilist", wrpPygn_conv_clr_to_py_ilist_B3A70401},
    {"icol", wrpPygn_conv_clr_to_py_icol_B3A70401},
    {"ilist_16899D9A", wrpPygn_conv_clr_to_py_ilist_16899D9A},
    {"ilist_3E18B79F", wrpPygn_conv_clr_to_py_ilist_3E18B79F},
    {"ilist_E27021A2", wrpPygn_conv_clr_to_py_ilist_E27021A2},
};

// to_python(name, kind, value): `value` is the Python object of kind 2 (lent)
// or 6 (its reference passing to the result), else a handle as an int (the
// record then owns it) or None for a null handle.
PyObject *to_python(PyObject *, PyObject *args) {
    const char *name;
    unsigned int kind;
    PyObject *value;
    if (!PyArg_ParseTuple(args, "sIO", &name, &kind, &value)) {
        return nullptr;
    }
    const Converter *converter = find_named(kConverters, name);
    if (converter == nullptr) {
        return nullptr;
    }
    VariantArg arg{kind, nullptr};
    if (kind == 2 || kind == 6) {
        if (kind == 6) {
            Py_INCREF(value);
        }
        arg.value = value;
    } else if (value != Py_None && !(arg.value = PyLong_AsVoidPtr(value)) && PyErr_Occurred()) {
        return nullptr;
    }
    return converter->to_python(arg);
}

PyMethodDef g_methods[] = {
    {"to_python", to_python, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_generic_interfaces", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__generic_interfaces(void) { return fn_start_test_module(&g_definition); }
