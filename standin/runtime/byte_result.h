// A managed one-byte or two-byte result leaves the upper bits of its
// register undefined: the stand-in sets them, so that a caller reading more
// than the value's width reads a wrong value.
#ifndef ZORVIK_STANDIN_RUNTIME_BYTE_RESULT_H
#define ZORVIK_STANDIN_RUNTIME_BYTE_RESULT_H

#include <cstdint>
#include <optional>

namespace zstandin {

using ByteResult = uint32_t;
inline ByteResult byte_result(const std::optional<uint8_t> &value) { return 0xA5A5A500u | value.value_or(0); }

using WordResult = uint32_t;
inline WordResult word_result(uint16_t value) { return 0xA5A50000u | value; }

} // namespace zstandin

#endif
