// What the type builtins of every protocol share: finding the managed object
// behind an argument, and turning the handle a managed cast entry gave back
// into a cast result or a wrapper of the protocol type.
#ifndef ZORVIK_PROTOCOLS_BUILTIN_SUPPORT_H
#define ZORVIK_PROTOCOLS_BUILTIN_SUPPORT_H

#include "core/handle_keeping.h"
#include "core/python.h"

enum class ArgumentLookup { Nothing, Found, Failed };

// The general lookup (a VariantArg of kind 0 or 1) and the reference-object
// lookup (a bare handle, never a boxed value).  Nothing: the object wraps no
// managed object (None included).  Failed: it is a wrapper that wraps
// nothing, refused with ValueError before any managed call sees it.  Found:
// `keeper` holds what keeps the handle valid while it is used.
ArgumentLookup fn_lookup_argument_variant(PyObject *obj, VariantArg *arg, HandleKeeper &keeper);
ArgumentLookup fn_lookup_argument_handle(PyObject *obj, void **handle, HandleKeeper &keeper);

// After a managed cast entry gave `status` and `cast` (owned): the cast result
// (status, wrapper of `type` or None), (0, no object) for status 0, null
// with the pending error.  The handle ends in the wrapper or is released.
PyObject *fn_protocol_cast_result(int32_t status, void *cast, PyTypeObject *type);
// A handle from an entry that gives a wrapper itself: null with the pending
// error (the handle released), None for a null handle.
PyObject *fn_protocol_wrap_result(void *handle, PyTypeObject *type);

// `_type_of` after the guard: the type handle `type_of` wrote, as a
// zorvik.lumiret Type (None for null); released with an error pending.
PyObject *fn_protocol_type_of(int32_t (*type_of)(void **type));
// `_cast_to` after the guard: `cast_to` asked about the managed object
// behind `obj` (None: a null reference); (0, no object) for an object that
// wraps nothing managed.
PyObject *fn_protocol_cast_to(PyObject *obj, int32_t (*cast_to)(VariantArg *value, void **cast), PyTypeObject *type);

// `_reinterpret_obj` of the interface protocols: TypeError "cannot convert
// from  '%.100s' to '%.100s'".
PyObject *fn_protocol_refuse_reinterpret(PyObject *obj, PyTypeObject *type);
// The handle of a zorvik.lumiret Object argument (None: null); false with
// TypeError "_reinterpret_obj() expects a .Net Object argument, got a %.100s
// object", or ValueError for an Object that wraps nothing.
bool fn_reinterpret_source_handle(PyObject *obj, void **handle);

#endif
