// The object service "Zorvik.Tiblor.Interop.ObjectHost": string form, hash,
// equality, type and disposal of any managed handle.
#ifndef ZORVIK_STANDIN_RUNTIME_OBJECT_HOST_H
#define ZORVIK_STANDIN_RUNTIME_OBJECT_HOST_H

#include <cstdint>

namespace zstandin {

int64_t dispose_call_count();

} // namespace zstandin

#endif
