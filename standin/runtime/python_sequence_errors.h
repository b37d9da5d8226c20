// How the managed side answers a callback into Python that failed: it takes
// the pending Python exception, as text, through the module's catch-and-clear
// callback and raises a managed exception of its own with that text.
#ifndef ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_ERRORS_H
#define ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_ERRORS_H

#include <string>

namespace zstandin {

// Any Python failure, and one that reported an index out of range.
inline constexpr const char *kPythonExceptionType = "Zorvik.Tiblor.Interop.PythonException";
inline constexpr const char *kIndexOutOfRangeType = "System.ArgumentOutOfRangeException";

// The text of the pending Python exception, which is cleared.  Without one
// (a callback failed silently) the text says so.
std::string take_python_failure_text();
// Raises the managed exception `type` with that text.
void raise_python_failure(const char *type);

// A callback the managed side needs is not registered.
void raise_missing_callback(int table, int position);

} // namespace zstandin

#endif
