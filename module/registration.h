// Registration of the Python types: readied, marked, completed by their
// post-initialisers and bound to their modules, in one fixed sequence in
// which bases, base interfaces and outer types come first.
#ifndef ZORVIK_MODULE_REGISTRATION_H
#define ZORVIK_MODULE_REGISTRATION_H

#include "core/python.h"

enum class TypeKind : uint8_t {
    Class,             // static type of a managed reference type
    Structure,         // static type of a managed value type
    Enumeration,       // made by its post-initialiser, added to its module
    NestedEnumeration, // made by its post-initialiser, entered in its outer type
    Interface,         // heap type made from its PyType_Spec
};

struct TypeRegistration {
    TypeKind kind;
    int16_t module;       // index in the package tree; -1 for the root
    const char *name;     // name in the module (or in the outer type)
    PyTypeObject *type;   // the static type; the outer type of a nested enumeration
    int (*post_initialiser)();           // static kinds: 0, or -1 with ImportError
    PyObject *(*make_enumeration)();     // enumerations: the new type, or null
    PyTypeObject **type_variable;        // enumerations and interfaces
    PyType_Spec *spec;                   // interfaces
    PyTypeObject **const *bases;         // interfaces: null-terminated type variables, or null
    const char *full_name;               // enumerations: dotted name for failure texts
};

// Readies a static type and adds it to `module` under `name`; 0, or -1 with
// ImportError -1015 (ready) or -1014 (add).
int PyShModule_AddType(PyObject *module, PyTypeObject *type, const char *name);

// Readies, marks and adds one static wrapper, protocol or generic-instance
// type; `structure` selects the value-type mark, `marked` false leaves both
// marks out.  0, or -1 with the ImportError of the failing step.
int fn_register_static_type(PyObject *module, PyTypeObject *type, const char *name, bool structure, bool marked,
                            int (*post_initialiser)());

// Registers one entry into `module` (its outer type's module for a nested
// enumeration); 0, or -1 with the ImportError of the failing step.
int fn_register_entry(PyObject *module, const TypeRegistration &entry);

// A structure's or class's entry in its two steps, so that what is entered in
// the type (its nested enumerations) is there before the type is added to its
// module: readied, marked and completed; then added.  0, or -1 with the
// ImportError of the failing step.
int fn_prepare_static_entry(const TypeRegistration &entry);
int fn_add_static_entry(PyObject *module, const TypeRegistration &entry);

// Marks the readyings of static types that threads other than this one have
// under way as abandoned: called when those threads are gone (in a forked
// child, or by the finalising thread).  Touches nothing of the interpreter.
void fn_forget_abandoned_readyings();

// Drops the reference a type variable holds and clears it.
void fn_clear_type_variable(PyTypeObject **variable);

#endif
