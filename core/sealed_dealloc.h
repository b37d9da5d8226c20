// The deallocation of the class and structure wrappers (PySealTpObject):
// the inline handle is released as the kind of the wrapper, then the
// instance is freed and a heap type loses the reference its instance held.
// core/handles.cpp tells an instance of the handle layout by these.
#ifndef ZORVIK_CORE_SEALED_DEALLOC_H
#define ZORVIK_CORE_SEALED_DEALLOC_H

#include "core/python.h"

void wrapClrObject_tp_dealloc(PyObject *self);
void wrapClrStruct_tp_dealloc(PyObject *self);

#endif
