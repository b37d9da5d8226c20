// How many bytes of a read's destination a file object's `readinto` is lent.
//
// The managed side comes back for the rest of its destination after every
// short read, and each call lends a new zero-filled block of the count asked
// for: lending the whole rest each time would cost the square of the size
// for a file object that gives a little a call.  So a call that goes on
// filling a destination (the same file object, at the address where the
// bytes of its last read ended) after a read that stored less than it was
// asked is lent at most twice what that read stored, as a managed reader
// reads through a buffer of its own; any other call, one after a read that
// stored all it asked among them, is lent its whole count.  A file object
// that gives all it is lent is thus never made to answer short, and one that
// gave less is lent twice as much a call until it gets the whole rest again;
// whatever a file object answers, what is lent after its short answers comes
// to at most twice the bytes it gave.  A short answer is what a managed
// stream may give, and its caller comes back: only 0 is the end.  What is
// remembered is this thread's last few reads, by address only.
#ifndef ZORVIK_PROTOCOLS_RAWIO_READ_LENDING_H
#define ZORVIK_PROTOCOLS_RAWIO_READ_LENDING_H

#include "core/python.h"

// The count to lend for a read of `count` bytes (at least 1) at `data`.
int32_t fn_rawio_read_lent_count(PyObject *file, const uint8_t *data, int32_t count);
// The read of `count` bytes at `data` stored `stored` bytes (-1: it failed).
void fn_rawio_read_done(PyObject *file, const uint8_t *data, int32_t count, int32_t stored);

#endif
