// Test-only module `_core_objects`: wrapper types built the way the
// registration builds them (a class and a structure wrapper with the inline
// layout and both type marks, and Python-implementable interface types made
// from specifications), and the handle, wrapping, variant, type-function and
// sibling-bridge operations as the generated code and the managed side call
// them.  Handles cross as ints (0 for null).
#include <string>
#include <vector>

#include "core/base_slots.h"
#include "core/capsule_api.h"
#include "core/descriptors.h"
#include "core/handles.h"
#include "core/rightmost_super.h"
#include "core/sealed_dealloc.h"
#include "core/sibling_bridges.h"
#include "core/type_functions.h"
#include "core/variant_arg.h"
#include "core/wrapping.h"
#include "tests/native/test_module.h"

namespace {

// ---- handles as ints ----------------------------------------------------------

bool to_handle(PyObject *obj, void **handle) {
    *handle = obj == Py_None ? nullptr : PyLong_AsVoidPtr(obj);
    return !PyErr_Occurred();
}

PyObject *from_handle(void *handle) { return handle != nullptr ? PyLong_FromVoidPtr(handle) : PyLong_FromLong(0); }

// A VariantArg from (kind, value): a Python object for kinds 2 and 6, else a handle.
bool to_variant(unsigned int kind, PyObject *value, VariantArg *arg) {
    arg->kind = kind;
    if (kind == kVariantLentObject || kind == kVariantOwnedObject) {
        arg->value = value;
        return true;
    }
    return to_handle(value, &arg->value);
}

// ---- the class and structure wrappers -----------------------------------------

template <uint32_t Kind> PyObject *sealed_new(PyTypeObject *type, PyObject *, PyObject *) {
    PyObject *self = type->tp_alloc(type, 0);
    if (self != nullptr) {
        reinterpret_cast<PySealTpObject *>(self)->kind = Kind;
    }
    return self;
}

PyObject *refusing_new(PyTypeObject *, PyObject *, PyObject *) {
    PyErr_SetString(PyExc_RuntimeError, "creation refused");
    return nullptr;
}

PyMethodDef g_class_methods[] = {
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    {"_qelsc2p_asserttp", wrapPySealTp_qelsc2p_asserttp, METH_NOARGS | METH_CLASS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyMethodDef g_struct_methods[] = {
    {"get_type", wrapClrStruct_get_type, METH_NOARGS, nullptr},
    {"_qelsc2p_asserttp", wrapPySealTp_qelsc2p_asserttp, METH_NOARGS | METH_CLASS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

struct SealedSpec {
    PyTypeObject *type;
    const char *name;
    newfunc create;
    destructor dealloc;
    reprfunc text;
    hashfunc hash;
    richcmpfunc compare;
    PyMethodDef *methods;
    bool value_type;
};

PyTypeObject g_sealed_class = {PyVarObject_HEAD_INIT(nullptr, 0)};
PyTypeObject g_sealed_struct = {PyVarObject_HEAD_INIT(nullptr, 0)};
PyTypeObject g_refusing_class = {PyVarObject_HEAD_INIT(nullptr, 0)};

const SealedSpec kSealedTypes[] = {
    {&g_sealed_class, "_core_objects.SealedClass", sealed_new<kVariantRefHandle>, wrapClrObject_tp_dealloc,
     wrapClrObject_tp_str, wrapClrObject_tp_hash, wrapClrObject_tp_richcompare, g_class_methods, false},
    {&g_sealed_struct, "_core_objects.SealedStruct", sealed_new<kVariantStcHandle>, wrapClrStruct_tp_dealloc,
     wrapClrStruct_tp_str, wrapClrStruct_tp_hash, wrapClrStruct_tp_richcompare, g_struct_methods, true},
    {&g_refusing_class, "_core_objects.RefusingClass", refusing_new, wrapClrObject_tp_dealloc, wrapClrObject_tp_str,
     wrapClrObject_tp_hash, wrapClrObject_tp_richcompare, g_class_methods, false},
};

// Readied and marked as the registration does it.
int register_sealed(PyObject *module, const SealedSpec &spec) {
    PyTypeObject *type = spec.type;
    type->tp_name = spec.name;
    type->tp_basicsize = sizeof(PySealTpObject);
    type->tp_flags = Py_TPFLAGS_DEFAULT;
    type->tp_new = spec.create;
    type->tp_init = wrapClrObject_tp_init_fault;
    type->tp_dealloc = zorvik_test::module_function(spec.dealloc);
    type->tp_repr = spec.text;
    type->tp_hash = spec.hash;
    type->tp_richcompare = spec.compare;
    type->tp_methods = spec.methods;
    if (PyType_Ready(type) < 0) {
        return -1;
    }
    int marked = spec.value_type ? fn_set_stc_type_host_markattr(type) : fn_set_obj_type_host_markattr(type);
    if (!marked || fn_set_fnlt_handle_markattr(type) != 0) {
        return -1;
    }
    Py_INCREF(type);
    if (PyModule_AddObject(module, spec.name + sizeof "_core_objects", reinterpret_cast<PyObject *>(type)) < 0) {
        Py_DECREF(type);
        return -1;
    }
    return 0;
}

// ---- static members of SealedClass, as a post-initialiser installs them ---------

long g_getter_calls = 0;

PyObject *get_epsilon(PyObject *self, void *closure) {
    ++g_getter_calls;
    return PyFloat_FromDouble(*static_cast<double *>(closure));
}

double g_epsilon = 0.5;

PyGetSetDef g_static_fields[] = {
    {"EPSILON", get_epsilon, nullptr, "The smallest step.", &g_epsilon},
    {"UNDOCUMENTED", get_epsilon, nullptr, "", &g_epsilon},
};

PyObject *inflate_static(PyObject *self, PyObject *args) {
    return Py_BuildValue("(sOO)", "static", self != nullptr ? self : Py_None, args);
}

PyObject *inflate_bound(PyObject *self, PyObject *args) { return Py_BuildValue("(sOO)", "bound", self, args); }

PyMethodDef g_inflate_static = {"inflate", inflate_static, METH_VARARGS, nullptr};
PyMethodDef g_inflate_bound = {"inflate", inflate_bound, METH_VARARGS, "Grows the rectangle."};

int install_static_members(PyTypeObject *owner) {
    PyObject *descriptors[] = {
        PyShDescr_NewStaticField(owner, &g_static_fields[0]),
        PyShDescr_NewStaticField(owner, &g_static_fields[1]),
        PyShDescr_NewMixedMethod(owner, &g_inflate_static, &g_inflate_bound),
    };
    const char *names[] = {g_static_fields[0].name, g_static_fields[1].name, g_inflate_bound.ml_name};
    int status = 0;
    for (size_t i = 0; i < sizeof descriptors / sizeof descriptors[0]; ++i) {
        if (descriptors[i] == nullptr || PyDict_SetItemString(owner->tp_dict, names[i], descriptors[i]) < 0) {
            status = -1;
        }
        Py_XDECREF(descriptors[i]);
    }
    PyType_Modified(owner);
    return status;
}

// ---- Python-implementable interfaces -------------------------------------------

// IThing's order is IThing, IBase1, IBase2, object; IRefusing cannot be created.
enum InterfaceIndex { kIBase2, kIBase1, kIThing, kIRefusing, kInterfaceCount };
PyTypeObject *g_interfaces[kInterfaceCount] = {};

PyGetSetDef g_interface_getset[] = {
    ZORVIK_DERIVLTP_DICT_GETSET,
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// The slots the generated code gives each interface type: exact instances go
// to the wrapper slots, instances of Python subclasses to the rightmost super.
template <int I> struct InterfaceSlots {
    static PyTypeObject *self_type() { return g_interfaces[I]; }
    static PyObject *create(PyTypeObject *type, PyObject *, PyObject *) {
        if (I == kIRefusing) {
            return refusing_new(type, nullptr, nullptr);
        }
        return type->tp_alloc(type, 0);
    }
    static Py_hash_t hash(PyObject *self) {
        return Py_TYPE(self) == self_type() ? wrapPyDerivlTp_tp_hash(self) : PyShRightmostSuper_Hash(self_type(), self);
    }
    static PyObject *compare(PyObject *self, PyObject *other, int op) {
        return Py_TYPE(self) == self_type() ? wrapPyDerivlTp_tp_richcompare(self, other, op)
                                            : PyShRightmostSuper_RichCompare(self_type(), self, other, op);
    }
    static PyObject *repr(PyObject *self) {
        return Py_TYPE(self) == self_type() ? wrapPyDerivlTp_tp_str(self) : PyShRightmostSuper_Repr(self_type(), self);
    }
    static int init(PyObject *self, PyObject *args, PyObject *kwds) {
        return Py_TYPE(self) == self_type() ? wrapClrObject_tp_init_fault(self, args, kwds)
                                            : PyShRightmostSuper_Init(self_type(), self, args, kwds);
    }
    static PyType_Slot *slots() {
        static PyType_Slot table[] = {
            {Py_tp_new, reinterpret_cast<void *>(create)},
            {Py_tp_init, reinterpret_cast<void *>(init)},
            {Py_tp_dealloc, reinterpret_cast<void *>(wrapPyDerivlTp_tp_dealloc)},
            {Py_tp_traverse, reinterpret_cast<void *>(wrapPyDerivlTp_tp_traverse)},
            {Py_tp_clear, reinterpret_cast<void *>(wrapPyDerivlTp_tp_clear)},
            {Py_tp_hash, reinterpret_cast<void *>(hash)},
            {Py_tp_richcompare, reinterpret_cast<void *>(compare)},
            {Py_tp_repr, reinterpret_cast<void *>(repr)},
            {Py_tp_getset, g_interface_getset},
#if PY_VERSION_HEX >= 0x03090000 && PY_VERSION_HEX < 0x030D0000
            {Py_tp_members, ZORVIK_MODULE_VARIABLE(wrapPyDerivlTp_layout_members)},
#endif
            {0, nullptr},
        };
        return table;
    }
};

struct InterfaceSpec {
    const char *name;
    PyType_Slot *(*slots)(); // called once the module is reached: a slot is its variable
    int base;                // index of the base interface, or -1
};

const InterfaceSpec kInterfaceSpecs[kInterfaceCount] = {
    {"_core_objects.IBase2", InterfaceSlots<kIBase2>::slots, -1},
    {"_core_objects.IBase1", InterfaceSlots<kIBase1>::slots, kIBase2},
    {"_core_objects.IThing", InterfaceSlots<kIThing>::slots, kIBase1},
    {"_core_objects.IRefusing", InterfaceSlots<kIRefusing>::slots, -1},
};

int register_interface(PyObject *module, int index) {
    const InterfaceSpec &spec = kInterfaceSpecs[index];
    PyType_Spec type_spec = {spec.name, static_cast<int>(sizeof(PyDerivlTpObject)), 0, ZORVIK_DERIVLTP_TYPE_FLAGS,
                             spec.slots()};
    PyObject *bases = nullptr;
    if (spec.base >= 0 && (bases = PyTuple_Pack(1, g_interfaces[spec.base])) == nullptr) {
        return -1;
    }
#if PY_VERSION_HEX < 0x03090000
    PyObject *type = PyType_FromSpecWithBases(&type_spec, bases);
    if (type != nullptr) {
        wrapPyDerivlTp_set_layout_offsets(reinterpret_cast<PyTypeObject *>(type));
    }
#else
    PyObject *type = PyType_FromModuleAndSpec(module, &type_spec, bases);
#endif
    Py_XDECREF(bases);
    if (type == nullptr) {
        return -1;
    }
    g_interfaces[index] = reinterpret_cast<PyTypeObject *>(type); // borrowed: the module holds it
    if (PyModule_AddObject(module, spec.name + sizeof "_core_objects", type) < 0) {
        Py_DECREF(type);
        return -1;
    }
    return 0;
}

// ---- functions ---------------------------------------------------------------

// new_safe_handle(handle): a safe target handle that owns the handle.
PyObject *new_safe_handle(PyObject *, PyObject *arg) {
    void *handle;
    return to_handle(arg, &handle) ? ZORVIK_MODULE_VARIABLE(PyShSafeTargetHandle_New)(handle) : nullptr;
}

// wrap(how, handle, type) with how "sealed" or "derivl".
PyObject *wrap(PyObject *, PyObject *args) {
    const char *how;
    PyObject *handle_obj;
    PyTypeObject *type;
    void *handle;
    if (!PyArg_ParseTuple(args, "sOO!", &how, &handle_obj, &PyType_Type, &type) || !to_handle(handle_obj, &handle)) {
        return nullptr;
    }
    return std::string(how) == "sealed" ? fn_conv_clr_sealtp_to_py_sealtp(handle, type)
                                        : fn_conv_clr_derivltp_to_py_derivltp(handle, type);
}

// wrap_variant(how, kind, value, type) with how "twin", "extern" or "icnpt".
PyObject *wrap_variant(PyObject *, PyObject *args) {
    const char *how;
    unsigned int kind;
    PyObject *value;
    PyTypeObject *type;
    VariantArg arg;
    if (!PyArg_ParseTuple(args, "sIOO!", &how, &kind, &value, &PyType_Type, &type) || !to_variant(kind, value, &arg)) {
        return nullptr;
    }
    if (kind == kVariantOwnedObject) {
        Py_INCREF(value); // the reference an owned object hands to the receiver
    }
    const std::string name(how);
    if (name == "twin") {
        return fn_conv_clr_twinorgntp_to_py_twinorgntp(arg, type);
    }
    return name == "extern" ? fn_conv_clr_twinorgntp_to_py_twinorgntp_of_externtp(arg, type)
                            : fn_conv_clr_icnpt_to_py_icnpt(arg, type);
}

// lookup(how, obj) with how "gen", "gen_not_null", "refobj" or "attr":
// (found, kind, handle); kind is None where the lookup gives none.
PyObject *lookup(PyObject *, PyObject *args) {
    const char *how;
    PyObject *obj;
    if (!PyArg_ParseTuple(args, "sO", &how, &obj)) {
        return nullptr;
    }
    const std::string name(how);
    VariantArg found = {99, nullptr};
    HandleKeeper keeper; // the handle is only reported, never used
    int result;
    if (name == "gen" || name == "gen_not_null") {
        result = name == "gen" ? fn_conv_py_obj_to_clr_gen_handle(obj, &found, keeper)
                               : fn_conv_py_obj_to_clr_gen_not_null_handle(obj, &found, keeper);
        if (PyErr_Occurred()) {
            return nullptr;
        }
        return Py_BuildValue("(iIN)", result, found.kind, from_handle(found.value));
    }
    result = name == "refobj" ? fn_conv_py_obj_to_clr_refobj_not_null_handle(obj, &found.value, keeper)
                              : fn_get_clr_obj_handle_from_attr(obj, &found.value, keeper);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return Py_BuildValue("(iON)", result, Py_None, from_handle(found.value));
}

// variant(obj): (kind, the object itself or the handle).
PyObject *variant(PyObject *, PyObject *obj) {
    // A call of its own: what the converter keeps ends with it.
    return zorvik_test::in_call([&]() -> PyObject * {
        VariantArg arg = {99, nullptr};
        if (!fn_conv_py_variant_to_clr_variant(obj, &arg)) {
            return nullptr;
        }
        if (arg.kind == kVariantRefHandle || arg.kind == kVariantStcHandle) {
            return Py_BuildValue("(IN)", arg.kind, from_handle(arg.value));
        }
        return Py_BuildValue("(IO)", arg.kind, static_cast<PyObject *>(arg.value));
    });
}

// host_marks(obj): (refobj mark, instance mark kind or None).
PyObject *host_marks(PyObject *, PyObject *obj) {
    int kind = -1;
    int refobj = fn_is_refobj_has_host_markattr(obj);
    if (!fn_is_instance_has_host_markattr(obj, &kind)) {
        return Py_BuildValue("(iO)", refobj, Py_None);
    }
    return Py_BuildValue("(ii)", refobj, kind);
}

// free_twin(kind, value): the reference of a kind-6 object passes to the call.
PyObject *free_twin(PyObject *, PyObject *args) {
    unsigned int kind;
    PyObject *value;
    VariantArg arg;
    if (!PyArg_ParseTuple(args, "IO", &kind, &value) || !to_variant(kind, value, &arg)) {
        return nullptr;
    }
    if (kind == kVariantOwnedObject) {
        Py_INCREF(value);
    }
    PyShWrp_FreeTwinOriginObj(&arg);
    Py_RETURN_NONE;
}

// A type path from a list of str (borrowed from the list), null-terminated.
bool to_path(PyObject *list, std::vector<PyObject *> *path) {
    if (!PyList_Check(list)) {
        PyErr_SetString(PyExc_TypeError, "a type path is a list of str");
        return false;
    }
    path->assign(&PyList_GET_ITEM(list, 0), &PyList_GET_ITEM(list, 0) + PyList_GET_SIZE(list));
    path->push_back(nullptr);
    return true;
}

// Result of a target-handle entry: (handle, object out) or the exception.
PyObject *target_result(void *handle, PyObject *out) {
    if (PyErr_Occurred()) {
        Py_XDECREF(out);
        return nullptr;
    }
    return Py_BuildValue("(NN)", from_handle(handle), out != nullptr ? out : (Py_INCREF(Py_None), Py_None));
}

// gettpextrabind(index, quiet)
PyObject *gettpextrabind(PyObject *, PyObject *args) {
    int index, quiet;
    if (!PyArg_ParseTuple(args, "ii", &index, &quiet)) {
        return nullptr;
    }
    PyObject *out = nullptr;
    void *handle = fn_gettpextrabind_of(index, quiet, &out);
    return target_result(handle, out);
}

// gettpextratie(path, quiet)
PyObject *gettpextratie(PyObject *, PyObject *args) {
    PyObject *list;
    int quiet;
    std::vector<PyObject *> path;
    if (!PyArg_ParseTuple(args, "Oi", &list, &quiet) || !to_path(list, &path)) {
        return nullptr;
    }
    PyObject *out = nullptr;
    void *handle = fn_gettpextratie(path.data(), quiet, &out);
    return target_result(handle, out);
}

// from_obj(path, kind, value): a kind-6 value's reference passes to the call.
PyObject *from_obj(PyObject *, PyObject *args) {
    PyObject *list, *value;
    unsigned int kind;
    std::vector<PyObject *> path;
    VariantArg arg;
    if (!PyArg_ParseTuple(args, "OIO", &list, &kind, &value) || !to_path(list, &path) ||
        !to_variant(kind, value, &arg)) {
        return nullptr;
    }
    if (kind == kVariantOwnedObject) {
        Py_INCREF(value);
    }
    return fn_from_obj_and_pytype(path.data(), &arg);
}

// from_enum(path, value)
PyObject *from_enum(PyObject *, PyObject *args) {
    PyObject *list, *value;
    std::vector<PyObject *> path;
    if (!PyArg_ParseTuple(args, "OO", &list, &value) || !to_path(list, &path)) {
        return nullptr;
    }
    return fn_from_enum_and_pytype(path.data(), value);
}

// to_clr(which, obj) with which "Type" or "Object": the lent handle.
PyObject *to_clr(PyObject *, PyObject *args) {
    const char *which;
    PyObject *obj;
    void *handle = reinterpret_cast<void *>(1); // proves a None really clears it
    if (!PyArg_ParseTuple(args, "sO", &which, &obj)) {
        return nullptr;
    }
    int converted = std::string(which) == "Type" ? wrpPye_tran_py_to_clr_FFFFFFF_Type(obj, &handle)
                                                 : wrpPye_tran_py_to_clr_FFFFFFF_Object(obj, &handle);
    return converted ? from_handle(handle) : nullptr;
}

// from_clr(which, handle) with which "Type", "Object", "Enum" or "write".
PyObject *from_clr(PyObject *, PyObject *args) {
    const char *which;
    PyObject *handle_obj;
    void *handle;
    if (!PyArg_ParseTuple(args, "sO", &which, &handle_obj) || !to_handle(handle_obj, &handle)) {
        return nullptr;
    }
    const std::string name(which);
    if (name == "Type") {
        return wrpPye_tran_clr_to_py_FFFFFFF_Type(handle);
    }
    if (name == "Object") {
        return wrpPye_tran_clr_to_py_FFFFFFF_Object(handle);
    }
    return name == "Enum" ? wrpPye_tran_clr_to_py_FFFFFFF_Enum(handle) : fn_write_py_sysobj(handle);
}

PyObject *file_mode_to_clr(PyObject *, PyObject *obj) {
    int32_t value = -7;
    return wrpPy_convqref_py_to_clr_10A568E3_FileMode(obj, &value) ? PyLong_FromLong(value) : nullptr;
}

// text_while_pending(obj, exception): the representation slot run while
// `exception` is pending, as while an error is being reported:
// (text or None, the exception pending afterwards).
PyObject *text_while_pending(PyObject *, PyObject *args) {
    PyObject *obj, *exception;
    if (!PyArg_ParseTuple(args, "OO", &obj, &exception)) {
        return nullptr;
    }
    PyErr_SetObject(reinterpret_cast<PyObject *>(Py_TYPE(exception)), exception);
    PyObject *text = Py_TYPE(obj)->tp_repr(obj);
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    PyObject *answer = Py_BuildValue("(OO)", text != nullptr ? text : Py_None, value != nullptr ? value : Py_None);
    Py_XDECREF(text);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    return answer;
}

PyObject *getter_calls(PyObject *, PyObject *) { return PyLong_FromLong(g_getter_calls); }

PyMethodDef g_methods[] = {
    {"new_safe_handle", new_safe_handle, METH_O, nullptr},
    {"wrap", wrap, METH_VARARGS, nullptr},
    {"wrap_variant", wrap_variant, METH_VARARGS, nullptr},
    {"lookup", lookup, METH_VARARGS, nullptr},
    {"variant", variant, METH_O, nullptr},
    {"host_marks", host_marks, METH_O, nullptr},
    {"free_twin", free_twin, METH_VARARGS, nullptr},
    {"gettpextrabind", gettpextrabind, METH_VARARGS, nullptr},
    {"gettpextratie", gettpextratie, METH_VARARGS, nullptr},
    {"from_obj", from_obj, METH_VARARGS, nullptr},
    {"from_enum", from_enum, METH_VARARGS, nullptr},
    {"to_clr", to_clr, METH_VARARGS, nullptr},
    {"from_clr", from_clr, METH_VARARGS, nullptr},
    {"file_mode_to_clr", file_mode_to_clr, METH_O, nullptr},
    {"text_while_pending", text_while_pending, METH_VARARGS, nullptr},
    {"getter_calls", getter_calls, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_core_objects", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__core_objects(void) {
    PyObject *module = fn_start_test_module(&g_definition);
    if (module == nullptr) {
        return nullptr;
    }
    for (const SealedSpec &spec : kSealedTypes) {
        if (register_sealed(module, spec) < 0) {
            Py_DECREF(module);
            return nullptr;
        }
    }
    if (install_static_members(&g_sealed_class) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    for (int index = 0; index < kInterfaceCount; ++index) {
        if (register_interface(module, index) < 0) {
            Py_DECREF(module);
            return nullptr;
        }
    }
    return module;
}
