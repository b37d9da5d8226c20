// Python str objects made by the module's registered str builder.
#ifndef ZORVIK_STANDIN_RUNTIME_PY_TEXT_H
#define ZORVIK_STANDIN_RUNTIME_PY_TEXT_H

#include <string_view>

#include "host/managed_abi.h"

namespace zstandin {

// A new reference, or null when no builder is registered or building failed.
PyObject *new_py_str(std::string_view utf8);
// The same from UTF-16 units, without allocating.
PyObject *new_py_str(std::u16string_view units) noexcept;

} // namespace zstandin

#endif
