// Indexes, counts and lengths handed to the managed side are signed 32-bit
// integers there; a larger value must fail rather than wrap.
#ifndef ZORVIK_PROTOCOLS_MANAGED_INT32_H
#define ZORVIK_PROTOCOLS_MANAGED_INT32_H

#include "core/python.h"

enum class ManagedInt32 { index, count, length };

// True when value fits; else false with OverflowError naming what it is.
bool fn_fits_managed_int32(Py_ssize_t value, ManagedInt32 what);

#endif
