// The forwarders of the stream host table: each calls the entry of its name
// with its arguments unchanged.  Callers reach them only through a stream
// instance (whose creation checked the table) or after a guard of their own.
#ifndef ZORVIK_PROTOCOLS_STREAM_HOST_H
#define ZORVIK_PROTOCOLS_STREAM_HOST_H

#include <iterator>

#include "protocols/host_tables.h"

namespace stream_host {

// Positions in kStreamEntries, checked against the names below.
enum Entry : size_t {
    kCanRead,
    kCanSeek,
    kCanWrite,
    kLength,
    kPosition,
    kClose,
    kFlush,
    kRead,
    kSeek,
    kSetLength,
    kWrite,
    kIsAssignable,
    kTypeOf,
    kCastTo,
    kReInterpretObj,
    kCastAs,
    kEntryCount
};

constexpr bool names(Entry entry, const char *expected) {
    const char *name = protocol_tables::kStreamEntries[entry];
    size_t i = 0;
    while (name[i] != '\0' && name[i] == expected[i]) {
        ++i;
    }
    return name[i] == expected[i];
}
static_assert(kEntryCount == std::size(protocol_tables::kStreamEntries), "one position per stream entry");
static_assert(names(kCanRead, "CanRead") && names(kCanSeek, "CanSeek") && names(kCanWrite, "CanWrite") &&
                  names(kLength, "Length") && names(kPosition, "Position") && names(kClose, "Close") &&
                  names(kFlush, "Flush") && names(kRead, "Read") && names(kSeek, "Seek") &&
                  names(kSetLength, "SetLength") && names(kWrite, "Write") &&
                  names(kIsAssignable, "btp_IsAssignable") && names(kTypeOf, "btp_TypeOf") &&
                  names(kCastTo, "btp_CastTo") && names(kReInterpretObj, "btp_ReInterpretObj") &&
                  names(kCastAs, "btp_CastAs"),
              "the positions follow the binding order");

template <Entry E, typename R, typename... A> R call(A... args) {
    return PyHost_ph_Stream::get_instance().entry<R (*)(A...)>(E)(args...);
}

inline int32_t can_read(void *handle) { return call<kCanRead, int32_t>(handle); }
inline int32_t can_seek(void *handle) { return call<kCanSeek, int32_t>(handle); }
inline int32_t can_write(void *handle) { return call<kCanWrite, int32_t>(handle); }
inline int64_t length(void *handle) { return call<kLength, int64_t>(handle); }
inline int64_t position(void *handle) { return call<kPosition, int64_t>(handle); }
inline void close(void *handle) { call<kClose, void>(handle); }
inline void flush(void *handle) { call<kFlush, void>(handle); }
inline int32_t read(void *handle, uint8_t *destination, int32_t count) {
    return call<kRead, int32_t>(handle, destination, count);
}
inline int64_t seek(void *handle, int64_t offset, int32_t origin) {
    return call<kSeek, int64_t>(handle, offset, origin);
}
// flag 1: cut at the current position (size then 0); 0: cut at `size`.
inline int64_t set_length(void *handle, int32_t at_position, int64_t size) {
    return call<kSetLength, int64_t>(handle, at_position, size);
}
inline void write(void *handle, const uint8_t *source, int32_t count) {
    call<kWrite, void>(handle, source, count);
}
inline int32_t btp_IsAssignable(void *handle) { return call<kIsAssignable, int32_t>(handle); }
inline int32_t btp_TypeOf(void **type_out) { return call<kTypeOf, int32_t>(type_out); }
inline int32_t btp_CastTo(const VariantArg *value, void **handle_out) {
    return call<kCastTo, int32_t>(value, handle_out);
}
inline int32_t btp_ReInterpretObj(void *handle, void **handle_out) {
    return call<kReInterpretObj, int32_t>(handle, handle_out);
}
inline int32_t btp_CastAs(void *handle, void **handle_out) { return call<kCastAs, int32_t>(handle, handle_out); }

} // namespace stream_host

#endif
