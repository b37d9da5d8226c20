#include "core/descriptors.h"

namespace {

PyShFieldDescrObject *as_field(PyObject *self) { return reinterpret_cast<PyShFieldDescrObject *>(self); }

PyShMixMethodDescrObject *as_mixed(PyObject *self) { return reinterpret_cast<PyShMixMethodDescrObject *>(self); }

PyObject *needs_a_type(const char *name, PyObject *cls) {
    PyErr_Format(PyExc_TypeError, "descriptor '%s' needs a type, not '%s', as arg 2", name,
                 Py_TYPE(cls != nullptr ? cls : Py_None)->tp_name);
    return nullptr;
}

// The documentation as a str, None when there is none or it is empty.
PyObject *doc_text(const char *doc) {
    if (doc == nullptr || *doc == '\0') {
        Py_RETURN_NONE;
    }
    return PyUnicode_FromString(doc);
}

// ---- static fields ----------------------------------------------------------

int field_traverse(PyObject *self, visitproc visit, void *arg) {
    Py_VISIT(as_field(self)->owner);
    return 0;
}

int field_clear(PyObject *self) {
    Py_CLEAR(as_field(self)->owner);
    return 0;
}

void field_dealloc(PyObject *self) {
    PyObject_GC_UnTrack(self);
    field_clear(self);
    Py_TYPE(self)->tp_free(self);
}

PyObject *field_repr(PyObject *self) {
    PyShFieldDescrObject *descr = as_field(self);
    return PyUnicode_FromFormat("<attribute '%s' of '%s' objects>", descr->definition->name,
                                descr->owner != nullptr ? descr->owner->tp_name : "?");
}

// The getter runs without an instance, so the class and its instances read
// the same value.  A direct __get__(instance) takes the instance's type.
PyObject *field_get(PyObject *self, PyObject *obj, PyObject *cls) {
    const PyGetSetDef *definition = as_field(self)->definition;
    if (cls == nullptr && obj != nullptr) {
        cls = reinterpret_cast<PyObject *>(Py_TYPE(obj));
    }
    if (cls == nullptr || !PyType_Check(cls)) {
        return needs_a_type(definition->name, cls);
    }
    if (definition->get == nullptr) {
        PyErr_Format(PyExc_AttributeError, "attribute '%s' of '%s' objects is not readable", definition->name,
                     reinterpret_cast<PyTypeObject *>(cls)->tp_name);
        return nullptr;
    }
    return definition->get(nullptr, definition->closure);
}

PyObject *wrpPye_bltp_field_descr_doc(PyObject *self, void *) { return doc_text(as_field(self)->definition->doc); }

PyGetSetDef g_field_getset[] = {
    {"__doc__", wrpPye_bltp_field_descr_doc, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// ---- mixed methods ----------------------------------------------------------

int mixed_traverse(PyObject *self, visitproc visit, void *arg) {
    Py_VISIT(as_mixed(self)->owner);
    Py_VISIT(as_mixed(self)->static_function);
    return 0;
}

int mixed_clear(PyObject *self) {
    Py_CLEAR(as_mixed(self)->owner);
    Py_CLEAR(as_mixed(self)->static_function);
    return 0;
}

void mixed_dealloc(PyObject *self) {
    PyObject_GC_UnTrack(self);
    mixed_clear(self);
    Py_TYPE(self)->tp_free(self);
}

PyObject *mixed_repr(PyObject *self) {
    PyShMixMethodDescrObject *descr = as_mixed(self);
    return PyUnicode_FromFormat("<method '%s' of '%s' objects>", descr->instance_definition->ml_name,
                                descr->owner != nullptr ? descr->owner->tp_name : "?");
}

PyObject *mixed_get(PyObject *self, PyObject *obj, PyObject *cls) {
    PyShMixMethodDescrObject *descr = as_mixed(self);
    const char *name = descr->instance_definition->ml_name;
    if (obj != nullptr) {
        if (descr->owner != nullptr && PyObject_TypeCheck(obj, descr->owner)) {
            return fn_new_builtin_function(descr->instance_definition, obj);
        }
        PyErr_Format(PyExc_TypeError, "descriptor '%s' for '%.100s' objects doesn't apply to a '%.100s' object", name,
                     descr->owner != nullptr ? descr->owner->tp_name : "?", Py_TYPE(obj)->tp_name);
        return nullptr;
    }
    if (cls == nullptr || !PyType_Check(cls)) {
        return needs_a_type(name, cls);
    }
    if (descr->static_function == nullptr) { // only after a clear by the collector
        PyErr_Format(PyExc_AttributeError, "method '%s' is gone", name);
        return nullptr;
    }
    Py_INCREF(descr->static_function);
    return descr->static_function;
}

PyObject *wrpPye_bltp_mixed_method_descr_doc(PyObject *self, void *) {
    return doc_text(as_mixed(self)->instance_definition->ml_doc);
}

PyGetSetDef g_mixed_getset[] = {
    {"__doc__", wrpPye_bltp_mixed_method_descr_doc, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Instances are made only here; a type made ready by the start-up is ready
// already and this costs nothing.
PyObject *allocate(PyTypeObject *type) {
    if (PyType_Ready(type) < 0) {
        return nullptr;
    }
    return type->tp_alloc(type, 0);
}

} // namespace

PyTypeObject _FieldDescrType = {
    PyVarObject_HEAD_INIT(nullptr, 0) "zorvik.imaging._FieldDescrType", // tp_name
    sizeof(PyShFieldDescrObject),                                       // tp_basicsize
    0,                                                                  // tp_itemsize
    field_dealloc,                                                      // tp_dealloc
    0,                                                                  // tp_vectorcall_offset
    nullptr,                                                            // tp_getattr
    nullptr,                                                            // tp_setattr
    nullptr,                                                            // tp_as_async
    field_repr,                                                         // tp_repr
    nullptr,                                                            // tp_as_number
    nullptr,                                                            // tp_as_sequence
    nullptr,                                                            // tp_as_mapping
    nullptr,                                                            // tp_hash
    nullptr,                                                            // tp_call
    nullptr,                                                            // tp_str
    nullptr,                                                            // tp_getattro
    nullptr,                                                            // tp_setattro
    nullptr,                                                            // tp_as_buffer
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,                            // tp_flags
    nullptr,                                                            // tp_doc
    field_traverse,                                                     // tp_traverse
    field_clear,                                                        // tp_clear
    nullptr,                                                            // tp_richcompare
    0,                                                                  // tp_weaklistoffset
    nullptr,                                                            // tp_iter
    nullptr,                                                            // tp_iternext
    nullptr,                                                            // tp_methods
    nullptr,                                                            // tp_members
    g_field_getset,                                                     // tp_getset
    nullptr,                                                            // tp_base
    nullptr,                                                            // tp_dict
    field_get,                                                          // tp_descr_get
};

PyTypeObject _MixMethodDescrType = {
    PyVarObject_HEAD_INIT(nullptr, 0) "zorvik.imaging._MixMethodDescrType", // tp_name
    sizeof(PyShMixMethodDescrObject),                                       // tp_basicsize
    0,                                                                      // tp_itemsize
    mixed_dealloc,                                                          // tp_dealloc
    0,                                                                      // tp_vectorcall_offset
    nullptr,                                                                // tp_getattr
    nullptr,                                                                // tp_setattr
    nullptr,                                                                // tp_as_async
    mixed_repr,                                                             // tp_repr
    nullptr,                                                                // tp_as_number
    nullptr,                                                                // tp_as_sequence
    nullptr,                                                                // tp_as_mapping
    nullptr,                                                                // tp_hash
    nullptr,                                                                // tp_call
    nullptr,                                                                // tp_str
    nullptr,                                                                // tp_getattro
    nullptr,                                                                // tp_setattro
    nullptr,                                                                // tp_as_buffer
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,                                // tp_flags
    nullptr,                                                                // tp_doc
    mixed_traverse,                                                         // tp_traverse
    mixed_clear,                                                            // tp_clear
    nullptr,                                                                // tp_richcompare
    0,                                                                      // tp_weaklistoffset
    nullptr,                                                                // tp_iter
    nullptr,                                                                // tp_iternext
    nullptr,                                                                // tp_methods
    nullptr,                                                                // tp_members
    g_mixed_getset,                                                         // tp_getset
    nullptr,                                                                // tp_base
    nullptr,                                                                // tp_dict
    mixed_get,                                                              // tp_descr_get
};

PyObject *PyShDescr_NewStaticField(PyTypeObject *owner, const PyGetSetDef *definition) {
    PyObject *self = allocate(&_FieldDescrType);
    if (self == nullptr) {
        return nullptr;
    }
    Py_INCREF(owner);
    as_field(self)->owner = owner;
    as_field(self)->definition = definition;
    return self;
}

PyObject *PyShDescr_NewMixedMethod(PyTypeObject *owner, PyMethodDef *static_definition,
                                   const PyMethodDef *instance_definition) {
    PyObject *function = fn_new_builtin_function(static_definition, nullptr);
    if (function == nullptr) {
        return nullptr;
    }
    PyObject *self = allocate(&_MixMethodDescrType);
    if (self == nullptr) {
        Py_DECREF(function);
        return nullptr;
    }
    Py_INCREF(owner);
    as_mixed(self)->owner = owner;
    as_mixed(self)->static_function = function;
    as_mixed(self)->instance_definition = instance_definition;
    // The function is called plainly, and from 3.11 the interpreter's
    // specialised call of a built-in takes only a function whose flags are
    // its calling convention's.
    static_definition->ml_flags &= ~METH_STATIC;
    return self;
}

PyObject *fn_new_builtin_function(const PyMethodDef *definition, PyObject *self) {
    auto *method = const_cast<PyMethodDef *>(definition); // the interpreter never writes to it
#if PY_VERSION_HEX < 0x03090000
    return PyCFunction_NewEx(method, self, nullptr);
#else
    return PyCMethod_New(method, self, nullptr, nullptr);
#endif
}
