// Class attributes of managed static members: `_FieldDescrType` calls a
// static getter, without an instance, however it is read;
// `_MixMethodDescrType` gives a plain function on the class and a bound
// method on an instance (a managed static and instance method of one name).
// Both types are readied and added to the root module at start-up.
#ifndef ZORVIK_CORE_DESCRIPTORS_H
#define ZORVIK_CORE_DESCRIPTORS_H

#include "core/python.h"

struct PyShFieldDescrObject {
    PyObject_HEAD
    PyTypeObject *owner;         // a reference is held
    const PyGetSetDef *definition; // static, not owned; the setter is never used
};

struct PyShMixMethodDescrObject {
    PyObject_HEAD
    PyTypeObject *owner;                  // a reference is held
    PyObject *static_function;            // a reference is held
    const PyMethodDef *instance_definition; // static, not owned
};

extern PyTypeObject _FieldDescrType;
extern PyTypeObject _MixMethodDescrType;

// New descriptors, or null with the exception.  The definitions must live
// for the process.
PyObject *PyShDescr_NewStaticField(PyTypeObject *owner, const PyGetSetDef *definition);
PyObject *PyShDescr_NewMixedMethod(PyTypeObject *owner, PyMethodDef *static_definition,
                                   const PyMethodDef *instance_definition);

// A built-in function of the definition, bound to `self` (null: none), with
// no module.
PyObject *fn_new_builtin_function(const PyMethodDef *definition, PyObject *self);

#endif
