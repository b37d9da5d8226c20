#include "core/datetime_api.h"

PyDateTime_CAPI *PyDateTimeAPI = nullptr;

PyDateTime_CAPI *fn_import_py_datetime_api() {
    PyDateTimeAPI = static_cast<PyDateTime_CAPI *>(PyCapsule_Import(PyDateTime_CAPSULE_NAME, 0));
    return PyDateTimeAPI;
}
