// The boundary of every entry the module calls: no C++ exception leaves it,
// but the unwind of a thread the interpreter's finalisation ends in Python
// code below it passes through (it is not noexcept).  A table gives an
// entry's address as an EntryAddress, which entry_address makes (a
// function's own address does not convert to one), so every registered
// entry runs inside a boundary that raises what an exception it let through
// stands for (raise_current_fault: memory that ran out as
// System.OutOfMemoryException) and answers zero, a null handle or nothing.
// The Python references the entry's destructors dropped are dropped here,
// once its work is done, unless a reverse call dropped them already
// (python_refs.h).
#ifndef ZORVIK_STANDIN_RUNTIME_ENTRY_BOUNDARY_H
#define ZORVIK_STANDIN_RUNTIME_ENTRY_BOUNDARY_H

#include <type_traits>

#include "standin/runtime/managed_fault.h"
#include "standin/runtime/python_refs.h"

namespace zstandin {

// An entry's address inside its boundary (null: none).
struct EntryAddress {
    void *address;
};

template <auto Entry> struct EntryBoundary;
template <typename R, typename... Args, R (*Entry)(Args...)> struct EntryBoundary<Entry> {
    static R run(Args... args) {
        const size_t mark = defer_releases();
        try {
            if constexpr (std::is_void_v<R>) {
                Entry(args...);
            } else {
                R answer = Entry(args...);
                release_deferred(mark);
                return answer;
            }
        } catch (...) {
            raise_current_fault();
        }
        release_deferred(mark);
        if constexpr (!std::is_void_v<R>) {
            return R{};
        }
    }
};

// A constant, so that a table holding it is constant data too.
template <auto Entry>
inline const EntryAddress entry_address{reinterpret_cast<void *>(&EntryBoundary<Entry>::run)};

} // namespace zstandin

#endif
