// A stand-in for the module's Python side: objects with a reference count and
// a text, and the callbacks the module registers (object primitives, str
// builder, exception callback).  Objects are never freed, so a test can read
// the count of one that was dropped.
#ifndef ZORVIK_STANDIN_TESTS_FAKE_PYTHON_H
#define ZORVIK_STANDIN_TESTS_FAKE_PYTHON_H

#include <cstdint>
#include <string>
#include <vector>

#include "host/managed_abi.h"

namespace fake_python {

struct RaisedException {
    std::string type_name;
    std::string message;
};

PyObject *new_str(const std::string &utf8); // one reference
int64_t ref_count(PyObject *obj);
std::string text_of(PyObject *obj); // UTF-8
void drop(PyObject *obj);
int64_t live_objects(); // objects with references left

// The callbacks, registered by the tests as the module registers its own.
extern void *const object_api[ZORVIK_OBJ_API_COUNT];
PyObject *build_str(const uint16_t *units, int32_t count);
void on_exception(PyObject *type_name, PyObject *message); // records, drops both
std::vector<RaisedException> &raised();

} // namespace fake_python

#endif
