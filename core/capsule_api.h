// Entry points of the zorvik.quessel capsule, taken once per start-up.
// Every user calls them through these variables.
#ifndef ZORVIK_CORE_CAPSULE_API_H
#define ZORVIK_CORE_CAPSULE_API_H

#include "core/python.h"
#include "siblings/quessel_capi.h"

extern PyShCastOpResult_New_fn PyShCastOpResult_New;
extern PyShSafeTargetHandle_New_fn PyShSafeTargetHandle_New;
extern PyShSafeTargetHandle_IsType_fn PyShSafeTargetHandle_IsType;

// Imports the capsule and copies entries 0, 2 and 3; 0, or -1 with the
// ImportError "can't import capsule '...'" chained over the cause.
int fn_import_capsule_api();

#endif
