// zorvik.quessel: the objects that the imaging module makes through this
// module's C interface (quessel_capi.h): cast results, which carry a status
// and the converted object, and safe target handles, which keep a managed
// handle alive for a Python object that cannot hold it inline.
#include <Python.h>

#include <cstdint>

#include "siblings/managed_handle.h"
#include "siblings/quessel_capi.h"
#include "siblings/sibling_module.h"
#include "siblings/version.h"

namespace {

using namespace zorvik::siblings;

// ---- cast results --------------------------------------------------------

struct CastOpResultObject {
    PyObject_HEAD
    int32_t status;
    PyObject *value;  // owned; null for no object
};

// Blank until ready_cast_op_result_type fills the slots; no instance may be made before that.
PyTypeObject CastOpResultType = {PyVarObject_HEAD_INIT(nullptr, 0)};

CastOpResultObject *as_cast_result(PyObject *op)
{
    return reinterpret_cast<CastOpResultObject *>(op);
}

PyObject *cast_op_result_new(int32_t status, PyObject *value)
{
    CastOpResultObject *self = PyObject_GC_New(CastOpResultObject, &CastOpResultType);
    if (self == nullptr) {
        return nullptr;
    }
    // The allocation leaves the fields after the header unset, so both must be stored before the
    // object is tracked: the collector may traverse it from then on.
    self->status = status;
    Py_XINCREF(value);
    self->value = value;
    PyObject_GC_Track(self);
    return reinterpret_cast<PyObject *>(self);
}

// Comparing the exact type is enough, since the type lacks the base type flag and so has no Python
// subclasses.
int cast_op_result_is_type(PyObject *obj)
{
    return Py_TYPE(obj) == &CastOpResultType;
}

// The value is any object, so a cast result can be part of a cycle.
int cast_op_result_traverse(PyObject *op, visitproc visit, void *arg)
{
    // Py_VISIT skips a null value and returns from here at once when the visitor gives nonzero.
    Py_VISIT(as_cast_result(op)->value);
    return 0;
}

int cast_op_result_clear(PyObject *op)
{
    // Py_CLEAR nulls the field before dropping the reference, so code run by that drop finds no
    // value instead of a dying one. The getter then gives None.
    Py_CLEAR(as_cast_result(op)->value);
    return 0;
}

void cast_op_result_dealloc(PyObject *op)
{
    // Untracking comes first, so that a collection set off by dropping the value cannot traverse a
    // half-destroyed object.
    PyObject_GC_UnTrack(op);
    cast_op_result_clear(op);
    // PyType_Ready supplies the free function that matches a collected type, as PyObject_GC_New
    // requires.
    Py_TYPE(op)->tp_free(op);
}

PyObject *cast_op_result_get_value(PyObject *op, void *)
{
    PyObject *value = as_cast_result(op)->value;
    if (value == nullptr) {
        Py_RETURN_NONE;
    }
    Py_INCREF(value);
    return value;
}

PyObject *cast_op_result_get_status(PyObject *op, void *)
{
    return PyLong_FromLong(as_cast_result(op)->status);
}

PyObject *cast_op_result_repr(PyObject *op)
{
    // The getter's new reference keeps the value alive while %R runs its repr, which may be
    // arbitrary Python code. It also turns a null value into None, so status 0 without an object
    // reads "status=0 value=None".
    PyObject *value = cast_op_result_get_value(op, nullptr);
    if (value == nullptr) {
        return nullptr;
    }
    // %ld reads a long, which can be wider than int32_t, hence the cast.
    PyObject *repr = PyUnicode_FromFormat("<%s status=%ld value=%R>", Py_TYPE(op)->tp_name,
                                          static_cast<long>(as_cast_result(op)->status), value);
    Py_DECREF(value);
    return repr;
}

// The null setters make both attributes read-only from Python.
PyGetSetDef cast_op_result_getset[] = {
    {"status", cast_op_result_get_status, nullptr, PyDoc_STR("The status of the conversion."),
     nullptr},
    {"value", cast_op_result_get_value, nullptr,
     PyDoc_STR("The converted object, or None when there is none."), nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

int ready_cast_op_result_type()
{
    PyTypeObject *type = &CastOpResultType;
    // The type is static and outlives any one module object, so a repeated initialisation must not
    // fill it in again.
    if (PyType_HasFeature(type, Py_TPFLAGS_READY)) {
        return 0;
    }
    type->tp_name = "zorvik.quessel.CastOpResult";
    type->tp_basicsize = sizeof(CastOpResultObject);
    // With no tp_new set, and none inherited by a static type directly under object, Python code
    // cannot create instances: they come only from cast_op_result_new.
    type->tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC;
    type->tp_doc = PyDoc_STR("The outcome of a managed conversion: a status and the object.");
    type->tp_dealloc = cast_op_result_dealloc;
    type->tp_traverse = cast_op_result_traverse;
    type->tp_clear = cast_op_result_clear;
    type->tp_repr = cast_op_result_repr;
    type->tp_getset = cast_op_result_getset;
    return PyType_Ready(type);
}

// ---- safe target handles -------------------------------------------------

struct SafeTargetHandleObject {
    PyObject_HEAD
    void *handle;  // owned; first after the header, read there by the imaging module
};

PyTypeObject SafeTargetHandleType = {PyVarObject_HEAD_INIT(nullptr, 0)};

SafeTargetHandleObject *as_safe_handle(PyObject *op)
{
    return reinterpret_cast<SafeTargetHandleObject *>(op);
}

// Ownership of the handle passes only on success; after a null return nothing here has stored or
// released it.
PyObject *safe_target_handle_new(void *handle)
{
    SafeTargetHandleObject *self = PyObject_New(SafeTargetHandleObject, &SafeTargetHandleType);
    if (self == nullptr) {
        return nullptr;
    }
    self->handle = handle;
    return reinterpret_cast<PyObject *>(self);
}

int safe_target_handle_is_type(PyObject *obj)
{
    return Py_TYPE(obj) == &SafeTargetHandleType;
}

void safe_target_handle_dealloc(PyObject *op)
{
    SafeTargetHandleObject *self = as_safe_handle(op);
    // A null handle is accepted and does nothing. The release runs once, as deallocation is the
    // only place that gives the handle up.
    release_handle(self->handle);
    self->handle = nullptr;
    Py_TYPE(op)->tp_free(op);
}

PyObject *safe_target_handle_repr(PyObject *op)
{
    return repr_with_handle(op, as_safe_handle(op)->handle);
}

int ready_safe_target_handle_type()
{
    PyTypeObject *type = &SafeTargetHandleType;
    if (PyType_HasFeature(type, Py_TPFLAGS_READY)) {
        return 0;
    }
    type->tp_name = "zorvik.quessel.SafeTargetHandle";
    type->tp_basicsize = sizeof(SafeTargetHandleObject);
    // No collector support is needed: the object holds no Python references and cannot be part of
    // a cycle.
    type->tp_flags = Py_TPFLAGS_DEFAULT;
    type->tp_doc = PyDoc_STR("Keeps a managed object alive for as long as it exists.");
    type->tp_dealloc = safe_target_handle_dealloc;
    type->tp_repr = safe_target_handle_repr;
    return PyType_Ready(type);
}

// ---- module ----------------------------------------------------------------

// Each entry passes through its typedef first, so that a signature that
// drifts from quessel_capi.h fails to compile.
const PyShCapiEntry c_api[ZORVIK_QUESSEL_CAPI_COUNT] = {
    reinterpret_cast<PyShCapiEntry>(static_cast<PyShCastOpResult_New_fn>(cast_op_result_new)),
    reinterpret_cast<PyShCapiEntry>(
        static_cast<PyShCastOpResult_IsType_fn>(cast_op_result_is_type)),
    reinterpret_cast<PyShCapiEntry>(
        static_cast<PyShSafeTargetHandle_New_fn>(safe_target_handle_new)),
    reinterpret_cast<PyShCapiEntry>(
        static_cast<PyShSafeTargetHandle_IsType_fn>(safe_target_handle_is_type)),
};

// The size of -1 says that the module keeps its state in globals, here the two static types.
PyModuleDef quessel_module = {
    PyModuleDef_HEAD_INIT,
    "zorvik.quessel",
    PyDoc_STR("Cast results and safe target handles, made through the capsule _C_APIF."),
    -1,
};

}  // namespace

ZORVIK_MODINIT_FUNC PyInit_quessel(void)
{
    // Both types must be ready before the capsule is published, because its entries allocate
    // instances of them.
    if (ready_cast_op_result_type() < 0 || ready_safe_target_handle_type() < 0) {
        return nullptr;
    }
    PyObject *module = PyModule_Create(&quessel_module);
    if (module == nullptr) {
        return nullptr;
    }
    // The capsule hands out the table itself; no reader ever writes to it.
    PyObject *capsule = PyCapsule_New(const_cast<PyShCapiEntry *>(c_api),
                                      ZORVIK_QUESSEL_CAPSULE_NAME, nullptr);
    // The chain stops at the first step that fails, and the module is then dropped with that
    // step's exception left set. The types stay ready, so a later import passes over their setup.
    if (module_add(module, "_C_APIF", capsule) < 0 ||
        module_add_type(module, "CastOpResult", &CastOpResultType) < 0 ||
        module_add_type(module, "SafeTargetHandle", &SafeTargetHandleType) < 0 ||
        add_version_attributes(module, "zorvik.quessel._ModuleVersionType") < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
