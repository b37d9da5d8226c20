/*
 * Lends a private memory block to Python through the buffer protocol for the length of one call.
 * Creation fills the block and starts the loan, buffer requests count exports while it lasts, and
 * ending the loan copies written bytes back. Two conditions keep the block alive, the loan and the
 * export count; whichever ends last frees it, so both the release slot and the end of the loan
 * test the other.
 */
#include "protocols/buffer_view.h"

#include <cstring>

namespace {

PyShlBufferView *as_view(PyObject *self) { return reinterpret_cast<PyShlBufferView *>(self); }

// Harmless when repeated: the pointer is nulled, and freeing null does nothing, so dealloc can
// call it after an earlier drop.
void drop_block(PyShlBufferView *view) {
    PyMem_Free(view->data);
    view->data = nullptr;
    view->length = 0;
}

void release_buffer(PyObject *self, Py_buffer *) {
    PyShlBufferView *view = as_view(self);
    // During the loan the block outlives its last buffer, because Python may ask for another and
    // the end of the loan still has to copy from it.
    if (--view->exports == 0 && !view->on_loan) {
        drop_block(view);
    }
}

// Each buffer handed out holds a reference to the view, so this cannot run while one is still in
// use.
void dealloc(PyObject *self) {
    drop_block(as_view(self));
    Py_TYPE(self)->tp_free(self);
}

PyBufferProcs g_buffer_procs = {wrpPye_blpt_shl_buffer_getbuffer, release_buffer};

} // namespace

int wrpPye_blpt_shl_buffer_getbuffer(PyObject *self, Py_buffer *buffer, int flags) {
    PyShlBufferView *view = as_view(self);
    if (!view->on_loan) {
        // The buffer protocol wants obj null whenever a request is refused.
        buffer->obj = nullptr;
        PyErr_SetString(PyExc_BufferError, "the buffer view is no longer valid: the call it was lent to has returned");
        return -1;
    }
    // Also fails, with BufferError, when a writable buffer is asked of a read-only view.
    if (PyBuffer_FillInfo(buffer, self, view->data, static_cast<Py_ssize_t>(view->length), view->read_only, flags) <
        0) {
        return -1;
    }
    // Counted only after success, since a failed request is never released and would keep the
    // block for good.
    ++view->exports;
    return 0;
}

PyObject *fn_create_shlbuffer_view(const void *data, int64_t length, int32_t read_only) {
    // Null data is accepted for a writable view, whose block is not filled from it, and for an
    // empty one. The upper bound matters where Py_ssize_t is narrower than 64 bits.
    if (length < 0 || static_cast<uint64_t>(length) > static_cast<uint64_t>(PY_SSIZE_T_MAX) ||
        (data == nullptr && read_only && length > 0)) {
        PyErr_BadInternalCall();
        return nullptr;
    }
    PyTypeObject *type = &wrpPye_tyds_ShlBufferView;
    if (!PyType_HasFeature(type, Py_TPFLAGS_READY)) { // a callback may come before registration
        PyErr_Format(PyExc_SystemError, "type '%s' is not ready", type->tp_name);
        return nullptr;
    }
    PyObject *self = type->tp_alloc(type, 0);
    if (self == nullptr) {
        return nullptr;
    }
    PyShlBufferView *view = as_view(self);
    // Never a null pointer, so that empty views need no special case anywhere.
    const size_t size = length > 0 ? static_cast<size_t>(length) : 1;
    // Zeroing keeps stale memory from showing through a writable view; a read-only block is
    // overwritten by the copy below instead.
    view->data = read_only ? PyMem_Malloc(size) : PyMem_Calloc(size, 1);
    if (view->data == nullptr) {
        Py_DECREF(self);
        return PyErr_NoMemory();
    }
    if (read_only && length > 0) {
        std::memcpy(view->data, data, static_cast<size_t>(length));
    }
    view->length = length;
    view->read_only = read_only != 0;
    view->on_loan = 1;
    return self;
}

// The copy must come first, as the block may be dropped below. With a length of 8, a keep of 12
// copies 8 bytes and a keep of 5 copies 5; zero, a negative keep or null data copies none.
void fn_end_shlbuffer_view_loan(PyObject *self, void *data, int64_t keep) {
    PyShlBufferView *view = as_view(self);
    if (!view->read_only && data != nullptr && keep > 0) {
        std::memcpy(data, view->data, static_cast<size_t>(keep < view->length ? keep : view->length));
    }
    view->on_loan = 0;
    // If a memoryview is still held, the block stays and release_buffer drops it with the last
    // export.
    if (view->exports == 0) {
        drop_block(view);
    }
}

PyTypeObject wrpPye_tyds_ShlBufferView = {
    PyVarObject_HEAD_INIT(nullptr, 0) "zorvik.imaging._tiblor._interop._ShlBufferView", // tp_name
    sizeof(PyShlBufferView),                                                             // tp_basicsize
    0,                                                                                   // tp_itemsize
    dealloc,                                                                             // tp_dealloc
    0,                                                                                   // tp_vectorcall_offset
    nullptr,                                                                             // tp_getattr
    nullptr,                                                                             // tp_setattr
    nullptr,                                                                             // tp_as_async
    nullptr,                                                                             // tp_repr
    nullptr,                                                                             // tp_as_number
    nullptr,                                                                             // tp_as_sequence
    nullptr,                                                                             // tp_as_mapping
    nullptr,                                                                             // tp_hash
    nullptr,                                                                             // tp_call
    nullptr,                                                                             // tp_str
    nullptr,                                                                             // tp_getattro
    nullptr,                                                                             // tp_setattro
    &g_buffer_procs,                                                                     // tp_as_buffer
    Py_TPFLAGS_DEFAULT,                                                                  // tp_flags
};
