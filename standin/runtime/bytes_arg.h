// A bytes-like argument as the module's bytes converters hand it over: a
// held buffer's data and length (null data and length 0 for None).  The
// managed side reads it, or writes into it, for the call only.
#ifndef ZORVIK_STANDIN_RUNTIME_BYTES_ARG_H
#define ZORVIK_STANDIN_RUNTIME_BYTES_ARG_H

#include <cstdint>

namespace zstandin {

struct BytesArg {
    uint32_t held;
    void *buffer; // the module's buffer record
    const void *data;
    int32_t length;
};

} // namespace zstandin

#endif
