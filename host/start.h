// The runtime-host step of the module's start-up.
#ifndef ZORVIK_HOST_START_H
#define ZORVIK_HOST_START_H

#include <cstdint>

// 0 on success; -1 with TypeError pending, carrying the failure's message.
int32_t initialize_clr_host(const char *assembly_name, bool debug_mode, const char *package_key);

#endif
