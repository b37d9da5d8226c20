#include "protocols/iteration.h"

#include "core/call_scope.h"
#include "core/handles.h"
#include "protocols/call_checks.h"
#include "protocols/disposable.h"
#include "protocols/builtins.h"
#include "protocols/host_forwarders.h"
#include "protocols/method_tables.h"
#include "protocols/types.h"
#include "protocols/validity.h"
#include "protocols/value_to_python.h"

namespace {

PyIterTpObject *as_iterator(PyObject *self) { return reinterpret_cast<PyIterTpObject *>(self); }

} // namespace

bool fn_iterator_enumerator(PyObject *self, void **handle) {
    if (as_iterator(self)->ended) {
        PyErr_SetNone(PyExc_StopIteration);
        return false;
    }
    return fn_protocol_self_handle(self, handle);
}

PyObject *fn_iterator_end(PyObject *self) {
    PyIterTpObject *iterator = as_iterator(self);
    iterator->ended = true;
    // Cleared before it is given up: a step running further out (Python code
    // a MoveNext called back into) may still use it, which retiring allows.
    void *handle = iterator->sealed.handle;
    iterator->sealed.handle = nullptr;
    if (handle != nullptr && !zorvik::fn_retire_handle(handle, iterator->sealed.kind, iterator->sealed.taken)) {
        iterator->sealed.handle = handle;
        return nullptr;
    }
    PyErr_SetNone(PyExc_StopIteration);
    return nullptr;
}

PyObject *fn_iterator_exit(PyObject *self, PyObject *args) {
    if (as_iterator(self)->ended) {
        Py_RETURN_NONE;
    }
    return wrpPye_bltp_idisposable_exit(self, args);
}

PyObject *wrpPye_bltp_iter_iter(PyObject *self) {
    Py_INCREF(self);
    return self;
}

PyObject *wrpPye_bltp_iter_iternext(PyObject *self) {
    zorvik::CallScope scope; // takes the enumerator, which the step's callbacks may end
    void *handle;
    if (!fn_iterator_enumerator(self, &handle)) {
        return nullptr;
    }
    PyObject *item = nullptr;
    int32_t status = ph::move_next(PyHost_ph_Iter::get_instance(), handle, &item);
    switch (fn_item_status("MoveNext", status, kAllowDone | kAllowEmpty)) {
    case kItemDone:
        return fn_managed_item("MoveNext", item);
    case kItemEmpty:
        Py_XDECREF(item);
        return fn_iterator_end(self);
    default:
        Py_XDECREF(item);
        return nullptr;
    }
}

PyObject *wrpPye_bltp_iterable_iter(PyObject *self) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    VariantArg enumerator = {kVariantRefHandle, nullptr};
    int32_t status = ph::get_enumerator(PyHost_ph_Iterable::get_instance(), handle, &enumerator);
    return fn_enumerator_to_py(status, enumerator, &wrpPye_tyds_IterWrapper);
}

PyObject *fn_enumerator_to_py(int32_t status, VariantArg &enumerator, PyTypeObject *iter_type) {
    if (PyErr_Occurred() || status < 0) {
        PyShWrp_FreeTwinOriginObj(&enumerator);
        if (!PyErr_Occurred()) {
            PyErr_Format(PyExc_SystemError, "managed GetEnumerator reported status %d without an exception", status);
        }
        return nullptr;
    }
    // A Python iterator lent back is the iterator itself; a handle becomes an
    // iterator wrapper (None for null), and a failed creation (an invalid
    // iterator type included) releases it.
    return fn_protocol_value_to_py(enumerator, iter_type);
}

namespace {

auto g_iter_methods = fn_join_methods(kProtocolGetType, ProtocolBuiltins<PyHost_ph_Iter, ProtocolGroup::Interface,
                                                                         &wrpPye_tyds_IterWrapper,
                                                                         wrpPye_uafn_iter_invalidate>::kMethods);

} // namespace

// Not a context manager, unlike the generic enumerator types.
PyTypeObject wrpPye_tyds_IterWrapper = fn_protocol_type({
    ZORVIK_INTEROP_TYPE_NAME("_IterWrapper"), wrpPye_tpsb_iter_tp_new, g_iter_methods.data(), nullptr, nullptr,
    nullptr, wrpPye_bltp_iter_iter, wrpPye_bltp_iter_iternext});
