#include "core/capsule_api.h"

#include "core/errors.h"

PyShCastOpResult_New_fn PyShCastOpResult_New = nullptr;
PyShSafeTargetHandle_New_fn PyShSafeTargetHandle_New = nullptr;
PyShSafeTargetHandle_IsType_fn PyShSafeTargetHandle_IsType = nullptr;

int fn_import_capsule_api(PyObject *quessel) {
    // Read from the module the import returned: a lookup by the capsule's
    // dotted name walks the package's attributes, and an import interrupted
    // after the sibling reached sys.modules leaves the package without it.
    PyObject *capsule = PyObject_GetAttrString(quessel, "_C_APIF");
    const PyShCapiEntry *entries = nullptr;
    if (capsule != nullptr && PyCapsule_IsValid(capsule, ZORVIK_QUESSEL_CAPSULE_NAME)) {
        entries = static_cast<const PyShCapiEntry *>(PyCapsule_GetPointer(capsule, ZORVIK_QUESSEL_CAPSULE_NAME));
    }
    Py_XDECREF(capsule); // the entries are static in the sibling, which is never unloaded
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
