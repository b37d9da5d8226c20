// Two entry points of the cross-module interface that no longer do anything:
// extensions built against them learn so from the error instead of
// misbehaving.  Exported; nothing in this module calls them.
#ifndef ZORVIK_CORE_DEPRECATED_ENTRIES_H
#define ZORVIK_CORE_DEPRECATED_ENTRIES_H

#include "core/python.h"

extern "C" ZORVIK_EXPORT int wrapClrObject_conv_py_to_clr_capsifc(PyObject *obj, void *out);
extern "C" ZORVIK_EXPORT PyObject *wrapClrObject_conv_clr_to_py_capsifc(void *out);

#endif
