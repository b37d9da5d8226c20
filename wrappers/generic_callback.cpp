#include "wrappers/generic_callback.h"

#include "core/python.h"

namespace zorvik {

int32_t fn_generic_callback_not_built(const char *name, int32_t failure) {
    PyErr_Format(PyExc_NotImplementedError, "the callback '%s' is not available in this build", name);
    return failure;
}

} // namespace zorvik
