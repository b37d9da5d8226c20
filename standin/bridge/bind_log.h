// The bind log: one line per binding request, "assembly TAB class TAB method
// TAB status", appended in request order.  Each line is written with a single
// append-mode write and the file is closed again, so the log survives a crash
// and several processes can share one file.
#ifndef ZORVIK_STANDIN_BRIDGE_BIND_LOG_H
#define ZORVIK_STANDIN_BRIDGE_BIND_LOG_H

#include <cstdint>

namespace zstandin {

void append_bind_record(const char *log_path, const char *assembly, const char *class_name, const char *method,
                        int32_t status);

} // namespace zstandin

#endif
