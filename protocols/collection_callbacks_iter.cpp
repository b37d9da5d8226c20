#include <type_traits>

#include "core/variant_arg.h"
#include "protocols/collection_callbacks.h"

static_assert(std::is_same_v<decltype(&fn_clbk_iter_next), py_iter_next_fn>);

int32_t fn_callback_failure() {
    return PyErr_ExceptionMatches(PyExc_IndexError) ? kCallbackIndexError : kCallbackFailed;
}

ZORVIK_CALLBACK int32_t fn_clbk_iter_next(PyObject *iterator, PyObject **item, VariantArg *out) {
    // The interpreter's step calls the type's slot unchecked: an object handed
    // over as an iterator by mistake must fail, not crash.
    if (!PyIter_Check(iterator)) {
        PyErr_Format(PyExc_TypeError, "'%.200s' object is not an iterator", Py_TYPE(iterator)->tp_name);
        return kIterFailed;
    }
    PyObject *next = PyIter_Next(iterator);
    if (next == nullptr) {
        return PyErr_Occurred() ? kIterFailed : kIterExhausted;
    }
    if (!fn_conv_py_variant_to_clr_variant(next, out)) {
        Py_DECREF(next);
        return kIterFailed;
    }
    *item = next;
    return kIterItem;
}
