// Test-only module `_protocols_objects`: the converters and validity
// functions of the protocol types as the generated code calls them, by the
// protocol's tag, and two wrapper types of the kinds the generated code adds:
// `BoxedValue`, a structure wrapper (its instances are boxed managed values,
// kind 1), and `PointArray`, an element-typed array derived from
// `_ArrayWrapper`.  Handles cross as ints (0 for null).
#include <string>

#include "core/base_slots.h"
#include "core/handles.h"
#include "core/sealed_dealloc.h"
#include "core/wrapping.h"
#include "module/registration.h"
#include "tests/native/test_module.h"
#include "protocols/converters.h"
#include "protocols/types.h"
#include "protocols/validity.h"

namespace {

struct Protocol {
    const char *tag;
    int (*to_clr)(PyObject *, void *);
    PyObject *(*to_py)(const VariantArg &);
    bool (*guard)();
    bool (*report)(const char *&);
};

const Protocol kProtocols[] = {
    {"idisposable", wrpPye_conv_py_to_clr_idisposable, wrpPye_conv_clr_to_py_idisposable,
     wrpPye_uafn_idisposable_invalidate, wrpPye_bltp_idisposable_is_not_valid},
    {"iter", wrpPye_conv_py_to_clr_iter, wrpPye_conv_clr_to_py_iter, wrpPye_uafn_iter_invalidate,
     wrpPye_bltp_iter_is_not_valid},
    {"iterable", wrpPye_conv_py_to_clr_iterable, wrpPye_conv_clr_to_py_iterable, wrpPye_uafn_iterable_invalidate,
     wrpPye_bltp_iterable_is_not_valid},
    {"icollection", wrpPye_conv_py_to_clr_icollection, wrpPye_conv_clr_to_py_icollection,
     wrpPye_uafn_icol_invalidate, wrpPye_bltp_icollection_is_not_valid},
    {"ilist", wrpPye_conv_py_to_clr_ilist, wrpPye_conv_clr_to_py_ilist, wrpPye_uafn_ilist_invalidate,
     wrpPye_bltp_ilist_is_not_valid},
    {"array", wrpPye_conv_py_to_clr_array, wrpPye_conv_clr_to_py_array, wrpPye_uafn_array_invalidate,
     wrpPye_bltp_array_is_not_valid},
    {"arrlist", wrpPye_conv_py_to_clr_arrlist, wrpPye_conv_clr_to_py_arrlist, wrpPye_uafn_arrlist_invalidate,
     wrpPye_bltp_arrlist_is_not_valid},
    {"colbase", wrpPye_conv_py_to_clr_colbase, wrpPye_conv_clr_to_py_colbase, wrpPye_uafn_colbase_invalidate,
     wrpPye_bltp_colbase_is_not_valid},
    {"rocolbase", wrpPye_conv_py_to_clr_rocolbase, wrpPye_conv_clr_to_py_rocolbase,
     wrpPye_uafn_rocolbase_invalidate, wrpPye_bltp_rocolbase_is_not_valid},
};

const Protocol *protocol_named(const char *tag) {
    for (const Protocol &protocol : kProtocols) {
        if (std::string(tag) == protocol.tag) {
            return &protocol;
        }
    }
    PyErr_Format(PyExc_KeyError, "no protocol %s", tag);
    return nullptr;
}

bool is_object_kind(unsigned int kind) { return kind == 2 || kind == 3 || kind == 6; }

// to_clr(tag, obj) -> (kind, handle or the object handed over)
PyObject *to_clr(PyObject *, PyObject *args) {
    const char *tag;
    PyObject *obj;
    if (!PyArg_ParseTuple(args, "sO", &tag, &obj)) {
        return nullptr;
    }
    const Protocol *protocol = protocol_named(tag);
    // A call of its own: what the converter keeps ends with it.
    return zorvik_test::in_call([&]() -> PyObject * {
        VariantArg value = {99, nullptr};
        if (protocol == nullptr || !protocol->to_clr(obj, &value)) {
            return nullptr;
        }
        if (is_object_kind(value.kind)) {
            return Py_BuildValue("(IO)", value.kind, static_cast<PyObject *>(value.value));
        }
        return Py_BuildValue("(IN)", value.kind, PyLong_FromVoidPtr(value.value));
    });
}

// to_py(tag, kind, value): a handle (an int) for the handle kinds, the
// object for kinds 2 (lent) and 6 (its reference passes: one is added here).
PyObject *to_py(PyObject *, PyObject *args) {
    const char *tag;
    unsigned int kind;
    PyObject *value;
    if (!PyArg_ParseTuple(args, "sIO", &tag, &kind, &value)) {
        return nullptr;
    }
    const Protocol *protocol = protocol_named(tag);
    if (protocol == nullptr) {
        return nullptr;
    }
    VariantArg arg = {kind, value};
    if (kind == 6) {
        Py_INCREF(value);
    } else if (kind != 2) {
        arg.value = value == Py_None ? nullptr : PyLong_AsVoidPtr(value);
        if (PyErr_Occurred()) {
            return nullptr;
        }
    }
    return protocol->to_py(arg);
}

// guard(tag): None, or the guard's exception.
PyObject *guard(PyObject *, PyObject *tag) {
    const Protocol *protocol = protocol_named(PyUnicode_AsUTF8(tag));
    if (protocol == nullptr || protocol->guard()) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

// report(tag) -> (not valid, reason); the reason stays "untouched" when valid.
PyObject *report(PyObject *, PyObject *tag) {
    const Protocol *protocol = protocol_named(PyUnicode_AsUTF8(tag));
    if (protocol == nullptr) {
        return nullptr;
    }
    const char *reason = "untouched";
    bool not_valid = protocol->report(reason);
    return Py_BuildValue("(Ns)", PyBool_FromLong(not_valid), reason);
}

bool to_handle(PyObject *obj, void **handle) {
    *handle = obj == Py_None ? nullptr : PyLong_AsVoidPtr(obj);
    return !PyErr_Occurred();
}

// release(handle): the handle goes back to the managed side.
PyObject *release(PyObject *, PyObject *obj) {
    void *handle;
    if (!to_handle(obj, &handle)) {
        return nullptr;
    }
    fn_release_clr_handle(handle, kVariantRefHandle);
    Py_RETURN_NONE;
}

PyObject *boxed_new(PyTypeObject *type, PyObject *, PyObject *) {
    PyObject *self = type->tp_alloc(type, 0);
    if (self != nullptr) {
        reinterpret_cast<PySealTpObject *>(self)->kind = kVariantStcHandle;
    }
    return self;
}

PyTypeObject g_boxed_value = {PyVarObject_HEAD_INIT(nullptr, 0)};
PyTypeObject g_point_array = {PyVarObject_HEAD_INIT(nullptr, 0)};

// wrap(type, handle): the handle wrapped in a new instance of the type.
PyObject *wrap(PyObject *, PyObject *args) {
    PyObject *type, *value;
    void *handle;
    if (!PyArg_ParseTuple(args, "O!O", &PyType_Type, &type, &value) || !to_handle(value, &handle)) {
        return nullptr;
    }
    return fn_conv_clr_sealtp_to_py_sealtp(handle, reinterpret_cast<PyTypeObject *>(type));
}

int add_types(PyObject *module) {
    g_boxed_value.tp_name = "_protocols_objects.BoxedValue";
    g_boxed_value.tp_basicsize = sizeof(PySealTpObject);
    g_boxed_value.tp_flags = Py_TPFLAGS_DEFAULT;
    g_boxed_value.tp_new = boxed_new;
    g_boxed_value.tp_dealloc = zorvik_test::module_function(wrapClrStruct_tp_dealloc);
    g_point_array.tp_name = "_protocols_objects.PointArray";
    g_point_array.tp_basicsize = sizeof(PySealTpObject);
    g_point_array.tp_flags = Py_TPFLAGS_DEFAULT;
    g_point_array.tp_base = &ZORVIK_MODULE_VARIABLE(wrpPye_tyds_ArrayWrapper);
    return fn_register_static_type(module, &g_boxed_value, "BoxedValue", true, true, nullptr) == 0 &&
                   fn_register_static_type(module, &g_point_array, "PointArray", false, true, nullptr) == 0
               ? 0
               : -1;
}

PyMethodDef g_methods[] = {
    {"release", release, METH_O, nullptr},
    {"wrap", wrap, METH_VARARGS, nullptr},
    {"to_clr", to_clr, METH_VARARGS, nullptr},
    {"to_py", to_py, METH_VARARGS, nullptr},
    {"guard", guard, METH_O, nullptr},
    {"report", report, METH_O, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_protocols_objects", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__protocols_objects(void) {
    PyObject *module = fn_start_test_module(&g_definition);
    if (module != nullptr && add_types(module) != 0) {
        Py_CLEAR(module);
    }
    return module;
}
