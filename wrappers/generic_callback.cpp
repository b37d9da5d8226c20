#include "wrappers/generic_callback.h"

#include "protocols/collection_callbacks.h"

namespace zorvik {

int32_t fn_generic_seq_get_item(PyObject *seq, int32_t index, PyObject **keep, void *out, ItemConverter convert) {
    PyObject *item = PySequence_GetItem(seq, index);
    if (item == nullptr) {
        return fn_callback_failure();
    }
    if (!convert(item, out)) {
        Py_DECREF(item);
        return fn_conversion_failure();
    }
    // The managed side holds the item, and with it what `out` borrows, until
    // it lets go of this reference.
    *keep = item;
    return kCallbackDone;
}

int32_t fn_generic_callback_not_built(const char *name, int32_t failure) {
    PyErr_Format(PyExc_NotImplementedError, "the callback '%s' is not available in this build", name);
    return failure;
}

} // namespace zorvik
