#include "module/registration.h"

#include "core/base_slots.h"
#include "core/descriptors.h"

#include "core/errors.h"
#include "core/handles.h"

#include <new>
#include <vector>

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

// A static type's readying under way: the type as it was before it began
// (with its slot tables), the thread readying it, and whether that thread is
// gone (one a forked child lacks, or one the finalisation ended).  Such a
// readying never returns: its half-readied type is put back and readied again.
struct Readying {
    PyTypeObject *type;
    unsigned long thread;
    bool abandoned;
    PyTypeObject before;
    PyAsyncMethods async;
    PyNumberMethods number;
    PySequenceMethods sequence;
    PyMappingMethods mapping;
    PyBufferProcs buffer;
};

std::vector<Readying> *g_readyings = nullptr; // made at the first readying, used up to exit

template <typename Table> void copy_table(Table *to, const Table *from) {
    if (to != nullptr && from != nullptr) {
        *to = *from;
    }
}

// The readying of `type` under way, or null.
Readying *readying_of(PyTypeObject *type) {
    for (size_t i = 0; g_readyings != nullptr && i < g_readyings->size(); ++i) {
        if ((*g_readyings)[i].type == type) {
            return &(*g_readyings)[i];
        }
    }
    return nullptr;
}

// Records the readying `type` is about to start; false with MemoryError.
bool begin_readying(PyTypeObject *type) {
    try {
        if (g_readyings == nullptr) {
            g_readyings = new std::vector<Readying>();
        }
        g_readyings->push_back(Readying{type, PyThread_get_thread_ident(), false, *type, {}, {}, {}, {}, {}});
    } catch (const std::bad_alloc &) {
        PyErr_NoMemory();
        return false;
    }
    Readying &readying = g_readyings->back();
    copy_table(&readying.async, type->tp_as_async);
    copy_table(&readying.number, type->tp_as_number);
    copy_table(&readying.sequence, type->tp_as_sequence);
    copy_table(&readying.mapping, type->tp_as_mapping);
    copy_table(&readying.buffer, type->tp_as_buffer);
    return true;
}

void end_readying(PyTypeObject *type) {
    Readying *readying = readying_of(type);
    if (readying != nullptr) {
        *readying = g_readyings->back();
        g_readyings->pop_back();
    }
}

// Puts an abandoned readying's type back as it was before: PyType_Ready
// reuses a dictionary or bases it finds, and the slots and flags it
// inherited would make it add their wrappers to the type's own dictionary.
// The references that readying made are released (the dictionary, bases
// and order it made, the default base it took before 3.10); what others
// hold of the type stays: its reference count and type, the weak references
// to it (its base's list of subclasses holds one, replaced when it is
// readied again) and its own subclasses.  Its slot tables are put back
// whole: the tables several types share (the generic lists') are ones no
// readying writes into, their base (object) having none to inherit.
void put_back(Readying &readying) {
    PyTypeObject *type = readying.type;
    const PyTypeObject now = *type;
    *type = readying.before;
    type->ob_base = now.ob_base;
    type->tp_weaklist = now.tp_weaklist;
    type->tp_subclasses = now.tp_subclasses;
    type->tp_cache = now.tp_cache;
#if PY_VERSION_HEX >= 0x030C0000
    type->tp_watched = now.tp_watched;
#endif
#if PY_VERSION_HEX >= 0x030D0000
    type->tp_versions_used = now.tp_versions_used;
#endif
    copy_table(readying.before.tp_as_async, &readying.async);
    copy_table(readying.before.tp_as_number, &readying.number);
    copy_table(readying.before.tp_as_sequence, &readying.sequence);
    copy_table(readying.before.tp_as_mapping, &readying.mapping);
    copy_table(readying.before.tp_as_buffer, &readying.buffer);
    Py_XDECREF(now.tp_dict);
    Py_XDECREF(now.tp_bases);
    Py_XDECREF(now.tp_mro);
#if PY_VERSION_HEX < 0x030A0000
    // Until 3.10 a static type holds a reference to the base it defaults to.
    if (readying.before.tp_base == nullptr) {
        Py_XDECREF(reinterpret_cast<PyObject *>(now.tp_base));
    }
#endif
    readying.thread = PyThread_get_thread_ident();
    readying.abandoned = false;
}

int refuse(PyTypeObject *type) {
    PyShlErr_TypeInitializationInternalError(kTypeReady, type->tp_name);
    return -1;
}

// A readying that failed leaves the type filled in part (its dictionary, its
// bases or its order), and the interpreters cannot be trusted to ready such
// a type again (3.13 crashes): it stays refused with the error of that first
// readying.  One that failed before it filled anything is readied afresh, as
// is one a thread that is gone abandoned half-way (a collection inside it ran
// Python code, during which the process forked or the finalisation ended the
// thread).  A base is readied first on the same terms: PyType_Ready takes a
// half-readied one for ready.
int ready_static_type(PyTypeObject *type) {
    if (PyType_HasFeature(type, Py_TPFLAGS_READY)) {
        return 0;
    }
    if (type->tp_base != nullptr && ready_static_type(type->tp_base) != 0) {
        return -1;
    }
    Readying *readying = readying_of(type);
    if (readying != nullptr) {
        // Not abandoned: being readied further up a running thread's stack.
        if (!readying->abandoned) {
            return refuse(type);
        }
        put_back(*readying);
    } else if (type->tp_dict != nullptr || type->tp_bases != nullptr || type->tp_mro != nullptr) {
        return refuse(type);
    } else if (!begin_readying(type)) {
        return refuse(type);
    }
    const int status = PyType_Ready(type);
    end_readying(type);
    return status == 0 ? 0 : refuse(type);
}

} // namespace

void fn_forget_abandoned_readyings() {
    const unsigned long me = PyThread_get_thread_ident();
    for (size_t i = 0; g_readyings != nullptr && i < g_readyings->size(); ++i) {
        Readying &readying = (*g_readyings)[i];
        readying.abandoned = readying.abandoned || readying.thread != me;
    }
}

int PyShModule_AddType(PyObject *module, PyTypeObject *type, const char *name) {
    if (ready_static_type(type) != 0) {
        return -1;
    }
    return add_to_module(module, name, reinterpret_cast<PyObject *>(type), type->tp_name);
}

namespace {

// A static method is stored as the built-in function itself rather than a
// staticmethod wrapper: it behaves the same, and the interpreters' attribute
// lookup and call paths are markedly faster for it.  Once stored, its
// definition loses METH_STATIC, which only told the type's readying to wrap
// it: from 3.11 the interpreter's specialised call of a built-in takes only
// a function whose flags are its calling convention's, and deoptimises every
// call of one whose flags say more.  What a failure left unstored keeps the
// flag, so that a retry stores it.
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
        definition->ml_flags &= ~METH_STATIC;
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

int fn_prepare_static_entry(const TypeRegistration &entry) {
    if (prepare_static_type(entry.type, entry.kind == TypeKind::Structure, true, entry.post_initialiser) != 0) {
        return -1;
    }
    return store_static_methods_plainly(entry.type);
}

int fn_add_static_entry(PyObject *module, const TypeRegistration &entry) {
    return add_to_module(module, entry.name, reinterpret_cast<PyObject *>(entry.type), entry.type->tp_name);
}

int fn_register_entry(PyObject *module, const TypeRegistration &entry) {
    switch (entry.kind) {
    case TypeKind::Class:
    case TypeKind::Structure:
        return fn_prepare_static_entry(entry) != 0 ? -1 : fn_add_static_entry(module, entry);
    case TypeKind::Enumeration:
    case TypeKind::NestedEnumeration:
        return register_enumeration(module, entry);
    case TypeKind::Interface:
        return register_interface(module, entry);
    }
    return -1;
}

void fn_clear_type_variable(PyTypeObject **variable) { set_type_variable(variable, nullptr); }
