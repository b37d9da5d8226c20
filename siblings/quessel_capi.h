/* The C interface of zorvik.quessel, published as the capsule
 * ZORVIK_QUESSEL_CAPSULE_NAME: a static array of ZORVIK_QUESSEL_CAPI_COUNT
 * function pointers, each stored as PyShCapiEntry.  Take an entry by its
 * index and convert it to the typedef of that entry:
 *
 *     PyShCapiEntry const *api = (PyShCapiEntry const *)PyCapsule_Import(
 *         ZORVIK_QUESSEL_CAPSULE_NAME, 0);
 *     PyShCastOpResult_New_fn make =
 *         (PyShCastOpResult_New_fn)api[ZORVIK_QUESSEL_CAST_OP_RESULT_NEW];
 *
 * Every entry is called with the interpreter lock held. */
#ifndef ZORVIK_SIBLINGS_QUESSEL_CAPI_H
#define ZORVIK_SIBLINGS_QUESSEL_CAPI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _object PyObject;

#define ZORVIK_QUESSEL_CAPSULE_NAME "zorvik.quessel._C_APIF"

/* The stored form of every entry: a function pointer of no particular type. */
typedef void (*PyShCapiEntry)(void);

/* Entry 0: a new cast result with attributes `status` (the int) and `value`
 * (the object, or None when `value` is null).  The result takes a reference
 * of its own to `value`.  New reference, or null with an exception. */
typedef PyObject *(*PyShCastOpResult_New_fn)(int32_t status, PyObject *value);

/* Entry 1: nonzero when `obj` (not null) is a cast result.  Never fails. */
typedef int (*PyShCastOpResult_IsType_fn)(PyObject *obj);

/* Entry 2: a new safe target handle that owns `handle` (which may be null)
 * and releases it through the exchange service's FreeInstance when it is
 * deallocated.  New reference, or null with an exception; on failure the
 * handle is still the caller's to release.  The handle is the first
 * pointer-sized field after the object header. */
typedef PyObject *(*PyShSafeTargetHandle_New_fn)(void *handle);

/* Entry 3: nonzero when `obj` (not null) is a safe target handle.  Never
 * fails. */
typedef int (*PyShSafeTargetHandle_IsType_fn)(PyObject *obj);

enum {
    ZORVIK_QUESSEL_CAST_OP_RESULT_NEW = 0,
    ZORVIK_QUESSEL_CAST_OP_RESULT_IS_TYPE = 1,
    ZORVIK_QUESSEL_SAFE_TARGET_HANDLE_NEW = 2,
    ZORVIK_QUESSEL_SAFE_TARGET_HANDLE_IS_TYPE = 3,
    ZORVIK_QUESSEL_CAPI_COUNT = 4
};

#ifdef __cplusplus
}
#endif

#endif
