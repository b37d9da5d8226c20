// `_ShlBufferView`: a block of bytes lent to Python code for the duration of
// one call, through the buffer protocol, as a flat array of unsigned bytes.
//
// Python code can keep the view, or a memoryview of it, after the call has
// returned, when the lender's memory may already be reused or freed.  So the
// view never exposes the lender's memory itself: it lends a block of its own.
// A read-only view starts as a copy of the lender's bytes; a writable view
// starts zero-filled and copies back what the lender keeps when the loan
// ends.  From then on the view refuses every new buffer request
// (BufferError), and its block lives exactly as long as a buffer taken during
// the call is held: a kept memoryview stays readable, detached from the
// lender, and what is written through it no longer reaches the lender.
#ifndef ZORVIK_PROTOCOLS_BUFFER_VIEW_H
#define ZORVIK_PROTOCOLS_BUFFER_VIEW_H

#include "core/python.h"

struct PyShlBufferView {
    PyObject_HEAD
    void *data;        // the view's own block; null once dropped
    int64_t length;    // in bytes
    int32_t read_only; // nonzero: Python may only read the bytes
    int32_t on_loan;   // nonzero while the lending call runs
    Py_ssize_t exports; // buffers handed out and not released yet
};

extern PyTypeObject wrpPye_tyds_ShlBufferView;

// A new view of `length` bytes (0 or more): a copy of the bytes at `data` when
// read-only, else zero-filled.  Null with MemoryError when the block cannot
// be had.
extern "C" ZORVIK_EXPORT PyObject *fn_create_shlbuffer_view(const void *data, int64_t length, int32_t read_only);

// The call the view was lent to has returned.  A writable view copies its
// first `keep` bytes (at most its length) back to `data`; the view then
// refuses new buffers and drops its block once no buffer of it is held.
void fn_end_shlbuffer_view_loan(PyObject *view, void *data, int64_t keep);

// The buffer slot: the block as unsigned bytes ("B"), one dimension.
int wrpPye_blpt_shl_buffer_getbuffer(PyObject *self, Py_buffer *view, int flags);

#endif
