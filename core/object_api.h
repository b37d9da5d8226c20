// The object primitives through which the managed side makes and drops
// Python references.
#ifndef ZORVIK_CORE_OBJECT_API_H
#define ZORVIK_CORE_OBJECT_API_H

#include "core/python.h"

extern void *const m_py_obj_api_callbacks[ZORVIK_OBJ_API_COUNT];

#endif
