// By-reference and out parameters: Python passes a list; item 0 carries
// the input of a by-reference parameter, and after the call the output
// replaces item 0 (or is appended to an empty list) while the method still
// returns its own result.
#ifndef ZORVIK_CORE_CONV_BYREF_H
#define ZORVIK_CORE_CONV_BYREF_H

#include "core/python.h"

typedef int (*PyShArgConverter)(PyObject *obj, void *output);

// One by-reference parameter during a call: the generated wrapper sets the
// element converter and its output storage; the converter sets the list
// (borrowed).
typedef struct PyParamByRef {
    PyObject *list;
    PyShArgConverter converter;
    void *output;
} PyParamByRef;

// "O&" converter of a by-reference parameter: an exact list with an item 0,
// which the record's converter converts.
int fn_conv_py_parbyref_to_clr_parbyref(PyObject *obj, void *param);
// "O&" converter of an out parameter: an exact list of any length, stored
// borrowed in a PyObject * slot.
int fn_conv_py_orefpar_to_clr_orefpar(PyObject *obj, void *list_slot);
// Takes over `value` (null: its conversion failed, the error is pending);
// 0, or -1 with the error and the value released.
int fn_push_parbyref_outvalue(PyObject *list, PyObject *value);

#endif
