#include "wrappers/sequence_item.h"

#include <cstdint>
#include <cstring>

#include "core/base_slots.h"
#include "core/handles.h"
#include "wrappers/call_scope.h"
#include "wrappers/dispatch.h"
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
    void *handle;
    if (!fn_sealtp_bound_handle(self, &handle)) {
        return nullptr;
    }
    void *entry = fn_bound_entry(item.type.table, item.entry);
    if (entry == nullptr) {
        return nullptr;
    }
    VariantArg record;
    std::memset(&record, 0, sizeof record);
    int32_t status;
    {
        CallScope scope;
        status = reinterpret_cast<int32_t (*)(void *, int32_t, VariantArg *)>(entry)(
            handle, static_cast<int32_t>(index), &record);
    }
    if (status == kItemDelivered && !PyErr_Occurred()) {
        return item.convert(record);
    }
    PyShWrp_FreeTwinOriginObj(&record);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    if (status == kIndexOutOfRange) {
        PyErr_SetString(PyExc_IndexError, "list index out of range");
    } else {
        PyErr_Format(PyExc_SystemError, "btp_SqGetItem answered status %d without an error", static_cast<int>(status));
    }
    return nullptr;
}

} // namespace zorvik
