// The callbacks through which the managed side drives Python iterators,
// lists and other sized sequences that were handed to it, and reads a str as
// UTF-16.  They run on the thread that made the managed call, holding the
// interpreter lock.
//
// References: the container (first argument) is borrowed for the call; an
// item argument is a new reference that the callback takes over whatever the
// outcome; the iterator returned, and an item or bytes object handed out
// through a pointer, are new references that the managed side drops through
// the object primitives.
// A VariantArg filled by a callback borrows its object from the list, from
// the item reference handed out with it, or from one the callback keeps
// among the recently kept (fn_keep_recent).
#ifndef ZORVIK_PROTOCOLS_COLLECTION_CALLBACKS_H
#define ZORVIK_PROTOCOLS_COLLECTION_CALLBACKS_H

#include "core/python.h"

// Answers of the item operations that have no value to give.
enum CallbackStatus : int32_t {
    kCallbackDone = 0,
    kCallbackFailed = -1,     // a Python exception is pending
    kCallbackIndexError = -2, // the IndexError is pending
};

// Answers of the iterator step.
enum IterStepStatus : int32_t { kIterItem = 0, kIterExhausted = 1, kIterFailed = 2 };

// kCallbackIndexError when the pending exception is an IndexError, else
// kCallbackFailed; an item read that failed without raising gets a
// SystemError first, so that no failure reaches the managed side unexplained.
int32_t fn_callback_failure();

// ---- shared with the typed callbacks of the generic instances --------------------
// An item's "O&" converter into the storage the managed side provides.
using ItemConverter = int (*)(PyObject *obj, void *out);
// A failed "O&" conversion: kCallbackFailed, with a SystemError when the
// converter raised nothing.
int32_t fn_conversion_failure();
// The list item read of fn_clbk_olist_get_item with any item converter.
int32_t fn_list_item_into(PyObject *list, int32_t index, void *out, ItemConverter convert);
// list.remove(item), the item taken over: 1 removed, 0 absent (the
// ValueError cleared), -1 with another exception.
int32_t fn_list_remove_found(PyObject *list, PyObject *item);
// The iterator step of fn_clbk_iter_next with any item converter.
int32_t fn_iter_step_into(PyObject *iterator, PyObject **item, void *out, ItemConverter convert);

// ---- iterator -------------------------------------------------------------------
// The next item converted into `out`, its reference handed out through
// `item`; kIterExhausted with nothing pending at the end.
ZORVIK_CALLBACK int32_t fn_clbk_iter_next(PyObject *iterator, PyObject **item, VariantArg *out);

// ---- collection helpers ------------------------------------------------------------
// Lengths: the length, or -1 with an exception (OverflowError past INT32).
ZORVIK_CALLBACK int32_t fn_clbk_ucol_list_length(PyObject *list);
ZORVIK_CALLBACK int32_t fn_clbk_ucol_sequence_length(PyObject *obj);
ZORVIK_CALLBACK int32_t fn_clbk_ucol_object_length(PyObject *obj);
// obj.pop(index), the removed item released.
ZORVIK_CALLBACK int32_t fn_clbk_ucol_remove_at(PyObject *obj, int32_t index);
// obj.clear().
ZORVIK_CALLBACK int32_t fn_clbk_ucol_clear(PyObject *obj);
// A new reference to iter(obj), or null with an exception.
ZORVIK_CALLBACK PyObject *fn_clbk_ucol_get_enumerator(PyObject *obj);
// The UTF-16 code units of a str, without byte-order mark: 1 with the object
// holding them (the str itself when its storage is the units, else a bytes
// copy) handed out through `owner`, or 0 with an exception.
ZORVIK_CALLBACK int32_t fn_clbk_ucol_get_unicode_bytes(PyObject *str, PyObject **owner, int32_t *count,
                                                       const uint16_t **units);

// ---- Python lists -------------------------------------------------------------------
// Through the interpreter's list functions (no counting from the end); an
// item that get_item's conversion took out of the list is kept as the
// sequence's are:
ZORVIK_CALLBACK int32_t fn_clbk_olist_get_item(PyObject *list, int32_t index, VariantArg *out);
ZORVIK_CALLBACK int32_t fn_clbk_olist_set_item(PyObject *list, int32_t index, PyObject *item);
// The new length, or -1.
ZORVIK_CALLBACK int32_t fn_clbk_olist_add(PyObject *list, PyObject *item);
ZORVIK_CALLBACK int32_t fn_clbk_olist_insert(PyObject *list, int32_t index, PyObject *item);
// Through the list's own methods, found by name:
ZORVIK_CALLBACK int32_t fn_clbk_olist_remove(PyObject *list, PyObject *item);
// 1 found, 0 absent, -1 failure.
ZORVIK_CALLBACK int32_t fn_clbk_olist_contains(PyObject *list, PyObject *item);
// The index, -1 absent, -2 failure.
ZORVIK_CALLBACK int32_t fn_clbk_olist_index_of(PyObject *list, PyObject *item);

// ---- other sized sequences -----------------------------------------------------------
// The item by the sequence protocol converted into `out`; the entry keeps the
// last items it handed out alive for what `out` borrows (a bounded number).
ZORVIK_CALLBACK int32_t fn_clbk_oseq_get_item(PyObject *seq, int32_t index, VariantArg *out);
// 1 found, 0 absent, -1 failure; the length is asked before every step.
ZORVIK_CALLBACK int32_t fn_clbk_oseq_contains(PyObject *seq, PyObject *item);
// The first equal item's index, -1 absent, -2 failure; the length is asked once.
ZORVIK_CALLBACK int32_t fn_clbk_oseq_index_of(PyObject *seq, PyObject *item);

#endif
