// The entry points of the stand-in runtime library that the bridge resolves
// by name after loading it.  Their signatures are those of the bridge entries
// they serve (host/managed_abi.h).
#ifndef ZORVIK_STANDIN_COMMON_RUNTIME_ENTRY_POINTS_H
#define ZORVIK_STANDIN_COMMON_RUNTIME_ENTRY_POINTS_H

namespace zstandin::runtime_entry {

constexpr const char *initialize = "zruntime_initialize";
constexpr const char *create_delegate = "zruntime_create_delegate";
constexpr const char *shutdown = "zruntime_shutdown";
constexpr const char *is_domain_initialized = "zruntime_is_domain_initialized";

} // namespace zstandin::runtime_entry

#endif
