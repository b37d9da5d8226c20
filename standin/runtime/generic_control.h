// Control API of the stand-in's generic collections (exported from
// libcoreclr, wrapped in tests/support/standin.py): make a sequence of a
// generic code, fill it with typed items, make enumerators over it and
// steer how its entries answer.  Functions taking a collection answer -1
// (or null) for a handle that is not a live generic collection.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_CONTROL_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_CONTROL_H

#include <stdint.h>

#include "standin/common/export.h"

typedef struct _object PyObject;

// A new, empty sequence (an IEnumerable<T>) of a generic code; null for a
// code the stand-in does not serve.
ZSTANDIN_EXPORT void *zstandin_generic_new(const char *code);
// A new enumerator over a generic collection.
ZSTANDIN_EXPORT void *zstandin_generic_new_enumerator(const void *collection);
// Appending one item, which bumps the version: a signed or unsigned integer,
// a float, a text of UTF-16 units (count -1: a null string), bytes (count
// -1: a null array), the object behind a live handle (null: a null item; a
// value is copied) or a Python object kept with a reference.  1, or 0 when
// the item could not be kept.
ZSTANDIN_EXPORT int32_t zstandin_generic_add_int(const void *collection, int64_t value);
ZSTANDIN_EXPORT int32_t zstandin_generic_add_uint(const void *collection, uint64_t value);
ZSTANDIN_EXPORT int32_t zstandin_generic_add_float(const void *collection, double value);
ZSTANDIN_EXPORT int32_t zstandin_generic_add_text(const void *collection, const uint16_t *units, int32_t count);
ZSTANDIN_EXPORT int32_t zstandin_generic_add_bytes(const void *collection, const uint8_t *data, int32_t count);
ZSTANDIN_EXPORT int32_t zstandin_generic_add_handle(const void *collection, const void *item);
ZSTANDIN_EXPORT int32_t zstandin_generic_add_object(const void *collection, PyObject *item);
// How GetEnumerator answers: 0 a new enumerator, 1 the Python iterator given
// (kind 2), 2 a null enumerator.
ZSTANDIN_EXPORT int32_t zstandin_generic_enumerate(const void *collection, int32_t mode, PyObject *iterator);
// MoveNext raises instead of giving item `index` (-1: never).
ZSTANDIN_EXPORT int32_t zstandin_generic_fail_at(const void *collection, int64_t index);
// The next call of `method` (GetEnumerator, or MoveNext of an enumerator
// over the collection) answers `status`, delivering its output first when
// `deliver` is set and raising System.InvalidOperationException
// "misreported status" when `raise` is set.
ZSTANDIN_EXPORT int32_t zstandin_generic_misreport(const void *collection, const char *method, int32_t status,
                                                   int32_t raise, int32_t deliver);

#endif
