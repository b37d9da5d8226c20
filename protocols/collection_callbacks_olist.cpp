#include <type_traits>

#include "core/arg_helpers.h"
#include "core/handle_keeping.h"
#include "core/identifiers.h"
#include "core/variant_arg.h"
#include "protocols/collection_callbacks.h"
#include "protocols/managed_int32.h"

static_assert(std::is_same_v<decltype(&fn_clbk_olist_get_item), py_list_get_item_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_olist_set_item), py_store_at_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_olist_add), py_with_item_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_olist_insert), py_store_at_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_olist_remove), py_with_item_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_olist_contains), py_with_item_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_olist_index_of), py_with_item_fn>);

namespace {

// The list's methods, the items' comparisons and the drops of a replaced
// item or an answer are Python code; what the list callbacks but the item
// read hand back is a status or an index.

// list.<name>(item), the item taken over from the managed side released.
PyObject *call_with_item(PyObject *list, PyObject *name, PyObject *item) {
    PyObject *result = PyObject_CallMethodObjArgs(list, name, item, nullptr);
    Py_DECREF(item);
    return result;
}

// After a failed "index": true when it only said the item is absent (the
// ValueError is cleared), false with any other exception left pending.
bool cleared_absent() {
    if (!PyErr_ExceptionMatches(PyExc_ValueError)) {
        return false;
    }
    PyErr_Clear();
    return true;
}

} // namespace

int32_t fn_list_remove_found(PyObject *list, PyObject *item) {
    PyObject *result = call_with_item(list, PyWrpIdList_Remove, item);
    if (result == nullptr) {
        return cleared_absent() ? 0 : -1;
    }
    Py_DECREF(result);
    return 1;
}

int32_t fn_list_item_into(PyObject *list, int32_t index, void *out, ItemConverter convert) {
    PyObject *item = PyList_GetItem(list, index);
    if (item == nullptr) {
        return fn_callback_failure();
    }
    // The conversion runs Python code that may take the item out of the
    // list.  What `out` borrows comes from the list while the list holds the
    // item where it was, else from a reference kept with the recent ones.
    // What the conversion finds, the running call takes.
    Py_INCREF(item);
    if (!convert(item, out)) {
        Py_DECREF(item);
        return fn_conversion_failure();
    }
    if (PyList_Check(list) && index < PyList_GET_SIZE(list) && PyList_GET_ITEM(list, index) == item) {
        Py_DECREF(item);
    } else {
        fn_keep_recent(item);
    }
    return kCallbackDone;
}

ZORVIK_CALLBACK int32_t fn_clbk_olist_get_item(PyObject *list, int32_t index, VariantArg *out) {
    return fn_list_item_into(list, index, out, &fn_conv_py_variant_to_clr_variant);
}

ZORVIK_CALLBACK int32_t fn_clbk_olist_set_item(PyObject *list, int32_t index, PyObject *item) {
    // The store takes the reference over, also when it fails.
    return PyList_SetItem(list, index, item) == 0 ? kCallbackDone : fn_callback_failure();
}

ZORVIK_CALLBACK int32_t fn_clbk_olist_add(PyObject *list, PyObject *item) {
    // The new length must reach the managed side, so a list already at the
    // INT32 limit is refused before it grows.
    if (PyList_Check(list) && !fn_fits_managed_int32(PyList_GET_SIZE(list) + 1, ManagedInt32::length)) {
        Py_DECREF(item);
        return kCallbackFailed;
    }
    int appended = PyList_Append(list, item);
    Py_DECREF(item);
    return appended == 0 ? static_cast<int32_t>(PyList_GET_SIZE(list)) : kCallbackFailed;
}

ZORVIK_CALLBACK int32_t fn_clbk_olist_insert(PyObject *list, int32_t index, PyObject *item) {
    int inserted = PyList_Insert(list, index, item);
    Py_DECREF(item);
    return inserted == 0 ? kCallbackDone : fn_callback_failure();
}

ZORVIK_CALLBACK int32_t fn_clbk_olist_remove(PyObject *list, PyObject *item) {
    PyObject *result = call_with_item(list, PyWrpIdList_Remove, item);
    if (result == nullptr) {
        return kCallbackFailed;
    }
    Py_DECREF(result);
    return kCallbackDone;
}

ZORVIK_CALLBACK int32_t fn_clbk_olist_contains(PyObject *list, PyObject *item) {
    PyObject *found = call_with_item(list, PyWrpIdList_Index, item);
    if (found == nullptr) {
        return cleared_absent() ? 0 : -1;
    }
    Py_DECREF(found);
    return 1;
}

ZORVIK_CALLBACK int32_t fn_clbk_olist_index_of(PyObject *list, PyObject *item) {
    PyObject *found = call_with_item(list, PyWrpIdList_Index, item);
    if (found == nullptr) {
        return cleared_absent() ? -1 : -2;
    }
    Py_ssize_t index;
    int converted = fn_conv_py_obj_to_ssize_t(found, &index);
    Py_DECREF(found);
    if (!converted || !fn_fits_managed_int32(index, ManagedInt32::index)) {
        return -2;
    }
    return static_cast<int32_t>(index);
}
