// Python str objects made by the module's registered str builder.
#ifndef ZORVIK_STANDIN_RUNTIME_PY_TEXT_H
#define ZORVIK_STANDIN_RUNTIME_PY_TEXT_H

#include <string_view>

#include "host/managed_abi.h"

namespace zstandin {

// A new reference, or null when no builder is registered or building failed.
PyObject *new_py_str(std::string_view utf8);
// The same from UTF-16 units, with no allocation of its own.  It may unwind:
// the builder's decoding error of a lone surrogate is a tracked object, whose
// allocation may collect and run a finaliser.
PyObject *new_py_str(std::u16string_view units);

} // namespace zstandin

#endif
