#include "core/sibling_bridges.h"

#include <cstring>

#include "core/call_scope.h"
#include "core/handles.h"
#include "core/identifiers.h"
#include "core/imports.h"
#include "core/wrapping.h"
#include "siblings/lumiret_capi.h"

namespace {

// A sibling type with the PySealTpObject layout, named by its identifier.
struct SiblingType {
    PyObject **type_name;  // its attribute of zorvik.lumiret
    const char *label;     // as the "can't build" text names it
    const char *full_name; // the type's own name
    int kept;              // its place among the types kept at start-up
};

const SiblingType kLumiretType = {&PyWrpIdUcsO_1DFEF1EF, "Type", "zorvik.lumiret.Type", 0};
const SiblingType kLumiretObject = {&PyWrpIdUcsO_E80999FE, "Object", "zorvik.lumiret.Object", 1};
const SiblingType kLumiretEnum = {&PyWrpIdUcsO_BEAD0F5C, "Enum", "zorvik.lumiret.Enum", 2};
const SiblingType *const kLumiretTypes[] = {&kLumiretType, &kLumiretObject, &kLumiretEnum};

// The slots behind the module's capsule, or null.
ZorvikLumiretSlots *sibling_slots(PyObject *lumiret) {
    PyObject *capsule = PyObject_GetAttrString(lumiret, "_C_APIF");
    void *slots = capsule != nullptr ? PyCapsule_GetPointer(capsule, ZORVIK_LUMIRET_CAPSULE_NAME) : nullptr;
    Py_XDECREF(capsule);
    return static_cast<ZorvikLumiretSlots *>(slots);
}

// ImportError naming what the module found lacks (`what`: "type" or
// "capsule"), in place of the lookup's own error; -1.
int refuse_lumiret(const char *what, const char *name) {
    PyErr_Clear();
    PyErr_Format(PyExc_ImportError,
                 "Unable to import module dependencies. Cannot import the %U module. The %U module found has no "
                 "%s '%s' of its own.",
                 PyWrpIdUcsO_C6067AD5, PyWrpIdUcsO_C6067AD5, what, name);
    return -1;
}

// The types the sibling exported when the module started: only those are
// known to have the layout the bridges read and write.
PyObject *g_kept_types[3] = {nullptr, nullptr, nullptr};
// The slots of the module the kept types came from (static in the sibling,
// which is never unloaded).
ZorvikLumiretSlots *g_sibling_slots = nullptr;

void forget_dropped_sibling(void *handle, uint32_t taken) { zorvik::fn_forget_dropped_handle(handle, taken); }

bool has_sibling_layout(PyObject *type, const SiblingType &sibling) {
    PyTypeObject *checked = reinterpret_cast<PyTypeObject *>(type);
    return PyType_CheckExact(type) && !PyType_HasFeature(checked, Py_TPFLAGS_HEAPTYPE) &&
           std::strcmp(checked->tp_name, sibling.full_name) == 0 &&
           checked->tp_basicsize == static_cast<Py_ssize_t>(sizeof(PySealTpObject)) && checked->tp_itemsize == 0;
}

// The kept type itself, never imported again: whatever the sibling module or
// sys.modules holds later (None at the modules' teardown, a type put in its
// place) neither fails the bridge nor reaches it.  No bridge runs before the
// start-up that kept them.
PyTypeObject *kept_type(const SiblingType &sibling) {
    return reinterpret_cast<PyTypeObject *>(g_kept_types[sibling.kept]);
}

int handle_of_sibling(PyObject *obj, void *handle_out, const SiblingType &sibling) {
    if (obj == Py_None) {
        *static_cast<void **>(handle_out) = nullptr;
        return 1;
    }
    if (Py_TYPE(obj) != kept_type(sibling)) {
        PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", sibling.label, Py_TYPE(obj)->tp_name);
        return 0;
    }
    *static_cast<void **>(handle_out) = reinterpret_cast<PySealTpObject *>(obj)->handle;
    return 1;
}

PyObject *sibling_of_handle(void *handle, const SiblingType &sibling) {
    return fn_conv_clr_sealtp_to_py_sealtp(handle, kept_type(sibling));
}

} // namespace

int fn_keep_sibling_types(PyObject *lumiret) {
    PyObject *found[3] = {nullptr, nullptr, nullptr};
    int refused = 0;
    for (const SiblingType *sibling : kLumiretTypes) {
        PyObject *type = PyObject_GetAttr(lumiret, *sibling->type_name);
        if (type == nullptr || !has_sibling_layout(type, *sibling)) {
            Py_XDECREF(type);
            refused = refuse_lumiret("type", sibling->full_name);
            break;
        }
        found[sibling->kept] = type;
    }
    ZorvikLumiretSlots *slots = nullptr;
    if (refused == 0 && (slots = sibling_slots(lumiret)) == nullptr) {
        refused = refuse_lumiret("capsule", ZORVIK_LUMIRET_CAPSULE_NAME);
    }
    if (refused != 0) {
        for (PyObject *made : found) {
            Py_XDECREF(made);
        }
        return -1;
    }
    for (int i = 0; i < 3; ++i) {
        Py_XSETREF(g_kept_types[i], found[i]);
    }
    g_sibling_slots = slots;
    // The instances' deallocation clears what running calls took of them
    // as a wrapper's does, from the first call on.
    g_sibling_slots->forget_dropped = forget_dropped_sibling;
    return 0;
}

void fn_share_sibling_slots(hashfunc hash, richcmpfunc richcompare) {
    if (g_sibling_slots != nullptr) {
        g_sibling_slots->hash = hash;
        g_sibling_slots->richcompare = richcompare;
    }
}

bool fn_is_kept_sibling_type(PyTypeObject *type) {
    const PyObject *candidate = reinterpret_cast<PyObject *>(type);
    return candidate == g_kept_types[0] || candidate == g_kept_types[1] || candidate == g_kept_types[2];
}

int wrpPye_tran_py_to_clr_FFFFFFF_Type(PyObject *obj, void *handle_out) {
    return handle_of_sibling(obj, handle_out, kLumiretType);
}

int wrpPye_tran_py_to_clr_FFFFFFF_Object(PyObject *obj, void *handle_out) {
    return handle_of_sibling(obj, handle_out, kLumiretObject);
}

PyObject *wrpPye_tran_clr_to_py_FFFFFFF_Type(void *handle) { return sibling_of_handle(handle, kLumiretType); }

PyObject *wrpPye_tran_clr_to_py_FFFFFFF_Object(void *handle) { return sibling_of_handle(handle, kLumiretObject); }

PyObject *wrpPye_tran_clr_to_py_FFFFFFF_Enum(void *handle) { return sibling_of_handle(handle, kLumiretEnum); }

int wrpPy_convqref_py_to_clr_10A568E3_FileMode(PyObject *obj, void *value_out) {
    PyObject *file_mode = PyShImport_ImportType(PyWrpIdUcsO_37FB89B0, PyWrpIdUcsO_10A568E3);
    if (file_mode == nullptr) {
        return 0;
    }
    int is_mode = PyObject_IsInstance(obj, file_mode);
    Py_DECREF(file_mode);
    if (is_mode <= 0) {
        if (is_mode == 0) {
            PyErr_Format(PyExc_TypeError, "can't build FileMode value from '%s'", Py_TYPE(obj)->tp_name);
        }
        return 0;
    }
    long value = PyLong_AsLong(obj);
    if (value == -1 && PyErr_Occurred()) {
        return 0;
    }
    if (value < INT32_MIN || value > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the value (%ld) is out of the INT32 range", value);
        return 0;
    }
    *static_cast<int32_t *>(value_out) = static_cast<int32_t>(value);
    return 1;
}

ZORVIK_CALLBACK PyObject *fn_write_py_sysobj(void *handle) { return wrpPye_tran_clr_to_py_FFFFFFF_Object(handle); }
