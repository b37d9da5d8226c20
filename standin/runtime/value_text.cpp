#include "standin/runtime/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zstandin {

namespace {

// The general format of a Single turns to exponent notation past this many
// digits before the point (or past the digits there are), and when more than
// three zeros would follow the point.
constexpr int kSinglePrecision = 9;
constexpr int kFewestPlaces = -3;

std::string exponent_text(int exponent) {
    std::string digits = std::to_string(std::abs(exponent));
    return std::string(exponent < 0 ? "E-" : "E+") + (digits.size() < 2 ? "0" : "") + digits;
}

} // namespace

std::string number_text(int32_t value) { return std::to_string(value); }

// The general format of a Single or a Double (F).
template <typename F> std::string shortest_text(F value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The shortest round-trip digits, as d.ddde+x.
    char buffer[32];
    std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string scientific(buffer, written.ptr);
    std::string sign = scientific[0] == '-' ? "-" : "";
    size_t mark = scientific.find('e');
    std::string digits;
    for (size_t i = sign.size(); i < mark; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    int exponent = std::atoi(scientific.c_str() + mark + 1);
    int count = static_cast<int>(digits.size());
    int places = exponent + 1; // digits before the point
    if (places > std::max(count, kSinglePrecision) || places < kFewestPlaces) {
        std::string mantissa = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "");
        return sign + mantissa + exponent_text(exponent);
    }
    if (places <= 0) {
        return sign + "0." + std::string(static_cast<size_t>(-places), '0') + digits;
    }
    if (places >= count) {
        return sign + digits + std::string(static_cast<size_t>(places - count), '0');
    }
    return sign + digits.substr(0, static_cast<size_t>(places)) + "." + digits.substr(static_cast<size_t>(places));
}

std::string number_text(float value) { return shortest_text(value); }

std::string number_text(double value) { return shortest_text(value); }

} // namespace zstandin
