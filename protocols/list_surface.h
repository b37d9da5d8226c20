// A managed list, array or array list with the behaviour of a Python list,
// shared by the three through their `Ops`: the host table whose entries the
// operations call, where the length comes from, the entry that writes an item
// without a range check, and how slices are removed.
//
// Indexes: item access and slicing add the length once to a negative index
// and pass the result, still negative if so, to the managed side; `insert`,
// `pop` and the start and stop of `index` pass their integers unchanged, and
// `pop(None)` is index 0.  Slice assignment requires a source of exactly the
// slice's length for every step and never changes the length.  Slices,
// concatenation, repetition and copies are new Python lists.
//
// The length: read only where an index needs it (a negative one, a slice),
// and after the key's __index__ has run; a slice store converts every item
// before the first store and reads it again then.  The entries that do not
// check their index thus never get one at or past the end, whatever Python
// code emptied the list meanwhile (IndexError instead).
//
// `Ops` provides:
//   using Table = ...;                       the host table of the item entries
//   static const Table &table();
//   static Py_ssize_t length(void *handle);  -1 with an exception
//   static void set_item_nocheck(void *handle, int32_t index, VariantArg *value);
//   static constexpr SliceRemoval kRemoval;
//   static constexpr bool kEnsuresCapacity;  `extend` announces what it adds
#ifndef ZORVIK_PROTOCOLS_LIST_SURFACE_H
#define ZORVIK_PROTOCOLS_LIST_SURFACE_H

#include "core/python.h"

enum class SliceRemoval {
    FromHighest,        // every slice as its highest index, its count and a negative step
    ContiguousFromLowest, // as FromHighest, but a run (step -1) as its lowest index
    Refused,            // a fixed-size array: ValueError "elements removing not supported"
};

// Reading, writing, searching and ordering: every type of the family.
template <typename Ops> struct SequenceSurface {
    static Py_ssize_t sq_length(PyObject *self);
    static PyObject *length(PyObject *self, void *closure); // getter of `length`
    static PyObject *mp_subscript(PyObject *self, PyObject *key);
    static PyObject *sq_item(PyObject *self, Py_ssize_t index);
    static int mp_ass_subscript(PyObject *self, PyObject *key, PyObject *value);
    static int sq_ass_item(PyObject *self, Py_ssize_t index, PyObject *value);
    static int sq_contains(PyObject *self, PyObject *value);
    static PyObject *sq_concat(PyObject *self, PyObject *other);
    static PyObject *sq_repeat(PyObject *self, Py_ssize_t count);
    static PyObject *index(PyObject *self, PyObject *args);      // METH_VARARGS
    static PyObject *count(PyObject *self, PyObject *value);     // METH_O
    static PyObject *contains(PyObject *self, PyObject *value);  // METH_O
    static PyObject *sort(PyObject *self, PyObject *args, PyObject *kwds);
    static PyObject *reverse(PyObject *self, PyObject *unused);  // METH_NOARGS
    static PyObject *copy(PyObject *self, PyObject *unused);     // METH_NOARGS
};

// Growing and shrinking: the list and the array list.
template <typename Ops> struct GrowableSurface {
    static PyObject *sq_inplace_concat(PyObject *self, PyObject *other);
    static PyObject *sq_inplace_repeat(PyObject *self, Py_ssize_t count);
    static PyObject *append(PyObject *self, PyObject *value); // METH_O
    static PyObject *insert(PyObject *self, PyObject *args);  // METH_VARARGS
    static PyObject *extend(PyObject *self, PyObject *source); // METH_O
    static PyObject *remove(PyObject *self, PyObject *value); // METH_O
    static PyObject *pop(PyObject *self, PyObject *args);     // METH_VARARGS
    static PyObject *clear(PyObject *self, PyObject *unused); // METH_NOARGS
};

#endif
