// zorvik.lumiret: the Python form of managed values that have no wrapper type
// of their own: `Type` (a managed type), `Object` (an object seen as its
// static type Object) and `Enum` (an enumeration value of unknown type).
// The imaging module makes instances through the creation slot and stores
// the handle right after the object header; from then on the instance owns it,
// and hashes and compares as the managed object (siblings/lumiret_capi.h).
#include <Python.h>

#include <cstdint>

#include "siblings/lumiret_capi.h"
#include "siblings/managed_handle.h"
#include "siblings/sibling_module.h"
#include "siblings/version.h"

namespace {

using namespace zorvik::siblings;

struct PySealTpObject {
    PyObject_HEAD
    void *handle;   // owned; null when the instance wraps nothing
    uint32_t kind;  // 0: a managed reference object
    uint32_t taken; // set by the imaging module once a running call of it took the handle
};

PySealTpObject *as_seal(PyObject *op)
{
    return reinterpret_cast<PySealTpObject *>(op);
}

// Arguments could only be an attempt to pass a handle in, which Python code
// must not do: an instance made here wraps nothing.
PyObject *seal_new(PyTypeObject *type, PyObject *args, PyObject *kwds)
{
    if ((args != nullptr && PyTuple_GET_SIZE(args) != 0) ||
        (kwds != nullptr && PyDict_GET_SIZE(kwds) != 0)) {
        PyErr_Format(PyExc_TypeError, "%s() takes no arguments", type->tp_name);
        return nullptr;
    }
    // The allocation zero-fills: no handle, kind 0.
    return type->tp_alloc(type, 0);
}

// Filled in by the imaging module through the capsule.
ZorvikLumiretSlots managed_slots = {nullptr, nullptr, nullptr};

void seal_dealloc(PyObject *op)
{
    PySealTpObject *self = as_seal(op);
    void *handle = self->handle;
    self->handle = nullptr;
    if (managed_slots.forget_dropped != nullptr) {
        managed_slots.forget_dropped(handle, self->taken);
    }
    release_handle(handle);
    Py_TYPE(op)->tp_free(op);
}

PyObject *seal_repr(PyObject *op)
{
    return repr_with_handle(op, as_seal(op)->handle);
}

// An instance that wraps nothing is only itself, and so is every instance
// while no imaging module has started.
Py_hash_t seal_hash(PyObject *op)
{
    if (as_seal(op)->handle == nullptr || managed_slots.hash == nullptr) {
        return PyBaseObject_Type.tp_hash(op);
    }
    return managed_slots.hash(op);
}

PyObject *seal_richcompare(PyObject *op, PyObject *other, int compare)
{
    if (as_seal(op)->handle == nullptr || managed_slots.richcompare == nullptr) {
        return PyBaseObject_Type.tp_richcompare(op, other, compare);
    }
    return managed_slots.richcompare(op, other, compare);
}

PyTypeObject TypeType = {PyVarObject_HEAD_INIT(nullptr, 0)};
PyTypeObject ObjectType = {PyVarObject_HEAD_INIT(nullptr, 0)};
PyTypeObject EnumType = {PyVarObject_HEAD_INIT(nullptr, 0)};

struct SealType {
    PyTypeObject *type;
    const char *attribute;
    const char *name;
    const char *doc;
};

const SealType kSealTypes[] = {
    {&TypeType, "Type", "zorvik.lumiret.Type", PyDoc_STR("A managed type.")},
    {&ObjectType, "Object", "zorvik.lumiret.Object",
     PyDoc_STR("A managed object seen as its static type Object.")},
    {&EnumType, "Enum", "zorvik.lumiret.Enum",
     PyDoc_STR("A managed enumeration value whose concrete type is not known.")},
};

int ready_seal_type(const SealType &spec)
{
    PyTypeObject *type = spec.type;
    if (PyType_HasFeature(type, Py_TPFLAGS_READY)) {
        return 0;
    }
    type->tp_name = spec.name;
    type->tp_basicsize = sizeof(PySealTpObject);
    type->tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
    type->tp_doc = spec.doc;
    type->tp_new = seal_new;
    type->tp_dealloc = seal_dealloc;
    type->tp_repr = seal_repr;
    type->tp_hash = seal_hash;
    type->tp_richcompare = seal_richcompare;
    return PyType_Ready(type);
}

PyModuleDef lumiret_module = {
    PyModuleDef_HEAD_INIT,
    "zorvik.lumiret",
    PyDoc_STR("Managed types, objects and enumeration values without a wrapper type."),
    -1,
};

}  // namespace

ZORVIK_MODINIT_FUNC PyInit_lumiret(void)
{
    for (const SealType &seal : kSealTypes) {
        if (ready_seal_type(seal) < 0) {
            return nullptr;
        }
    }
    PyObject *module = PyModule_Create(&lumiret_module);
    if (module == nullptr) {
        return nullptr;
    }
    for (const SealType &seal : kSealTypes) {
        if (module_add_type(module, seal.attribute, seal.type) < 0) {
            Py_DECREF(module);
            return nullptr;
        }
    }
    if (module_add(module, "_C_APIF",
                   PyCapsule_New(&managed_slots, ZORVIK_LUMIRET_CAPSULE_NAME, nullptr)) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    if (add_version_attributes(module, "zorvik.lumiret._ModuleVersionType") < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
