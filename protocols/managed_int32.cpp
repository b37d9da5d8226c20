#include "protocols/managed_int32.h"

namespace {

// In the order of ManagedInt32.
constexpr const char *kOutOfRange[] = {
    "the index (%zi) is out of the INT32 range",
    "the value of 'count' (%zi) is out of the INT32 range",
    "the value of 'length' (%zi) is out of the INT32 range",
};

} // namespace

bool fn_fits_managed_int32(Py_ssize_t value, ManagedInt32 what) {
    if (value >= INT32_MIN && value <= INT32_MAX) {
        return true;
    }
    PyErr_Format(PyExc_OverflowError, kOutOfRange[static_cast<int>(what)], value);
    return false;
}
