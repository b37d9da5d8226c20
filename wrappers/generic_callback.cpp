/*
 * Lets the managed side read and change Python containers through callbacks that answer with
 * status integers. A read fetches an item, converts it into the caller's storage and hands over
 * the reference that keeps it alive. A change or a search first turns the arriving element into a
 * new Python object and then passes it to the matching list or sequence callback. Failure codes
 * differ between slots where -1 already has a meaning.
 */
#include "wrappers/generic_callback.h"

#include "protocols/collection_callbacks.h"

namespace zorvik {

int32_t fn_generic_seq_get_item(PyObject *seq, int32_t index, PyObject **keep, void *out, ItemConverter convert) {
    PyObject *item = PySequence_GetItem(seq, index);
    if (item == nullptr) {
        return fn_callback_failure();
    }
    // On a failed conversion the new reference is dropped here and `keep` stays unwritten, so the
    // managed side has nothing to release.
    if (!convert(item, out)) {
        Py_DECREF(item);
        return fn_conversion_failure();
    }
    // The managed side holds the item, and with it what `out` borrows, until
    // it lets go of this reference.
    *keep = item;
    return kCallbackDone;
}

namespace {

// The element the managed side hands over, as a new Python object, or null
// with the error.  Only an element crossing as a VariantArg is taken.
PyObject *element_object(const GenericElement &element, const VariantArg &value) {
    // Both conditions guard the call below: `to_python` is cast to a function taking a VariantArg,
    // which fits only an element delivered in that form, and it may be null.
    if (element.delivered != ElementNative::Variant || element.to_python == nullptr) {
        PyErr_Format(PyExc_SystemError, "the elements of %s are not taken from the managed side", element.code);
        return nullptr;
    }
    return fn_kept_function<PyObject *(*)(const VariantArg &)>(element.to_python)(value);
}

} // namespace

int32_t fn_generic_list_set_item(const GenericElement &element, PyObject *list, int32_t index, VariantArg value) {
    PyObject *item = element_object(element, value);
    if (item == nullptr) {
        return kCallbackFailed;
    }
    return fn_clbk_olist_set_item(list, index, item); // takes the item over
}

int32_t fn_generic_list_add(const GenericElement &element, PyObject *list, VariantArg value) {
    PyObject *item = element_object(element, value);
    if (item == nullptr) {
        return kCallbackFailed;
    }
    // The callback takes `item` over, so a Py_DECREF here would drop the reference twice. Only a
    // negative result counts as failure.
    return fn_clbk_olist_add(list, item) < 0 ? kCallbackFailed : kCallbackDone;
}

int32_t fn_generic_list_insert(const GenericElement &element, PyObject *list, int32_t index, VariantArg value) {
    PyObject *item = element_object(element, value);
    if (item == nullptr) {
        return kCallbackFailed;
    }
    return fn_clbk_olist_insert(list, index, item);
}

int32_t fn_generic_list_remove(const GenericElement &element, PyObject *list, VariantArg value) {
    PyObject *item = element_object(element, value);
    if (item == nullptr) {
        return -1;
    }
    return fn_list_remove_found(list, item);
}

int32_t fn_generic_list_contains(const GenericElement &element, PyObject *list, VariantArg value) {
    PyObject *item = element_object(element, value);
    return item == nullptr ? -1 : fn_clbk_olist_contains(list, item);
}

int32_t fn_generic_list_index_of(const GenericElement &element, PyObject *list, VariantArg value) {
    PyObject *item = element_object(element, value);
    // An absent element is answered with -1, so a failed conversion needs -2; `contains` can use
    // -1 because its answers are 0 and 1.
    return item == nullptr ? -2 : fn_clbk_olist_index_of(list, item);
}

int32_t fn_generic_seq_contains(const GenericElement &element, PyObject *seq, VariantArg value) {
    PyObject *item = element_object(element, value);
    return item == nullptr ? -1 : fn_clbk_oseq_contains(seq, item);
}

int32_t fn_generic_seq_index_of(const GenericElement &element, PyObject *seq, VariantArg value) {
    PyObject *item = element_object(element, value);
    return item == nullptr ? -2 : fn_clbk_oseq_index_of(seq, item);
}

} // namespace zorvik
