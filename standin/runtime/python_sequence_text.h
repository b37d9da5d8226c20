// Text the managed side copies out of a view of a Python str's own storage
// (code points of 1, 2 or 4 bytes).
#ifndef ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_TEXT_H
#define ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_TEXT_H

#include <string>

#include "host/managed_abi.h"

namespace zstandin {

// As UTF-16: code points past U+FFFF become surrogate pairs, lone surrogates
// stay as they are (managed strings may hold them).
std::u16string utf16_of_view(const PyStringArg &view);
// As UTF-8, lone surrogates encoded like any other code point.
std::string utf8_of_view(const PyStringArg &view);
// Managed text as UTF-8 (a lone surrogate encoded as it is).
std::string utf8_of_units(const std::u16string &units);

} // namespace zstandin

#endif
