#include "wrappers/sequence_item.h"

#include <cstdint>
#include <cstring>

#include "core/base_slots.h"
#include "core/call_scope.h"
#include "wrappers/bound_entry.h"
#include "wrappers/value_type.h"

namespace zorvik {

namespace {

// Statuses of btp_SqGetItem; any other one comes with a Python error.
constexpr int32_t kItemDelivered = 0;
constexpr int32_t kIndexOutOfRange = 2;

} // namespace

PyObject *fn_sequence_item(const ItemSlotDescription &item, PyObject *self, Py_ssize_t index) {
    if (index < INT32_MIN || index > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the index (%zi) is out of the INT32 range", index);
        return nullptr;
    }
    CallScope scope; // takes the instance's handle
    void *handle;
    if (!fn_sealtp_bound_handle(self, &handle)) {
        return nullptr;
    }
    void *entry = fn_bound_entry(item.type.table, item.entry);
    if (entry == nullptr) {
        return nullptr;
    }
    ArgSlot slots[3]; // the handle, the index, the record the entry fills
    std::memset(slots, 0, sizeof slots);
    slots[0].value.h = handle;
    slots[1].value.i32 = static_cast<int32_t>(index);
    ArgValue status;
    std::memset(&status, 0, sizeof status);
    item.thunk(entry, slots, &status);
    if (status.i32 == kItemDelivered && !PyErr_Occurred()) {
        return fn_convert_result(item.item, status, slots, 3);
    }
    fn_release_result(item.item, status, slots, 3);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    if (status.i32 == kIndexOutOfRange) {
        PyErr_SetString(PyExc_IndexError, "list index out of range");
    } else {
        PyErr_Format(PyExc_SystemError, "btp_SqGetItem answered status %d without an error", static_cast<int>(status.i32));
    }
    return nullptr;
}

} // namespace zorvik
