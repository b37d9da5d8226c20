// Control API of the generic lists (exported from libcoreclr, wrapped
// in tests/support/standin.py): make them and inspect and steer them.
// Functions taking a list answer -1 for a handle that is not a live
// generic list.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_CONTROL_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_CONTROL_H

#include <stdint.h>

#include "standin/common/export.h"

// A new, empty List<T> of the element of a generic code with a list (or,
// for String, the list interface and collection interface); null for
// another code.
ZSTANDIN_EXPORT void *zstandin_generic_list_new(const char *code);
// The string forms of the elements of a generic list or array, one per
// line ("null" for a null one).
ZSTANDIN_EXPORT int64_t zstandin_generic_list_items(const void *collection, char *buffer, int64_t size);
// Counted up by every change (what an enumerator compares).
ZSTANDIN_EXPORT int64_t zstandin_generic_list_version(const void *collection);
// Whether SqInplaceConcat and MpSetItems take managed sources (on at first).
ZSTANDIN_EXPORT int32_t zstandin_generic_list_bulk(const void *collection, int32_t enabled);
// The entries called on the collection, "Method arg arg" one per line.
ZSTANDIN_EXPORT int64_t zstandin_generic_list_calls(const void *collection, char *buffer, int64_t size);
ZSTANDIN_EXPORT int32_t zstandin_generic_list_calls_clear(const void *collection);

#endif
