// Control API of the protocol objects (exported from libcoreclr, wrapped in
// tests/support/standin.py): make them, fill them, inspect them and steer
// how their entries answer.  Functions taking a collection answer -1 (or
// null) for a handle that is not a live protocol collection.
#ifndef ZORVIK_STANDIN_RUNTIME_PROTOCOL_CONTROL_H
#define ZORVIK_STANDIN_RUNTIME_PROTOCOL_CONTROL_H

#include <stdint.h>

#include "standin/common/export.h"

typedef struct _object PyObject;

// A new object of a flavour: "resource" (disposable), "enumerable",
// "collection", "list", "array" (fixed size), "arraylist", "colbase",
// "rocolbase"; null for another flavour.
ZSTANDIN_EXPORT void *zstandin_protocol_new(const char *flavour);
// A new, empty untyped dictionary of the root image model (the object
// behind a NonGenericDictionary), whose items are its keys.
ZSTANDIN_EXPORT void *zstandin_new_dictionary(void);
// A new enumerator over a collection's items.
ZSTANDIN_EXPORT void *zstandin_protocol_new_enumerator(const void *collection);
// Appends a Python item (a reference is taken), read as the module reads a
// value of that VariantArg kind (2 str, 4 bool, 5 int, 6 float; -1 compares
// by identity); 1, or 0 when it could not be kept.
ZSTANDIN_EXPORT int32_t zstandin_protocol_add_object(const void *collection, PyObject *item, int32_t kind);
// Appends the object behind a live handle (the handle stays the caller's),
// or a null item for a null handle.
ZSTANDIN_EXPORT int32_t zstandin_protocol_add_handle(const void *collection, const void *item);
ZSTANDIN_EXPORT int64_t zstandin_protocol_size(const void *collection);
// Item i: 0 null, 1 a Python object, 2 a managed object; -1 for none.
ZSTANDIN_EXPORT int32_t zstandin_protocol_item_kind(const void *collection, int64_t index);
// The Python object of item i, as a new reference (what ctypes expects of a
// py_object result); null for another item.
ZSTANDIN_EXPORT PyObject *zstandin_protocol_item_object(const void *collection, int64_t index);
// The string form of a managed item i; -1 for another item.
ZSTANDIN_EXPORT int64_t zstandin_protocol_item_text(const void *collection, int64_t index, char *buffer,
                                                    int64_t size);

// Steering.  Enumeration: 0 over the items, 1 handing back `iterator` (a
// Python object the collection keeps a reference to) as kind 2, 2 a null
// enumerator.
ZSTANDIN_EXPORT int32_t zstandin_protocol_enumerate(const void *collection, int32_t mode, PyObject *iterator);
// MoveNext raises System.InvalidOperationException instead of giving item
// `index` (-1: never).
ZSTANDIN_EXPORT int32_t zstandin_protocol_fail_enumeration_at(const void *collection, int64_t index);
// SqLength reports the size plus `bias`.
ZSTANDIN_EXPORT int32_t zstandin_protocol_bias_length(const void *collection, int32_t bias);
// Whether SqInplaceConcat and MpSetItems take managed sources (on at first).
ZSTANDIN_EXPORT int32_t zstandin_protocol_bulk(const void *collection, int32_t enabled);
// The next call of `method` on the collection (or on an enumerator over it)
// returns `status`, raising System.InvalidOperationException "misreported
// status" first when `raise` is set.
ZSTANDIN_EXPORT int32_t zstandin_protocol_misreport(const void *collection, const char *method, int32_t status,
                                                    int32_t raise);
// The entries called on the collection, "Method arg arg" one per line.
ZSTANDIN_EXPORT int64_t zstandin_protocol_calls(const void *collection, char *buffer, int64_t size);
ZSTANDIN_EXPORT int32_t zstandin_protocol_calls_clear(const void *collection);

#endif
