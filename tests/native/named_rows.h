// Test modules' tables of named rows (converters of one type each), looked
// up by the name a test passes.
#ifndef ZORVIK_TESTS_NATIVE_NAMED_ROWS_H
#define ZORVIK_TESTS_NATIVE_NAMED_ROWS_H

#include <cstddef>
#include <cstring>

#include "core/python.h"

// The row called `name`, or null with KeyError.
template <typename Row, size_t N> const Row *find_named(const Row (&rows)[N], const char *name) {
    for (const Row &row : rows) {
        if (std::strcmp(row.name, name) == 0) {
            return &row;
        }
    }
    PyErr_Format(PyExc_KeyError, "%s", name);
    return nullptr;
}

#endif
