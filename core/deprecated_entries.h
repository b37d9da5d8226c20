// Two exported entry points of the cross-module interface, each of which only
// raises NotImplementedError naming itself deprecated and answers failure (0,
// null), so that an extension built against them learns so from the error
// instead of misbehaving.  Nothing in this module calls them.
#ifndef ZORVIK_CORE_DEPRECATED_ENTRIES_H
#define ZORVIK_CORE_DEPRECATED_ENTRIES_H

#include "core/python.h"

extern "C" ZORVIK_EXPORT int wrapClrObject_conv_py_to_clr_capsifc(PyObject *obj, void *out);
extern "C" ZORVIK_EXPORT PyObject *wrapClrObject_conv_clr_to_py_capsifc(void *out);

#endif
