// Test-only module `_wrapper_interfaces`: the generated converters of the
// interfaces that have them, called as other types' members call them, and
// the reverse-call runtime with a by-reference Boolean parameter, which no
// interface built so far has, called as the managed side calls an entry.
#include "core/handles.h"
#include "generated_declarations.h"
#include "tests/native/test_module.h"
#include "tests/native/named_rows.h"
#include "wrappers/reverse_entry.h"

namespace {

struct Converters {
    const char *name;
    int (*to_managed)(PyObject *, void *);
    PyObject *(*to_python)(const VariantArg &);
};

const Converters kConverters[] = {
    {"IImageLoader", wrpPy_conv_py_to_clr_0A801E26_IImageLoader, wrpPy_conv_clr_to_py_0A801E26_IImageLoader},
    {"IImageLoaderDescriptor", wrpPy_conv_py_to_clr_6121702E_IImageLoaderDescriptor,
     wrpPy_conv_clr_to_py_6121702E_IImageLoaderDescriptor},
    {"IPartialRawDataLoader", wrpPy_conv_py_to_clr_1ACC3487_IPartialRawDataLoader,
     wrpPy_conv_clr_to_py_1ACC3487_IPartialRawDataLoader},
};

// to_managed(name, obj): (kind, value) of the VariantArg the converter made;
// the value is the object itself for kind 2, else the handle as an int.
PyObject *to_managed(PyObject *, PyObject *args) {
    const char *name;
    PyObject *obj;
    if (!PyArg_ParseTuple(args, "sO", &name, &obj)) {
        return nullptr;
    }
    const Converters *converters = find_named(kConverters, name);
    // A call of its own: what the converter keeps ends with it.
    return zorvik_test::in_call([&]() -> PyObject * {
        VariantArg record{0xA5A5A5A5u, nullptr};
        if (converters == nullptr || !converters->to_managed(obj, &record)) {
            return nullptr;
        }
        if (record.kind == kVariantLentObject) {
            return Py_BuildValue("IO", record.kind, static_cast<PyObject *>(record.value));
        }
        return Py_BuildValue("IK", record.kind, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(record.value)));
    });
}

// to_python(name, kind, value): what a result the managed side handed back
// becomes (value: an object for kinds 2 and 6, whose reference passes for 6;
// else a handle that passes to the result).
PyObject *to_python(PyObject *, PyObject *args) {
    const char *name;
    unsigned int kind;
    PyObject *value;
    if (!PyArg_ParseTuple(args, "sIO", &name, &kind, &value)) {
        return nullptr;
    }
    const Converters *converters = find_named(kConverters, name);
    if (converters == nullptr) {
        return nullptr;
    }
    VariantArg record{kind, nullptr};
    if (kind == kVariantLentObject || kind == kVariantOwnedObject) {
        if (kind == kVariantOwnedObject) {
            Py_INCREF(value);
        }
        record.value = value;
    } else {
        record.value = PyLong_AsVoidPtr(value);
        if (PyErr_Occurred()) {
            return nullptr;
        }
    }
    return converters->to_python(record);
}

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
    {"to_managed", to_managed, METH_VARARGS, nullptr},
    {"to_python", to_python, METH_VARARGS, nullptr},
    {"call_byref", call_byref, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_wrapper_interfaces", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__wrapper_interfaces(void) { return fn_start_test_module(&g_definition); }
