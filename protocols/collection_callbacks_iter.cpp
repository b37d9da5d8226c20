#include <type_traits>

#include "core/variant_arg.h"
#include "protocols/collection_callbacks.h"

static_assert(std::is_same_v<decltype(&fn_clbk_iter_next), py_iter_next_fn>);

namespace {

void ensure_error(const char *what) {
    if (!PyErr_Occurred()) {
        PyErr_Format(PyExc_SystemError, "%s failed without setting an exception", what);
    }
}

} // namespace

int32_t fn_callback_failure() {
    ensure_error("the item read");
    return PyErr_ExceptionMatches(PyExc_IndexError) ? kCallbackIndexError : kCallbackFailed;
}

int32_t fn_conversion_failure() {
    ensure_error("the item conversion");
    return kCallbackFailed;
}

int32_t fn_iter_step_into(PyObject *iterator, PyObject **item, void *out, ItemConverter convert) {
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
    if (!convert(next, out)) {
        Py_DECREF(next);
        fn_conversion_failure();
        return kIterFailed;
    }
    *item = next;
    return kIterItem;
}

ZORVIK_CALLBACK int32_t fn_clbk_iter_next(PyObject *iterator, PyObject **item, VariantArg *out) {
    return fn_iter_step_into(iterator, item, out, &fn_conv_py_variant_to_clr_variant);
}
