// Managed values whose Python form lives in a sibling module: a managed type
// (zorvik.lumiret Type), an object of static type Object (Object), an
// enumeration value of unknown type (Enum) and the file mode (zorvik.fendrel
// FileMode).  The bridges make and take exactly the types `zorvik.lumiret`
// exported when the module started, kept from then and never imported again:
// a type put in their place could have any layout, and at the modules'
// teardown no import succeeds.  FileMode, of a module not kept, is imported
// by name at every use.
#ifndef ZORVIK_CORE_SIBLING_BRIDGES_H
#define ZORVIK_CORE_SIBLING_BRIDGES_H

#include "core/python.h"

// Keeps `Type`, `Object` and `Enum` of the sibling module `lumiret`, each a
// static type of the handle layout under its own name, and the slots of its
// capsule `_C_APIF`; 0, or -1 with ImportError.
int fn_keep_sibling_types(PyObject *lumiret);

// Once the runtime has started: a bound instance of the kept types hashes
// and compares as a wrapper does, through the object service (the start-up
// hands in the class wrappers' own hash and rich comparison).
void fn_share_sibling_slots(hashfunc hash, richcmpfunc richcompare);

// True when `type` is one of the kept types itself (no subclass): its
// instances hold a reference handle inline.  False before the start.
bool fn_is_kept_sibling_type(PyTypeObject *type);

// "O&" converters: None gives a null handle; an instance of exactly the
// sibling type lends its handle (still owned by the object).
int wrpPye_tran_py_to_clr_FFFFFFF_Type(PyObject *obj, void *handle_out);
int wrpPye_tran_py_to_clr_FFFFFFF_Object(PyObject *obj, void *handle_out);

// The handle's ownership passes: it ends in the new instance, or is released.
PyObject *wrpPye_tran_clr_to_py_FFFFFFF_Type(void *handle);
PyObject *wrpPye_tran_clr_to_py_FFFFFFF_Object(void *handle);
PyObject *wrpPye_tran_clr_to_py_FFFFFFF_Enum(void *handle);

// "O&" converter to the mode's integer value (int32_t out).
int wrpPy_convqref_py_to_clr_10A568E3_FileMode(PyObject *obj, void *value_out);

// Entry 0 of the write table: as wrpPye_tran_clr_to_py_FFFFFFF_Object.
ZORVIK_CALLBACK PyObject *fn_write_py_sysobj(void *handle);

#endif
