#include <type_traits>

#include "core/handle_keeping.h"
#include "core/variant_arg.h"
#include "protocols/collection_callbacks.h"
#include "protocols/managed_int32.h"

static_assert(std::is_same_v<decltype(&fn_clbk_oseq_get_item), py_seq_get_item_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_oseq_contains), py_with_item_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_oseq_index_of), py_with_item_fn>);

namespace {

constexpr Py_ssize_t kAbsent = -1;
constexpr Py_ssize_t kScanFailed = -2;

// The index of the first item of seq equal to `item` (the item as the left
// operand, identity counting as equality), kAbsent, or kScanFailed with an
// exception.  With `live_length` the length is asked before every step, so
// items added while the scan runs are seen.
Py_ssize_t find_equal(PyObject *seq, PyObject *item, bool live_length) {
    Py_ssize_t length = PySequence_Size(seq);
    for (Py_ssize_t i = 0;; ++i) {
        if (length < 0) {
            return kScanFailed;
        }
        if (i >= length) {
            return kAbsent;
        }
        PyObject *candidate = PySequence_GetItem(seq, i);
        if (candidate == nullptr) {
            if (!PyErr_Occurred()) {
                PyErr_SetString(PyExc_IndexError, "item is null");
            }
            return kScanFailed;
        }
        int equal = PyObject_RichCompareBool(candidate, item, Py_EQ);
        Py_DECREF(candidate);
        if (equal != 0) {
            return equal > 0 ? i : kScanFailed;
        }
        if (live_length) {
            length = PySequence_Size(seq);
        }
    }
}

} // namespace

ZORVIK_CALLBACK int32_t fn_clbk_oseq_get_item(PyObject *seq, int32_t index, VariantArg *out) {
    PyObject *got = PySequence_GetItem(seq, index);
    if (got == nullptr) {
        return fn_callback_failure();
    }
    if (!fn_conv_py_variant_to_clr_variant(got, out)) {
        Py_DECREF(got);
        return kCallbackFailed;
    }
    // A sequence may make its items as they are asked for: the item the
    // VariantArg borrows must outlive the call.
    fn_keep_recent(got);
    return kCallbackDone;
}

// The scans wait from start to end: the sequence's length and items, the
// comparisons and the drops are Python code, and they hand back an index.
ZORVIK_CALLBACK int32_t fn_clbk_oseq_contains(PyObject *seq, PyObject *item) {
    Py_ssize_t found = find_equal(seq, item, true);
    Py_DECREF(item);
    return found >= 0 ? 1 : found == kAbsent ? 0 : -1;
}

ZORVIK_CALLBACK int32_t fn_clbk_oseq_index_of(PyObject *seq, PyObject *item) {
    Py_ssize_t found = find_equal(seq, item, false);
    Py_DECREF(item);
    if (found >= 0 && !fn_fits_managed_int32(found, ManagedInt32::index)) {
        return -2;
    }
    return static_cast<int32_t>(found);
}
