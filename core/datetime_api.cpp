#include "core/datetime_api.h"

#include "core/errors.h"
#include "core/identifiers.h"
#include "core/imports.h"

PyDateTime_CAPI *PyDateTimeAPI = nullptr;

namespace {

// The interface the module object carries, its capsule checked by name;
// null with an exception, which becomes the module's failed import as an
// import's own does.
PyDateTime_CAPI *capsule_of(PyObject *module) {
    PyObject *capsule = PyObject_GetAttr(module, PyWrpIdDateTime_Capi);
    void *api = capsule != nullptr ? PyCapsule_GetPointer(capsule, PyDateTime_CAPSULE_NAME) : nullptr;
    Py_XDECREF(capsule);
    if (api == nullptr && fn_import_failure_is_own()) {
        PyShlErr_UnableToImportModule(PyWrpIdModuleName_DateTime);
    }
    return static_cast<PyDateTime_CAPI *>(api);
}

} // namespace

PyDateTime_CAPI *fn_import_py_datetime_api() {
    // By name, as every other import the module makes: an exception outside
    // Exception raised in the import goes through as it is, and while the
    // interpreter finalises nothing waits for an import lock.
    PyObject *module = PyShImport_ImportModule(PyWrpIdModuleName_DateTime);
    PyDateTimeAPI = module != nullptr ? capsule_of(module) : nullptr;
    Py_XDECREF(module);
    return PyDateTimeAPI;
}
