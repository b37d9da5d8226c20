// Any Python value as a VariantArg for the managed side: a managed handle
// when the value wraps a managed object, else the value itself (borrowed for
// the call) tagged with its kind.
#ifndef ZORVIK_CORE_VARIANT_ARG_H
#define ZORVIK_CORE_VARIANT_ARG_H

#include "core/python.h"

// "O&" converter (VariantArg out): 1, or 0 with TypeError "unknown variant
// type", the ImportError of a type needed for a test, or the exception of the
// enumeration test.
int fn_conv_py_variant_to_clr_variant(PyObject *obj, void *out);


#endif
