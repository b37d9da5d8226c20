// Status codes written as text by the steering variables.
#ifndef ZORVIK_STANDIN_COMMON_STATUS_TEXT_H
#define ZORVIK_STANDIN_COMMON_STATUS_TEXT_H

#include <cstdint>
#include <optional>

namespace zstandin {

// Decimal or 0x hexadecimal, optionally negative; 0x80000000..0xFFFFFFFF wrap
// to their negative 32-bit form, as failure codes are usually written.
// Null, empty, malformed or out-of-range text gives no status.
std::optional<int32_t> parse_status(const char *text);

} // namespace zstandin

#endif
