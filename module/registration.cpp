#include "module/registration.h"

#include "core/base_slots.h"
#include "core/descriptors.h"

#include "core/errors.h"
#include "core/handles.h"

namespace {

enum : int32_t {
    kEnumerationMissing = -1013,
    kTypeAdd = -1014,
    kTypeReady = -1015,
    kHostMark = -1016,
    kMemberStore = -1020,
    kHandleMark = -1022,
};

const char *module_name(PyObject *module) { return PyModule_GetDef(module)->m_name; }

// Adds `object` (borrowed) under `name`.
int add_to_module(PyObject *module, const char *name, PyObject *object, const char *object_name) {
    if (PyDict_SetItemString(PyModule_GetDict(module), name, object) != 0) {
        PyShlErr_TypeInitializationInternalError(kTypeAdd, module_name(module), object_name);
        return -1;
    }
    return 0;
}

// A type variable holds its own reference: the converters of static types,
// which outlive any module, read it, so it must never point at a type a
// dropped module took with it.  The next import replaces it.  It is what
// hands the type out, so it is set last, once the type is registered whole.
void set_type_variable(PyTypeObject **variable, PyObject *type) {
    Py_XINCREF(type);
    PyTypeObject *previous = *variable;
    *variable = reinterpret_cast<PyTypeObject *>(type);
    Py_XDECREF(reinterpret_cast<PyObject *>(previous));
}

// Publishes `type` (a new reference, which this takes) through the entry's
// variable; on failure (`status` not 0) drops it and clears the variable, so
// that no earlier start-up's type stays handed out.
int publish(const TypeRegistration &entry, PyObject *type, int status) {
    set_type_variable(entry.type_variable, status == 0 ? type : nullptr);
    Py_DECREF(type);
    return status;
}

int register_enumeration(PyObject *module, const TypeRegistration &entry) {
    PyObject *type = entry.make_enumeration();
    if (type == nullptr) {
        fn_clear_type_variable(entry.type_variable);
        PyShlErr_TypeInitializationInternalError(kEnumerationMissing, entry.full_name);
        return -1;
    }
    if (entry.kind == TypeKind::Enumeration) {
        return publish(entry, type, add_to_module(module, entry.name, type, entry.name));
    }
    int status = PyDict_SetItemString(entry.type->tp_dict, entry.name, type);
    PyType_Modified(entry.type);
    if (status != 0) {
        PyShlErr_TypeInitializationInternalError(kTypeAdd, entry.type->tp_name, entry.name);
    }
    return publish(entry, type, status);
}

PyObject *interface_bases(const TypeRegistration &entry) {
    if (entry.bases == nullptr) {
        return nullptr;
    }
    Py_ssize_t count = 0;
    while (entry.bases[count] != nullptr) {
        ++count;
    }
    PyObject *bases = PyTuple_New(count);
    for (Py_ssize_t i = 0; bases != nullptr && i < count; ++i) {
        PyObject *base = reinterpret_cast<PyObject *>(*entry.bases[i]);
        Py_INCREF(base);
        PyTuple_SET_ITEM(bases, i, base);
    }
    return bases;
}

int register_interface(PyObject *module, const TypeRegistration &entry) {
    PyObject *bases = interface_bases(entry);
    if (bases == nullptr && entry.bases != nullptr) {
        PyShlErr_TypeInitializationInternalError(kTypeReady, entry.spec->name);
        return -1;
    }
#if PY_VERSION_HEX < 0x03090000
    PyObject *type = PyType_FromSpecWithBases(entry.spec, bases);
#else
    PyObject *type = PyType_FromModuleAndSpec(module, entry.spec, bases);
#endif
    Py_XDECREF(bases);
    if (type == nullptr) {
        fn_clear_type_variable(entry.type_variable);
        PyShlErr_TypeInitializationInternalError(kTypeReady, entry.spec->name);
        return -1;
    }
#if PY_VERSION_HEX < 0x03090000
    // A PyType_Spec cannot carry the layout offsets before 3.9.
    wrapPyDerivlTp_set_layout_offsets(reinterpret_cast<PyTypeObject *>(type));
#endif
    return publish(entry, type, add_to_module(module, entry.name, type, entry.spec->name));
}

// A readying that failed leaves the type filled in part (its dictionary, its
// bases or its order), and the interpreters cannot be trusted to ready such
// a type again (3.13 crashes): it stays refused with the error of that first
// readying.  One that failed before it filled anything is readied afresh.
int ready_static_type(PyTypeObject *type) {
    if (PyType_HasFeature(type, Py_TPFLAGS_READY)) {
        return 0;
    }
    if ((type->tp_dict != nullptr || type->tp_bases != nullptr || type->tp_mro != nullptr) ||
        PyType_Ready(type) != 0) {
        PyShlErr_TypeInitializationInternalError(kTypeReady, type->tp_name);
        return -1;
    }
    return 0;
}

} // namespace

int PyShModule_AddType(PyObject *module, PyTypeObject *type, const char *name) {
    if (ready_static_type(type) != 0) {
        return -1;
    }
    return add_to_module(module, name, reinterpret_cast<PyObject *>(type), type->tp_name);
}

namespace {

// A static method is stored as the built-in function itself rather than a
// staticmethod wrapper: it behaves the same, and the interpreters' attribute
// lookup and call paths are markedly faster for it.
int store_static_methods_plainly(PyTypeObject *type) {
    for (PyMethodDef *definition = type->tp_methods; definition != nullptr && definition->ml_name != nullptr;
         ++definition) {
        if ((definition->ml_flags & METH_STATIC) == 0) {
            continue;
        }
        PyObject *function = fn_new_builtin_function(definition, nullptr);
        if (function == nullptr || PyDict_SetItemString(type->tp_dict, definition->ml_name, function) < 0) {
            Py_XDECREF(function);
            PyShlErr_TypeInitializationInternalError(kMemberStore, type->tp_name, definition->ml_name);
            PyType_Modified(type);
            return -1;
        }
        Py_DECREF(function);
    }
    PyType_Modified(type);
    return 0;
}

} // namespace

namespace {

// Readies and marks a static type and runs its post-initialiser; the type is
// added to its module afterwards, once nothing more can fail.
int prepare_static_type(PyTypeObject *type, bool structure, bool marked, int (*post_initialiser)()) {
    if (ready_static_type(type) != 0) {
        return -1;
    }
    if (marked) {
        if ((structure ? fn_set_stc_type_host_markattr(type) : fn_set_obj_type_host_markattr(type)) != 1) {
            PyShlErr_TypeInitializationInternalError(kHostMark, type->tp_name);
            return -1;
        }
        if (fn_set_fnlt_handle_markattr(type) != 0) {
            PyShlErr_TypeInitializationInternalError(kHandleMark, type->tp_name);
            return -1;
        }
    }
    return post_initialiser != nullptr && post_initialiser() < 0 ? -1 : 0;
}

} // namespace

int fn_register_static_type(PyObject *module, PyTypeObject *type, const char *name, bool structure, bool marked,
                            int (*post_initialiser)()) {
    if (prepare_static_type(type, structure, marked, post_initialiser) != 0) {
        return -1;
    }
    return add_to_module(module, name, reinterpret_cast<PyObject *>(type), type->tp_name);
}

int fn_register_entry(PyObject *module, const TypeRegistration &entry) {
    switch (entry.kind) {
    case TypeKind::Class:
    case TypeKind::Structure:
        if (prepare_static_type(entry.type, entry.kind == TypeKind::Structure, true, entry.post_initialiser) != 0 ||
            store_static_methods_plainly(entry.type) != 0) {
            return -1;
        }
        return add_to_module(module, entry.name, reinterpret_cast<PyObject *>(entry.type), entry.type->tp_name);
    case TypeKind::Enumeration:
    case TypeKind::NestedEnumeration:
        return register_enumeration(module, entry);
    case TypeKind::Interface:
        return register_interface(module, entry);
    }
    return -1;
}

void fn_clear_type_variable(PyTypeObject **variable) { set_type_variable(variable, nullptr); }
