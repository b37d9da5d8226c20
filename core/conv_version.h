// Managed version values: tuples of two to four non-negative integers in
// Python, or None.
#ifndef ZORVIK_CORE_CONV_VERSION_H
#define ZORVIK_CORE_CONV_VERSION_H

#include "core/python.h"

enum { ZORVIK_VERSION_MAX_COMPONENTS = 4 };

// count: 2 to 4, or -1 for None; components: major, minor, build, revision,
// those beyond the count not written.
typedef struct PySysVersionArg {
    int32_t count;
    int32_t components[ZORVIK_VERSION_MAX_COMPONENTS];
} PySysVersionArg;

// "O&" converter: None or a tuple; the record is written only on success.
int fn_conv_py_tuple_to_clr_version(PyObject *obj, void *version);

ZORVIK_CALLBACK PyObject *fn_write_py_sysversion(const PySysVersionArg *version);

#endif
