/*
 * Converts single-precision values to Int32 by rounding first and then clamping in one shared
 * helper, and moves points into and out of packed 32-bit and 64-bit integers.
 */
#include "standin/runtime/geometry.h"

#include <cmath>
#include <limits>

namespace zstandin {

namespace {

int32_t saturated(float whole) {
    // NaN compares false with both bounds, so without this test it would reach the cast, whose
    // result is undefined for it.
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole <= static_cast<float>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    // 2^31 is the first float past the range.
    if (whole >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(whole);
}

} // namespace

int32_t ceiling_to_int32(float value) { return saturated(std::ceil(value)); }

// nearbyint rounds in the current mode, which is to nearest, ties to even.
int32_t round_to_int32(float value) { return saturated(std::nearbyint(value)); }

int32_t truncate_to_int32(float value) { return saturated(std::trunc(value)); }

Point point_of_dword(int32_t dw) {
    auto bits = static_cast<uint32_t>(dw);
    // The int16_t casts restore the sign: 0xFFFF0005 gives x 5 and y -1.
    return {static_cast<int16_t>(bits & 0xFFFFu), static_cast<int16_t>(bits >> 16)};
}

Point point_of_long(int64_t packed) {
    auto bits = static_cast<uint64_t>(packed);
    return {static_cast<int32_t>(bits & 0xFFFFFFFFu), static_cast<int32_t>(bits >> 32)};
}

int64_t long_of(const Point &p) {
    // Going through uint32_t keeps a negative x from sign-extending over y: x -1 and y 2 give
    // 0x00000002FFFFFFFF.
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(p.y)) << 32) | static_cast<uint32_t>(p.x));
}

} // namespace zstandin
