// Managed exceptions reach the module as the managed side reports them:
// through the registered exception callback, with the type name and the
// message as Python str objects made by the registered str builder.  Before a
// callback is registered an exception is only logged.  Every exception is
// counted and logged ("!exception Type: message").
#ifndef ZORVIK_STANDIN_RUNTIME_MANAGED_EXCEPTION_H
#define ZORVIK_STANDIN_RUNTIME_MANAGED_EXCEPTION_H

#include <cstdint>
#include <string>
#include <string_view>

namespace zstandin {

// Throws no fault of its own: an exception whose texts cannot be made for
// want of memory is raised as System.OutOfMemoryException.  Not noexcept:
// the callback makes the Python exception, whose allocation may collect and
// run a finaliser, where the finalisation may end this thread.
void raise_managed_exception(std::string_view type_name, std::string_view message);
// System.OutOfMemoryException "Insufficient memory to continue the execution
// of the program.", raised without allocating: it stands for memory that ran
// out, which its own texts must not need.  May unwind as above.
void raise_out_of_memory();
// System.InvalidCastException "Unable to cast object of type 'A' to type 'B'."
void raise_invalid_cast(std::string_view from_type, std::string_view to_type);

int64_t managed_exception_count();
const std::string &last_managed_exception(); // "Type: message", empty before the first

} // namespace zstandin

#endif
