// A handle returned by the managed side becomes a new Python object of a
// given wrapper type.  The handle belongs to the caller: it passes to the new
// object, or is released at once when the object cannot be made.  A null
// handle gives None.
#ifndef ZORVIK_CORE_WRAPPING_H
#define ZORVIK_CORE_WRAPPING_H

#include "core/python.h"

// A type Python cannot subclass (PySealTpObject): the handle is stored inline.
PyObject *fn_conv_clr_sealtp_to_py_sealtp(void *handle, PyTypeObject *type);
// A Python-implementable interface type: the handle goes into a safe target
// handle kept in the instance attribute `_qelsc2p_handle`.
PyObject *fn_conv_clr_derivltp_to_py_derivltp(void *handle, PyTypeObject *type);

// Kind 2 lends back a Python object that was handed over earlier: it comes
// back itself, with a new reference.  Any other kind is a handle, wrapped as
// follows (and released by its kind on failure).
PyObject *fn_conv_clr_twinorgntp_to_py_twinorgntp(const VariantArg &arg, PyTypeObject *interface_type);
// Heap types (made from a PyType_Spec) as interfaces, others inline.
PyObject *fn_conv_clr_twinorgntp_to_py_twinorgntp_of_externtp(const VariantArg &arg, PyTypeObject *type);
PyObject *fn_conv_clr_icnpt_to_py_icnpt(const VariantArg &arg, PyTypeObject *type);

#endif
