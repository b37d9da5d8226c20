#include "core/capsule_api.h"

#include "core/errors.h"

PyShCastOpResult_New_fn PyShCastOpResult_New = nullptr;
PyShSafeTargetHandle_New_fn PyShSafeTargetHandle_New = nullptr;
PyShSafeTargetHandle_IsType_fn PyShSafeTargetHandle_IsType = nullptr;

int fn_import_capsule_api() {
    auto *entries = static_cast<const PyShCapiEntry *>(PyCapsule_Import(ZORVIK_QUESSEL_CAPSULE_NAME, 0));
    // A null entry would only fail later, at the first cast or wrap: refuse it now.
    if (entries == nullptr || entries[ZORVIK_QUESSEL_CAST_OP_RESULT_NEW] == nullptr ||
        entries[ZORVIK_QUESSEL_SAFE_TARGET_HANDLE_NEW] == nullptr ||
        entries[ZORVIK_QUESSEL_SAFE_TARGET_HANDLE_IS_TYPE] == nullptr) {
        PyShlErr_ChainOrFormat(PyExc_ImportError, "can't import capsule '" ZORVIK_QUESSEL_CAPSULE_NAME "'");
        return -1;
    }
    PyShCastOpResult_New = reinterpret_cast<PyShCastOpResult_New_fn>(entries[ZORVIK_QUESSEL_CAST_OP_RESULT_NEW]);
    PyShSafeTargetHandle_New =
        reinterpret_cast<PyShSafeTargetHandle_New_fn>(entries[ZORVIK_QUESSEL_SAFE_TARGET_HANDLE_NEW]);
    PyShSafeTargetHandle_IsType =
        reinterpret_cast<PyShSafeTargetHandle_IsType_fn>(entries[ZORVIK_QUESSEL_SAFE_TARGET_HANDLE_IS_TYPE]);
    return 0;
}
