// The file-object methods of `_StreamWrapper` and the checks they share.
// Every managed call passes the instance's handle first and is followed by a
// test of the error indicator; an instance that wraps no handle (as
// `_StreamWrapper.__new__(_StreamWrapper)` makes) never reaches the managed
// side.
#ifndef ZORVIK_PROTOCOLS_STREAM_SURFACE_H
#define ZORVIK_PROTOCOLS_STREAM_SURFACE_H

#include "core/python.h"

// ---- checks ---------------------------------------------------------------

// The handle; null with NotImplementedError when the instance wraps none.
void *fn_stream_bound_handle(PyObject *self);
// True with ValueError "I/O operation on closed stream" once closed.
bool fn_stream_refuse_closed(PyObject *self);
// The closed test, then the handle: null with the exception set.
void *fn_stream_open_handle(PyObject *self);
// 1, or 0 with TypeError when the managed stream cannot (or could not say
// whether it can) seek: the line reader pushes back what it read too far.
int fn_check_stream_is_seekable(PyObject *self);
// The optional size argument of read, readline, readlines and truncate:
// -1 for none or None; false with the exception set.
bool fn_stream_optional_size(PyObject *args, const char *name, int64_t *size);
// A C-contiguous buffer of `obj` for `flags` (PyBUF_STRIDES, with
// PyBUF_WRITABLE to write into it); false with TypeError from one of the two
// texts, filled with the type name ("None" for None).
bool fn_stream_get_buffer(PyObject *obj, Py_buffer *buffer, int flags, const char *not_bytes_like,
                          const char *not_contiguous);
// One managed Read into `destination`: the count stored (0 at the end), or
// -1 with the exception set, also when the count is not 0 to `count`.
int32_t fn_stream_read_chunk(void *handle, char *destination, int64_t count);

// ---- readers ------------------------------------------------------------------

// Up to `count` bytes (everything to the end when negative), as bytes.
PyObject *fn_stream_read_bytes_impl(PyObject *self, int64_t count);
// One line with its newline, at most `limit` bytes when not negative; the
// managed position ends just after what is returned.
PyObject *fn_stream_read_line_impl(PyObject *self, int64_t limit);

// ---- methods and slots, in the order of the method table ---------------------

PyObject *wrpPye_bltp_stream_close(PyObject *self, PyObject *unused);
PyObject *wrpPye_bltp_stream_flush(PyObject *self, PyObject *unused);
PyObject *wrpPye_bltp_stream_readable(PyObject *self, PyObject *unused);
PyObject *wrpPye_bltp_stream_seekable(PyObject *self, PyObject *unused);
PyObject *wrpPye_bltp_stream_writable(PyObject *self, PyObject *unused);
PyObject *wrpPye_bltp_stream_tell(PyObject *self, PyObject *unused);
PyObject *wrpPye_bltp_stream_seek(PyObject *self, PyObject *args);
PyObject *wrpPye_bltp_stream_truncate(PyObject *self, PyObject *args);
PyObject *wrpPye_bltp_stream_write(PyObject *self, PyObject *data);
PyObject *wrpPye_bltp_stream_writelines(PyObject *self, PyObject *lines);
PyObject *wrpPye_bltp_stream_readline(PyObject *self, PyObject *args);
PyObject *wrpPye_bltp_stream_readlines(PyObject *self, PyObject *args);
PyObject *wrpPye_bltp_stream_readinto(PyObject *self, PyObject *buffer);
PyObject *wrpPye_bltp_stream_read(PyObject *self, PyObject *args);
PyObject *wrpPye_bltp_stream_readall(PyObject *self, PyObject *unused);
PyObject *wrpPye_bltp_stream_fileno(PyObject *self, PyObject *unused);
PyObject *wrpPye_bltp_stream_isatty(PyObject *self, PyObject *unused);
PyObject *wrpPye_bltp_stream_enter(PyObject *self, PyObject *unused);
PyObject *wrpPye_bltp_stream_exit(PyObject *self, PyObject *args);
PyObject *wrpPye_bltp_stream_closed(PyObject *self, void *closure);
PyObject *wrpPye_bltp_stream_iter(PyObject *self);
PyObject *wrpPye_bltp_stream_iternext(PyObject *self);

#endif
