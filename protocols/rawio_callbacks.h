// The raw I/O callbacks: how the managed side drives a Python file object it
// was handed in place of a managed stream.  Each entry calls one method of
// the file object (borrowed for the call) and answers a plain integer; a
// failure answer leaves the Python exception pending, for the managed side to
// take through the catch-and-clear callback.  The order of
// m_py_rawio_callbacks is the contract with the managed side.
//
// Byte transfers lend the bytes through a buffer view; the counts that
// `write` and `readinto` answer must lie between 0 and the count lent, else
// the entry fails with OSError, so the managed side never takes more bytes
// than it lent.  A `readinto` coming back for the rest of a destination is
// lent less than the count asked for (rawio_read_lending.h).  Positions that `seek` and `tell` answer must not be
// negative, which would read as a failure code.
#ifndef ZORVIK_PROTOCOLS_RAWIO_CALLBACKS_H
#define ZORVIK_PROTOCOLS_RAWIO_CALLBACKS_H

#include "core/python.h"

// Entries 0 to 3: counts, or -1 on failure; readbyte answers the byte, -1 at
// the end of the file (no exception) and -2 on failure.
ZORVIK_CALLBACK int32_t fn_clbk_rawio_write(PyObject *file, const uint8_t *data, int32_t count);
ZORVIK_CALLBACK int32_t fn_clbk_rawio_write_byte(PyObject *file, int32_t value);
ZORVIK_CALLBACK int32_t fn_clbk_rawio_read(PyObject *file, uint8_t *data, int32_t count);
ZORVIK_CALLBACK int32_t fn_clbk_rawio_readbyte(PyObject *file);
// The new position; -1 on failure.
ZORVIK_CALLBACK int64_t fn_clbk_rawio_seek(PyObject *file, int64_t offset, int32_t whence);
// 0; -1 when `truncate` failed.  The position is moved back to the new end
// when it lay past it.
ZORVIK_CALLBACK int32_t fn_clbk_rawio_truncate(PyObject *file, int64_t size);
ZORVIK_CALLBACK int32_t fn_clbk_rawio_flush(PyObject *file);
// Never fails: a failure of `close` is reported as unraisable, and an
// exception pending before the call is pending again after it.
ZORVIK_CALLBACK void fn_clbk_rawio_close(PyObject *file);
// 1 or 0 (0 for a closed file object, without asking it); -1 on failure.
ZORVIK_CALLBACK int32_t fn_clbk_rawio_readable(PyObject *file);
ZORVIK_CALLBACK int32_t fn_clbk_rawio_writable(PyObject *file);
ZORVIK_CALLBACK int32_t fn_clbk_rawio_seekable(PyObject *file);
ZORVIK_CALLBACK int64_t fn_clbk_rawio_tell(PyObject *file);
// The length; -3 closed and -2 not seekable (no exception); -1 on failure.
ZORVIK_CALLBACK int64_t fn_clbk_rawio_length(PyObject *file);

#endif
