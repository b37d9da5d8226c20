// The generic array template: `_ArrayWrapper_<code>`, a static type derived
// from the protocol type `_ArrayWrapper` whose objects are fixed-size
// managed arrays T[] with the behaviour of a Python list, their elements
// crossing as the element traits say (wrappers/generic_element.h).  One
// description per array instance (generated) drives every slot, method,
// converter and builtin; the builtins, the creation slot and the conversion
// of a returned array are the class template's (wrappers/value_type.h).
//
// What the template guarantees beyond a managed status: every entry's answer
// is believed only together with the error indicator (an element an entry
// delivered while an error is pending is released, never wrapped); a slice
// assignment reads and converts its whole source before the first write, so
// a source that is the array itself, or one whose conversion fails halfway,
// leaves the array as it was; a step or index that does not fit 32 bits is
// refused rather than cut down.
#ifndef ZORVIK_WRAPPERS_ARRAY_TYPE_H
#define ZORVIK_WRAPPERS_ARRAY_TYPE_H

#include "core/host_state.h"
#include "wrappers/array_description.h"

namespace zorvik {

// The converter of an array argument: None (kind 0, null), an array of the
// type (its handle), another managed object the array type accepts, a list
// (kind 2) or another sized sequence (kind 3) for the managed side to read.
// Else TypeError "can't build Array value from '%s'".  `info` guards and
// asks the assignability entry at `assignable` of its table.
int fn_array_to_managed(const WrapperDescription &info, uint16_t assignable, PyObject *obj, void *record);

// An array argument the call writes into: what the managed side writes
// reaches a managed array only, so a list or sequence the converter lends for
// reading is refused (TypeError) rather than left unchanged without a word.
int fn_refuse_lent_sequence(PyObject *obj, const void *record);
template <int (*Convert)(PyObject *, void *)> int fn_written_array(PyObject *obj, void *record) {
    return Convert(obj, record) != 0 && fn_refuse_lent_sequence(obj, record) != 0 ? 1 : 0;
}

// The slots and methods: the item assignment is the element work's
// (wrappers/array_items.cpp), the subscripts, concatenation and repetition
// the slices' (wrappers/array_slices.cpp).
Py_ssize_t fn_array_sq_length(const ArrayDescription &array, PyObject *self);
PyObject *fn_array_length(const ArrayDescription &array, PyObject *self);
PyObject *fn_array_sq_item(const ArrayDescription &array, PyObject *self, Py_ssize_t index);
int fn_array_sq_ass_item(const ArrayDescription &array, PyObject *self, Py_ssize_t index, PyObject *value);
int fn_array_sq_contains(const ArrayDescription &array, PyObject *self, PyObject *value);
PyObject *fn_array_contains(const ArrayDescription &array, PyObject *self, PyObject *value);
PyObject *fn_array_count(const ArrayDescription &array, PyObject *self, PyObject *value);
PyObject *fn_array_index(const ArrayDescription &array, PyObject *self, PyObject *args);
PyObject *fn_array_sort(const ArrayDescription &array, PyObject *self, PyObject *args, PyObject *kwds);
PyObject *fn_array_reverse(const ArrayDescription &array, PyObject *self);
PyObject *fn_array_mp_subscript(const ArrayDescription &array, PyObject *self, PyObject *key);
int fn_array_mp_ass_subscript(const ArrayDescription &array, PyObject *self, PyObject *key, PyObject *value);
PyObject *fn_array_sq_concat(const ArrayDescription &array, PyObject *self, PyObject *other);
PyObject *fn_array_sq_repeat(const ArrayDescription &array, PyObject *self, Py_ssize_t count);

template <const ArrayDescription &A> struct ArraySlots {
    static Py_ssize_t sq_length(PyObject *self) { return fn_array_sq_length(A, self); }
    static PyObject *length(PyObject *self, void *) { return fn_array_length(A, self); }
    static PyObject *sq_item(PyObject *self, Py_ssize_t i) { return fn_array_sq_item(A, self, i); }
    static int sq_ass_item(PyObject *self, Py_ssize_t i, PyObject *v) { return fn_array_sq_ass_item(A, self, i, v); }
    static int sq_contains(PyObject *self, PyObject *v) { return fn_array_sq_contains(A, self, v); }
    static PyObject *contains(PyObject *self, PyObject *v) { return fn_array_contains(A, self, v); }
    static PyObject *count(PyObject *self, PyObject *v) { return fn_array_count(A, self, v); }
    static PyObject *index(PyObject *self, PyObject *args) { return fn_array_index(A, self, args); }
    static PyObject *sort(PyObject *self, PyObject *args, PyObject *kwds) { return fn_array_sort(A, self, args, kwds); }
    static PyObject *reverse(PyObject *self, PyObject *) { return fn_array_reverse(A, self); }
    static PyObject *copy(PyObject *self, PyObject *) { return fn_array_sq_repeat(A, self, 1); }
    static PyObject *mp_subscript(PyObject *self, PyObject *key) { return fn_array_mp_subscript(A, self, key); }
    static int mp_ass_subscript(PyObject *self, PyObject *key, PyObject *v) {
        return fn_array_mp_ass_subscript(A, self, key, v);
    }
    static PyObject *sq_concat(PyObject *self, PyObject *other) { return fn_array_sq_concat(A, self, other); }
    static PyObject *sq_repeat(PyObject *self, Py_ssize_t n) { return fn_array_sq_repeat(A, self, n); }
};

// The type object of an array instance; `methods`, `getset`, `sequence`
// and `mapping` are the instance's tables (ZORVIK_ARRAY_* below), `iterate`
// the iteration slot of its generic code: a managed enumerator over the
// array, which fails once the array changes.
PyTypeObject fn_array_type(const char *name, newfunc create, PyMethodDef *methods, PyGetSetDef *getset,
                           PySequenceMethods *sequence, PyMappingMethods *mapping, getiterfunc iterate);

} // namespace zorvik

// The method table of an array type: the class builtins, then the list's.
#define ZORVIK_ARRAY_METHODS(array, info)                                                                            \
    ZORVIK_CLASS_TYPE_BUILTINS(info), {"index", zorvik::ArraySlots<array>::index, METH_VARARGS, nullptr},            \
        {"count", zorvik::ArraySlots<array>::count, METH_O, nullptr},                                                \
        {"sort", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(zorvik::ArraySlots<array>::sort)),       \
         METH_VARARGS | METH_KEYWORDS, nullptr},                                                                     \
        {"reverse", zorvik::ArraySlots<array>::reverse, METH_NOARGS, nullptr},                                       \
        {"copy", zorvik::ArraySlots<array>::copy, METH_NOARGS, nullptr},                                             \
        {"contains", zorvik::ArraySlots<array>::contains, METH_O, nullptr}, {}
#define ZORVIK_ARRAY_GETSET(array) {"length", zorvik::ArraySlots<array>::length, nullptr, nullptr, nullptr}, {}
#define ZORVIK_ARRAY_SEQUENCE(array)                                                                                 \
    zorvik::ArraySlots<array>::sq_length, zorvik::ArraySlots<array>::sq_concat, zorvik::ArraySlots<array>::sq_repeat, \
        zorvik::ArraySlots<array>::sq_item, nullptr, zorvik::ArraySlots<array>::sq_ass_item, nullptr,                \
        zorvik::ArraySlots<array>::sq_contains, nullptr, nullptr
#define ZORVIK_ARRAY_MAPPING(array)                                                                                  \
    zorvik::ArraySlots<array>::sq_length, zorvik::ArraySlots<array>::mp_subscript,                                   \
        zorvik::ArraySlots<array>::mp_ass_subscript

#endif
