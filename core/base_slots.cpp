/*
 * Implements the hash, comparison, text, type and garbage collection slots of Python wrappers
 * around managed objects by asking ObjectHost. Sealed wrappers take their handle from their own
 * memory, while the PyDerivlTp ones look it up through an attribute and keep it in a HandleKeeper.
 * The sealed class and structure slots share their bodies and differ in the SealedOps table passed
 * in. A managed call is followed by a check of the pending Python error before its answer is used.
 */
#include "core/base_slots.h"

#include <cstddef>

#if PY_VERSION_HEX >= 0x03090000 && PY_VERSION_HEX < 0x030C0000
#include <structmember.h>
// Before 3.12 structmember.h has these names without the Py_ prefix; the aliases let the member
// table at the end use one spelling.
#define Py_T_PYSSIZET T_PYSSIZET
#define Py_READONLY READONLY
#endif

#include "core/call_scope.h"
#include "core/handles.h"
#include "core/identifiers.h"
#include "core/sibling_bridges.h"
#include "host/services.h"

namespace {

// What tells the class slots from the structure slots: the object-service
// methods they ask (their deallocation is core/sealed_dealloc's).
struct SealedOps {
    // These are pointers to members, so a shared body can call either family's method on the one
    // ObjectHost instance.
    int32_t (ObjectHost::*to_string)(void *, PyObject **);
    int32_t (ObjectHost::*hash)(void *);
    int32_t (ObjectHost::*equals)(void *, const VariantArg *);
    int32_t (ObjectHost::*get_type)(void *, void **);
};

constexpr SealedOps kClassOps = {&ObjectHost::to_string_of_obj, &ObjectHost::get_hash_code_of_obj,
                                 &ObjectHost::equals_of_obj, &ObjectHost::get_obj_type};
constexpr SealedOps kStructOps = {&ObjectHost::to_string_of_stc, &ObjectHost::get_hash_code_of_stc,
                                  &ObjectHost::equals_of_stc, &ObjectHost::get_stc_type};

void refuse_unbound() {
    PyErr_SetString(PyExc_NotImplementedError,
                    "the method cannot be invoked on an object that is not bound to the clr object");
}

} // namespace

bool fn_sealtp_bound_handle(PyObject *self, void **handle) {
    if (!fn_take_inline_handle(self, handle)) {
        return false;
    }
    // A successful take can still give null, for a wrapper that is not bound. That is a failure
    // here, whereas sealed_text() accepts it.
    if (*handle == nullptr) {
        refuse_unbound();
        return false;
    }
    return true;
}

namespace {

bool bound_attr_handle(PyObject *self, void **handle, HandleKeeper &keeper) {
    if (!fn_get_clr_obj_handle_from_attr(self, handle, keeper)) {
        // The lookup can fail without setting an exception. A slot must not report failure with no
        // error pending, so one is raised here, and an exception from the lookup itself is left as
        // it is.
        if (!PyErr_Occurred()) {
            refuse_unbound();
        }
        return false;
    }
    return true;
}

Py_hash_t managed_hash(void *handle, int32_t (ObjectHost::*hash)(void *)) {
    int32_t code = (ObjectHost::get_instance().*hash)(handle);
    if (PyErr_Occurred()) {
        return -1;
    }
    // A tp_hash result of -1 signals an error, so a managed hash code of -1 is changed to -2, as
    // Python does for the integer -1.
    return code == -1 ? -2 : static_cast<Py_hash_t>(code);
}

// Each operation of a wrapper reads its handle inside a call of its own: a
// read recorded into an enclosing call (Python code a long call runs) would
// stay there until that call ends.
Py_hash_t sealed_hash(PyObject *self, const SealedOps &ops) {
    zorvik::CallScope scope;
    void *handle;
    return fn_sealtp_bound_handle(self, &handle) ? managed_hash(handle, ops.hash) : -1;
}

// `instance`: a wrapper whose own memory holds the handle, read again after
// the other operand's lookup (null: `handle` is used as it is).
PyObject *managed_equals(void *handle, PyObject *other, int op,
                         int32_t (ObjectHost::*equals)(void *, const VariantArg *), PyObject *instance = nullptr) {
    // Ordering operators are turned down before any lookup; Python then tries the other operand
    // and raises TypeError if that declines too.
    if (op != Py_EQ && op != Py_NE) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    // The other operand's lookup may run Python code that re-initialises
    // the object `handle` came from: the caller's call keeps what it took.
    VariantArg other_arg;
    HandleKeeper keeper;
    // False with no error pending means that `other` has no managed form. NotImplemented then lets
    // Python ask the other operand and fall back to identity.
    if (!fn_conv_py_obj_to_clr_gen_handle(other, &other_arg, keeper)) {
        if (PyErr_Occurred()) {
            return nullptr;
        }
        Py_RETURN_NOTIMPLEMENTED;
    }
    if (instance != nullptr && !fn_sealtp_bound_handle(instance, &handle)) {
        return nullptr;
    }
    int32_t equal = (ObjectHost::get_instance().*equals)(handle, &other_arg);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    // For unequal objects, Py_NE compares false with false and gives True; for equal ones it
    // compares true with false and gives False.
    return PyBool_FromLong((equal != 0) == (op == Py_EQ));
}

PyObject *sealed_richcompare(PyObject *self, PyObject *other, int op, const SealedOps &ops) {
    if (op != Py_EQ && op != Py_NE) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    // The same wrapper is equal to itself without a managed call, so this also answers for an
    // unbound wrapper.
    if (other == self) {
        return PyBool_FromLong(op == Py_EQ);
    }
    zorvik::CallScope scope;
    void *handle;
    return fn_sealtp_bound_handle(self, &handle) ? managed_equals(handle, other, op, ops.equals, self) : nullptr;
}

PyObject *fallback_text(PyObject *self) {
    return PyUnicode_FromFormat("<%s object at %p>", Py_TYPE(self)->tp_name, self);
}

PyObject *managed_text(PyObject *self, void *handle, int32_t (ObjectHost::*to_string)(void *, PyObject **)) {
    PyObject *text = nullptr;
    int32_t answer = (ObjectHost::get_instance().*to_string)(handle, &text);
    if (PyErr_Occurred()) {
        // The call may have stored a text before it failed; that reference is dropped here or it
        // would leak.
        Py_XDECREF(text);
        return nullptr;
    }
    // Only an answer of 1 together with a text counts. Anything else drops the text, if there is
    // one, and gives the "<type object at address>" form.
    if (answer == 1 && text != nullptr) {
        return text;
    }
    Py_XDECREF(text);
    return fallback_text(self);
}

// Text is asked for while errors are being reported too: an exception
// pending on entry is held aside and wins over one of the text's own.
template <typename Compute> PyObject *text_keeping_pending_error(Compute compute) {
    if (!PyErr_Occurred()) {
        return compute();
    }
    PyObject *type, *value, *traceback;
    // Fetching clears the error, so the PyErr_Occurred() checks inside compute() see only what
    // compute() itself raised.
    PyErr_Fetch(&type, &value, &traceback);
    PyObject *text = compute();
    // The text's own error is reported and cleared here, because the restore below would otherwise
    // discard it silently.
    if (PyErr_Occurred()) {
        PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
    }
    PyErr_Restore(type, value, traceback);
    return text;
}

PyObject *sealed_text(PyObject *self, const SealedOps &ops) {
    return text_keeping_pending_error([self, &ops] {
        zorvik::CallScope scope;
        void *handle;
        // A fresh call's first take is inline: it cannot fail.
        (void)fn_take_inline_handle(self, &handle);
        // An unbound wrapper still gets a text, so printing it does not raise.
        return handle != nullptr ? managed_text(self, handle, ops.to_string) : fallback_text(self);
    });
}

PyObject *sealed_type(PyObject *self, const SealedOps &ops) {
    zorvik::CallScope scope;
    void *handle;
    if (!fn_sealtp_bound_handle(self, &handle)) {
        return nullptr;
    }
    void *type_handle = nullptr;
    (ObjectHost::get_instance().*ops.get_type)(handle, &type_handle);
    if (PyErr_Occurred()) {
        PyShWrp_FreeGcHandlePtr(type_handle); // ours even when the call failed
        return nullptr;
    }
    return wrpPye_tran_clr_to_py_FFFFFFF_Type(type_handle);
}

} // namespace

void wrapPyDerivlTp_tp_dealloc(PyObject *self) {
    // The safe target handle in the dictionary releases the managed handle.
    PyTypeObject *type = Py_TYPE(self);
    // Untracking comes first: clearing the dictionary can run Python code and start a collection,
    // which must not traverse an object that is half torn down.
    PyObject_GC_UnTrack(self);
#if PY_VERSION_HEX < 0x030D0000
    auto *derivl = reinterpret_cast<PyDerivlTpObject *>(self);
    // Weak references are cleared before the dictionary, so none can still reach the object once
    // its attributes are gone.
    if (derivl->weaklist != nullptr) {
        PyObject_ClearWeakRefs(self);
    }
    Py_CLEAR(derivl->dict);
#else
    PyObject_ClearWeakRefs(self);
    PyObject_ClearManagedDict(self);
#endif
    // The memory of `self` is gone after this call, which is why the type was read at the top.
    type->tp_free(self);
    Py_DECREF(type); // instances of heap types hold a reference to it
}

int wrapPyDerivlTp_tp_traverse(PyObject *self, visitproc visit, void *arg) {
#if PY_VERSION_HEX >= 0x03090000
    // From 3.9 on, an instance of a heap type has to visit its type, or the collector cannot
    // account for the reference the instance holds and cycles through the type stay alive.
    Py_VISIT(Py_TYPE(self));
#endif
#if PY_VERSION_HEX < 0x030D0000
    Py_VISIT(reinterpret_cast<PyDerivlTpObject *>(self)->dict);
    return 0;
#else
    return PyObject_VisitManagedDict(self, visit, arg);
#endif
}

int wrapPyDerivlTp_tp_clear(PyObject *self) {
#if PY_VERSION_HEX < 0x030D0000
    // Py_CLEAR sets the field to null before it drops the reference, so code run by that drop does
    // not find a dying dictionary.
    Py_CLEAR(reinterpret_cast<PyDerivlTpObject *>(self)->dict);
#else
    PyObject_ClearManagedDict(self);
#endif
    return 0;
}

Py_hash_t wrapClrObject_tp_hash(PyObject *self) { return sealed_hash(self, kClassOps); }

Py_hash_t wrapClrStruct_tp_hash(PyObject *self) { return sealed_hash(self, kStructOps); }

Py_hash_t wrapPyDerivlTp_tp_hash(PyObject *self) {
    void *handle;
    HandleKeeper keeper;
    return bound_attr_handle(self, &handle, keeper) ? wrapClrObject_get_hash(handle) : -1;
}

// Takes a bare handle, so the caller must keep it alive during the call, as
// wrapPyDerivlTp_tp_hash() does with its keeper.
Py_hash_t wrapClrObject_get_hash(void *handle) { return managed_hash(handle, kClassOps.hash); }

PyObject *wrapClrObject_tp_richcompare(PyObject *self, PyObject *other, int op) {
    return sealed_richcompare(self, other, op, kClassOps);
}

PyObject *wrapClrStruct_tp_richcompare(PyObject *self, PyObject *other, int op) {
    return sealed_richcompare(self, other, op, kStructOps);
}

PyObject *wrapPyDerivlTp_tp_richcompare(PyObject *self, PyObject *other, int op) {
    void *handle;
    HandleKeeper keeper;
    // The handle is looked up before the identity test, so an unbound object raises even when
    // compared with itself, unlike a sealed wrapper.
    if (!bound_attr_handle(self, &handle, keeper)) {
        return nullptr;
    }
    if ((op == Py_EQ || op == Py_NE) && other == self) {
        return PyBool_FromLong(op == Py_EQ);
    }
    return wrapClrObject_get_tp_richcompare(handle, other, op);
}

PyObject *wrapClrObject_get_tp_richcompare(void *handle, PyObject *other, int op) {
    zorvik::CallScope scope;
    // No instance is passed, so the handle is not read again after the lookup of `other`; the
    // caller has to keep it valid until this returns.
    return managed_equals(handle, other, op, kClassOps.equals);
}

PyObject *wrapClrObject_tp_str(PyObject *self) { return sealed_text(self, kClassOps); }

PyObject *wrapClrStruct_tp_str(PyObject *self) { return sealed_text(self, kStructOps); }

PyObject *wrapPyDerivlTp_tp_str(PyObject *self) {
    return text_keeping_pending_error([self]() -> PyObject * {
        void *handle;
        HandleKeeper keeper;
        // Unlike sealed_text(), an unbound object has no fallback here: the lookup's error stands
        // and the result is null.
        return bound_attr_handle(self, &handle, keeper) ? managed_text(self, handle, kClassOps.to_string) : nullptr;
    });
}

// Refuses construction whatever the arguments are.
int wrapClrObject_tp_init_fault(PyObject *self, PyObject *args, PyObject *kwds) {
    PyErr_SetString(PyExc_TypeError, "type has no available constructor");
    return -1;
}

PyObject *wrapClrObject_get_type(PyObject *self, PyObject *unused) { return sealed_type(self, kClassOps); }

PyObject *wrapClrStruct_get_type(PyObject *self, PyObject *unused) { return sealed_type(self, kStructOps); }

PyObject *wrapPySealTp_qelsc2p_asserttp(PyObject *cls, PyObject *unused) { Py_RETURN_TRUE; }

#if PY_VERSION_HEX < 0x03090000
// Before 3.9 a type spec cannot carry these offsets as members, so they are written into the
// finished type.
void wrapPyDerivlTp_set_layout_offsets(PyTypeObject *type) {
    type->tp_dictoffset = offsetof(PyDerivlTpObject, dict);
    type->tp_weaklistoffset = offsetof(PyDerivlTpObject, weaklist);
}
#elif PY_VERSION_HEX < 0x030D0000
// PyType_FromSpec recognises these two member names and copies the offsets into the type. From
// 3.13 on this file uses the managed dictionary calls instead, so no table is built.
PyMemberDef wrapPyDerivlTp_layout_members[] = {
    {"__dictoffset__", Py_T_PYSSIZET, offsetof(PyDerivlTpObject, dict), Py_READONLY, nullptr},
    {"__weaklistoffset__", Py_T_PYSSIZET, offsetof(PyDerivlTpObject, weaklist), Py_READONLY, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
#endif
