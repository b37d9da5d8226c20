// Checks around every managed call of the protocol surfaces: the instance
// must wrap a managed object before any entry sees it, and what an entry
// reports is believed only together with the interpreter's error indicator.
#ifndef ZORVIK_PROTOCOLS_CALL_CHECKS_H
#define ZORVIK_PROTOCOLS_CALL_CHECKS_H

#include "core/python.h"

// The handle of a protocol wrapper.  An instance made by `T.__new__(T)`
// wraps nothing: false with NotImplementedError, so that no managed entry is
// ever called on a null instance.
bool fn_protocol_self_handle(PyObject *self, void **handle);
// A wrapper handed in as an argument that wraps nothing: ValueError.
void fn_protocol_refuse_unbound_argument(PyObject *obj);

// Statuses of the item entries (get, set, remove, pop, move to the next).
enum ItemStatus : int { kItemDone = 0, kItemEmpty = 1, kItemOutOfRange = 2 };
enum ItemStatusAllowed : unsigned { kAllowDone = 1u << 0, kAllowEmpty = 1u << 1, kAllowOutOfRange = 1u << 2 };
// The status, when no error is pending and `allowed` has it; otherwise -1
// with the pending error, or with SystemError naming the entry when the
// status claims a failure that left no error.
int fn_item_status(const char *entry, int32_t status, unsigned allowed);
// An item a managed entry handed over as a new reference: released and null
// when an error is pending; SystemError when it is missing without one.
PyObject *fn_managed_item(const char *entry, PyObject *item);
// A length read from the managed side: -1 with the pending error, or with
// SystemError for a negative length that left no error.
Py_ssize_t fn_managed_length(const char *entry, int32_t length);

// 32-bit limits of what crosses: false with OverflowError "the index (%zi)
// is out of the INT32 range" / "the value of 'count' (%zi) is out of the
// INT32 range".
bool fn_index_to_int32(Py_ssize_t index, int32_t *out);
bool fn_count_to_int32(Py_ssize_t count, int32_t *out);

#endif
