// Bad handles reaching an entry: a double release, a use after release, a
// value never handed out, or a null handle released.  Each is counted and
// logged ("!double-free Class.Method 0x..."), never fatal.
#ifndef ZORVIK_STANDIN_RUNTIME_HANDLE_FAULTS_H
#define ZORVIK_STANDIN_RUNTIME_HANDLE_FAULTS_H

#include <cstdint>

#include "standin/runtime/handle_table.h"

namespace zstandin {

enum class HandleUse { access, release };

void report_handle_fault(HandleState state, HandleUse use, const char *class_name, const char *method,
                         const void *handle);
int64_t handle_fault_count();

} // namespace zstandin

#endif
