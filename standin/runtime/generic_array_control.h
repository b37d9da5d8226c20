// Control API of the generic arrays (exported from libcoreclr, wrapped in
// tests/support/standin.py).  The protocol objects' controls (size, items,
// length bias, bulk work, misreports, calls) steer them too.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_CONTROL_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_CONTROL_H

#include <stdint.h>

#include "standin/common/export.h"

// A new array of the generic code's class, of `length` zero or null
// elements; null for a code without an array class.
ZSTANDIN_EXPORT void *zstandin_generic_array_new(const char *code, int64_t length);
// MpSetItems writes `count` elements, then declines (-1: never); -1 for a
// handle that is not a live generic array.
ZSTANDIN_EXPORT int32_t zstandin_generic_array_decline_after(const void *array, int32_t count);

#endif
