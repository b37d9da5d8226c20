#include "core/handles.h"

#include "core/capsule_api.h"
#include "core/errors.h"
#include "core/identifiers.h"
#include "core/sealed_dealloc.h"
#include "core/sibling_bridges.h"

namespace {

// A safe target handle keeps the handle in the first word after its header.
struct SafeTargetHandleLayout {
    PyObject_HEAD
    void *handle;
};

PySealTpObject *as_sealtp(PyObject *obj) { return reinterpret_cast<PySealTpObject *>(obj); }

// The object's `_qelsc2p_handle` attribute, or null: with nothing pending
// when the object has none, with the error when reading it ended the
// question (MemoryError, KeyboardInterrupt: fn_error_is_refusal).
PyObject *handle_attribute(PyObject *obj) {
    PyObject *attribute = PyObject_GetAttr(obj, PyWrpIdMarkattr_Handle);
    if (attribute == nullptr && fn_error_is_refusal()) {
        PyErr_Clear(); // a lookup is a question: an attribute that fails is no handle
    }
    return attribute;
}

// The `_zorvik_clr_host` entry of the type's own dictionary (borrowed), or null.
PyObject *host_mark_of(PyTypeObject *type) {
    // Static builtin types of 3.12 and later keep no dictionary here; they
    // carry no marks anyway.
    if (type->tp_dict == nullptr) {
        return nullptr;
    }
    PyObject *mark = PyDict_GetItemWithError(type->tp_dict, PyWrpIdMarkattr_ZorvikClrHost);
    if (mark == nullptr) {
        PyErr_Clear();
    }
    return mark;
}

// The handle of the safe target handle the attribute holds: 1 with the
// attribute object held by `keeper`, or 0 with the attribute dropped.
int attribute_handle(PyObject *attribute, void **handle, HandleKeeper &keeper) {
    void *found = nullptr;
    fn_get_safe_target_handle(attribute, &found);
    if (found == nullptr) {
        Py_DECREF(attribute);
        return 0;
    }
    keeper.hold(attribute);
    *handle = found;
    return 1;
}

// Steps shared by the lookups: the attribute first, then the type's mark.
// `require_ref` keeps boxed values out.
int lookup(PyObject *obj, VariantArg *out, bool require_ref, HandleKeeper &keeper) {
    const bool inline_layout = fn_has_sealtp_layout(Py_TYPE(obj));
    if (!inline_layout && fn_is_kept_sibling_type(Py_TYPE(obj))) {
        // The sibling's Type, Object or Enum: the layout without the marks,
        // and no `_qelsc2p_handle` to read (static types, no instance
        // dictionary).  Only the very types kept at start-up are known to
        // have it (a subclass, or a type found in their place later, may
        // have any).  The handle is a reference, taken even when null as the
        // Object bridge takes it.
        out->kind = kVariantRefHandle;
        return fn_take_inline_handle(obj, &out->value) ? 1 : 0;
    }
    PyObject *attribute = handle_attribute(obj);
    if (attribute == Py_Ellipsis) {
        Py_DECREF(attribute);
        // The wrapper's own memory holds the handle: nothing to keep.
        if (inline_layout && (!require_ref || as_sealtp(obj)->kind == kVariantRefHandle) &&
            as_sealtp(obj)->handle != nullptr) {
            out->kind = as_sealtp(obj)->kind;
            return fn_take_inline_handle(obj, &out->value) ? 1 : 0;
        }
    } else if (attribute != nullptr && attribute_handle(attribute, &out->value, keeper)) {
        out->kind = kVariantRefHandle;
        return 1;
    } else if (attribute == nullptr && PyErr_Occurred()) {
        return 0;
    }
    int mark_kind;
    if (!inline_layout || !fn_is_instance_has_host_markattr(obj, &mark_kind) ||
        (require_ref && mark_kind != kVariantRefHandle)) {
        return 0;
    }
    // The mark decides the kind; the inline handle is taken even when null.
    out->kind = static_cast<uint32_t>(mark_kind);
    return fn_take_inline_handle(obj, &out->value) ? 1 : 0;
}

int set_type_mark(PyTypeObject *type, PyObject *name, PyObject *value) {
    int status = PyDict_SetItem(type->tp_dict, name, value);
    PyType_Modified(type); // attribute caches may have seen the name missing
    return status;
}

} // namespace

bool fn_has_sealtp_layout(PyTypeObject *type) {
    return type->tp_basicsize >= static_cast<Py_ssize_t>(sizeof(PySealTpObject)) &&
           (type->tp_dealloc == wrapClrObject_tp_dealloc || type->tp_dealloc == wrapClrStruct_tp_dealloc);
}

int fn_get_safe_target_handle(PyObject *obj, void **handle) {
    if (!PyShSafeTargetHandle_IsType(obj)) {
        return 0;
    }
    *handle = reinterpret_cast<SafeTargetHandleLayout *>(obj)->handle;
    return 1;
}

int fn_get_clr_obj_handle_from_attr(PyObject *obj, void **handle, HandleKeeper &keeper) {
    PyObject *attribute = handle_attribute(obj);
    return attribute != nullptr ? attribute_handle(attribute, handle, keeper) : 0;
}

int fn_conv_py_obj_to_clr_gen_not_null_handle(PyObject *obj, VariantArg *out, HandleKeeper &keeper) {
    return lookup(obj, out, false, keeper);
}

int fn_conv_py_obj_to_clr_gen_handle(PyObject *obj, VariantArg *out, HandleKeeper &keeper) {
    if (obj == Py_None) {
        *out = {kVariantRefHandle, nullptr};
        return 1;
    }
    return lookup(obj, out, false, keeper);
}

int fn_conv_py_obj_to_clr_refobj_not_null_handle(PyObject *obj, void **handle, HandleKeeper &keeper) {
    VariantArg found;
    if (!lookup(obj, &found, true, keeper)) {
        return 0;
    }
    *handle = found.value;
    return 1;
}

int fn_set_obj_type_host_markattr(PyTypeObject *type) {
    return set_type_mark(type, PyWrpIdMarkattr_ZorvikClrHost, Py_None) == 0 ? 1 : 0;
}

int fn_set_stc_type_host_markattr(PyTypeObject *type) {
    return set_type_mark(type, PyWrpIdMarkattr_ZorvikClrHost, Py_Ellipsis) == 0 ? 1 : 0;
}

int fn_set_fnlt_handle_markattr(PyTypeObject *type) {
    return set_type_mark(type, PyWrpIdMarkattr_Handle, Py_Ellipsis);
}

int fn_is_refobj_has_host_markattr(PyObject *obj) { return host_mark_of(Py_TYPE(obj)) == Py_None ? 1 : 0; }

int fn_is_instance_has_host_markattr(PyObject *obj, int *kind) {
    PyObject *mark = host_mark_of(Py_TYPE(obj));
    if (mark == Py_None) {
        *kind = kVariantRefHandle;
        return 1;
    }
    if (mark == Py_Ellipsis) {
        *kind = kVariantStcHandle;
        return 1;
    }
    return 0;
}

PyObject *fn_py_return_none() { Py_RETURN_NONE; }
