// A collection read through its own enumerator (the `CollectionReader` of
// protocols/list_building.h): exactly as many items as its length said, or
// ValueError "argument must be iterable or sequence" (chained over a managed
// error that ended the enumeration early).  Concatenation and repetition of
// the collection types read their items so, never by index.
#ifndef ZORVIK_PROTOCOLS_ENUMERATION_READER_H
#define ZORVIK_PROTOCOLS_ENUMERATION_READER_H

#include "core/python.h"
#include "core/thread_end.h"
#include "protocols/list_building.h"

class EnumerationReader final : public CollectionReader {
  public:
    explicit EnumerationReader(getiterfunc iterate) : iterate_(iterate) {}
    EnumerationReader(const EnumerationReader &) = delete;
    EnumerationReader &operator=(const EnumerationReader &) = delete;
    // May unwind: the iterator's end releases a managed enumerator, which
    // may run finalisers in which the finalisation may end this thread.  A
    // reader lives on the stack only.
    ~EnumerationReader() noexcept(false) { zorvik::fn_drop_unless_ending(iterator_); }

    // The enumerator of `self`; false with an exception, ValueError "the
    // collection was modified during the operation" when none came without one.
    bool open(PyObject *self);
    PyObject *next(Py_ssize_t) override;
    bool finish() override;

  private:
    getiterfunc iterate_;
    PyObject *iterator_ = nullptr;
};

#endif
