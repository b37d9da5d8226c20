// New Python lists made from a managed collection: concatenation with any
// iterable or sequence, and repetition (copy is repetition by 1).  Results
// are built by appending, so the collector never sees an empty slot, the
// managed items read once each; the collection is never changed.
#ifndef ZORVIK_PROTOCOLS_LIST_BUILDING_H
#define ZORVIK_PROTOCOLS_LIST_BUILDING_H

#include "core/python.h"

// The items of a managed collection, read in order.
class CollectionReader {
  public:
    // Item `index`, read after item index - 1: a new reference, or null with
    // an exception set.
    virtual PyObject *next(Py_ssize_t index) = 0;
    // After the last item; false with an exception when it was not the last.
    virtual bool finish() { return true; }

  protected:
    ~CollectionReader() = default;
};

// The `length` items of the collection followed by those of `other`: an exact
// list or tuple, a sized sequence (read by index) or any iterable (appended).
// ValueError "argument must be iterable or sequence" for anything else, and
// "argument must be iterable" for an iterable that gives no iterator and no
// error.  The collection is read before any of `other`'s Python code runs,
// so a `length` read just before the call still holds for every read.
PyObject *fn_concat_collection(Py_ssize_t length, CollectionReader &reader, PyObject *other);

// The items `count` times over (none for a count of 0 or less, every item
// still read once).  MemoryError when the list would be larger than the
// interpreter can make.
PyObject *fn_repeat_collection(Py_ssize_t length, CollectionReader &reader, Py_ssize_t count);

#endif
