// The shared form of the protocol converters to Python (the VariantArg a
// managed entry returned): kind 6 is the object itself, kind 2 a new
// reference to the object lent back, any other kind a handle, wrapped in the
// protocol's type (None for null; released when the wrapper cannot be made).
#ifndef ZORVIK_PROTOCOLS_VALUE_TO_PYTHON_H
#define ZORVIK_PROTOCOLS_VALUE_TO_PYTHON_H

#include "core/python.h"

PyObject *fn_protocol_value_to_py(const VariantArg &arg, PyTypeObject *type);

#endif
