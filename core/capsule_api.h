// Entry points of the zorvik.quessel capsule, taken once per start-up.
// Every user calls them through these variables.
#ifndef ZORVIK_CORE_CAPSULE_API_H
#define ZORVIK_CORE_CAPSULE_API_H

#include "core/python.h"
#include "siblings/quessel_capi.h"

extern PyShCastOpResult_New_fn PyShCastOpResult_New;
extern PyShSafeTargetHandle_New_fn PyShSafeTargetHandle_New;
extern PyShSafeTargetHandle_IsType_fn PyShSafeTargetHandle_IsType;

// Takes the capsule `_C_APIF` of the zorvik.quessel module object and copies
// entries 0, 2 and 3; 0, or -1 with the ImportError "can't import capsule
// '...'" chained over the cause (none for an object that is no capsule of
// that name).
int fn_import_capsule_api(PyObject *quessel);

#endif
