// The boundary of a control function that may run Python code or drop a
// Python reference, whose finaliser is Python code.  The finalisation may
// end the calling thread in that code, and the unwind must meet no
// destructor on its way out: as inside an entry (entry_boundary.h), the
// references its destructors drop wait, and go once its work is done, in
// this frame, which may unwind.  A thread ended inside leaves them as they
// are (python_refs.h).
#ifndef ZORVIK_STANDIN_RUNTIME_CONTROL_BOUNDARY_H
#define ZORVIK_STANDIN_RUNTIME_CONTROL_BOUNDARY_H

#include <utility>

#include "standin/runtime/managed_fault.h"
#include "standin/runtime/python_refs.h"

namespace zstandin {

// guarded(operation) inside the boundary: what the control function's work
// dropped goes after every local of `operation` is gone.
template <typename Operation> auto controlled(Operation &&operation) {
    const size_t mark = defer_releases();
    auto answer = guarded(std::forward<Operation>(operation));
    release_deferred(mark);
    return answer;
}

} // namespace zstandin

#endif
