#include "protocols/enumeration_reader.h"

#include "core/errors.h"

namespace {

constexpr const char kCountMismatch[] = "argument must be iterable or sequence";

} // namespace

bool EnumerationReader::open(PyObject *self) {
    iterator_ = iterate_(self);
    if (iterator_ != nullptr && PyIter_Check(iterator_)) {
        return true;
    }
    Py_CLEAR(iterator_);
    if (!PyErr_Occurred()) {
        PyErr_SetString(PyExc_ValueError, "the collection was modified during the operation");
    }
    return false;
}

PyObject *EnumerationReader::next(Py_ssize_t) {
    PyObject *item = PyIter_Next(iterator_);
    if (item == nullptr) {
        PyShlErr_ChainOrFormat(PyExc_ValueError, kCountMismatch);
    }
    return item;
}

bool EnumerationReader::finish() {
    PyObject *extra = PyIter_Next(iterator_);
    if (extra == nullptr && !PyErr_Occurred()) {
        return true;
    }
    Py_XDECREF(extra);
    PyShlErr_ChainOrFormat(PyExc_ValueError, kCountMismatch);
    return false;
}
