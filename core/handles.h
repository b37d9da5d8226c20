// Where a Python object keeps its managed handle, how the handle behind any
// Python object is found and the type marks that tell.  The handles' kinds
// and their release are core/handle_release.h's.
#ifndef ZORVIK_CORE_HANDLES_H
#define ZORVIK_CORE_HANDLES_H

#include "core/handle_keeping.h"
#include "core/handle_release.h"
#include "core/python.h"

// Instances of every wrapper type that Python cannot subclass.
struct PySealTpObject {
    PyObject_HEAD
    void *handle;  // owned; null when the instance wraps nothing
    uint32_t kind; // kVariantRefHandle or kVariantStcHandle, set by the creation slot
    // Set once a running call took the handle (core/call_scope.h): only then
    // do its deallocation and re-initialisation look for the calls that took
    // it.  In the padding, so the layout keeps its size.
    uint32_t taken;
};

// Instances of the Python-implementable interface types.  Their handle, if
// any, is a safe target handle in the instance attribute `_qelsc2p_handle`.
struct PyDerivlTpObject {
    PyObject_HEAD
#if PY_VERSION_HEX < 0x030D0000
    PyObject *dict;
    PyObject *weaklist;
#endif
    // From 3.13 the interpreter keeps both itself.
};

// The handle the wrapper `obj` (of the PySealTpObject layout) keeps in its
// own memory, taken by this thread's running call (zorvik::fn_take_handle):
// valid until that call ends, whatever re-initialises `obj` meanwhile.
// False with MemoryError.
inline bool fn_take_inline_handle(PyObject *obj, void **handle) {
    auto *sealed = reinterpret_cast<PySealTpObject *>(obj);
    *handle = sealed->handle;
    return zorvik::fn_take_handle(*handle, &sealed->taken);
}

// True when instances of `type` really have the PySealTpObject layout: their
// deallocation is one of the wrapper deallocators.  Marks alone are
// attributes any Python class can carry, so they never license reading
// inline memory.
bool fn_has_sealtp_layout(PyTypeObject *type);

// 1 with the handle it carries (possibly null) when obj is a safe target
// handle of zorvik.quessel, else 0.
int fn_get_safe_target_handle(PyObject *obj, void **handle);

// Handle lookup.  0 means "no managed object behind it"; none of these
// raises but for an error that ends any choice among an argument's forms
// (MemoryError, KeyboardInterrupt: fn_error_is_refusal), which stays
// pending with 0: a caller trying another form first tests PyErr_Occurred.
// A handle found behind the attribute comes with the object that keeps it
// valid, in `keeper`, which the caller holds while it uses the handle.  The
// general and the reference-object lookups (not the attribute's alone) also
// take an instance of exactly a sibling type kept at start-up (`Type`,
// `Object`, `Enum` of zorvik.lumiret, core/sibling_bridges.h): its inline
// handle as a reference, even when null.
int fn_get_clr_obj_handle_from_attr(PyObject *obj, void **handle, HandleKeeper &keeper);
int fn_conv_py_obj_to_clr_gen_not_null_handle(PyObject *obj, VariantArg *out, HandleKeeper &keeper);
// As the previous, and None gives kind 0 with a null handle.
int fn_conv_py_obj_to_clr_gen_handle(PyObject *obj, VariantArg *out, HandleKeeper &keeper);
// Only a managed reference object answers; a boxed value never does.
int fn_conv_py_obj_to_clr_refobj_not_null_handle(PyObject *obj, void **handle, HandleKeeper &keeper);

// Type marks, entered in (and read from) the type's own dictionary only.
int fn_set_obj_type_host_markattr(PyTypeObject *type); // _zorvik_clr_host = None: 1, or 0
int fn_set_stc_type_host_markattr(PyTypeObject *type); // _zorvik_clr_host = Ellipsis: 1, or 0
int fn_set_fnlt_handle_markattr(PyTypeObject *type);   // _qelsc2p_handle = Ellipsis: 0, or -1
int fn_is_refobj_has_host_markattr(PyObject *obj);
// 1 with *kind 0 (None) or 1 (Ellipsis); 0 without a recognised mark.
int fn_is_instance_has_host_markattr(PyObject *obj, int *kind);

PyObject *fn_py_return_none();

#endif
