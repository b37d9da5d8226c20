#include "core/utf16.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr Py_UCS4 kFirstAstral = 0x10000;
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
// Four units at a time in a 64-bit word, or sixteen in a vector register
// (the compiler at the build's level does not vectorise these loops itself).
constexpr uint64_t kLanes = 0x0001000100010001ULL;

// Of a code point too: the bits above the sixteenth count.
bool is_surrogate(Py_UCS4 unit) { return (unit & ~Py_UCS4{0x7FF}) == 0xD800; }
bool is_high(Py_UCS4 unit) { return (unit & ~Py_UCS4{0x3FF}) == 0xD800; }
bool is_low(Py_UCS4 unit) { return (unit & ~Py_UCS4{0x3FF}) == 0xDC00; }

uint64_t load(const void *at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The bitwise OR of every unit: its highest bit is the highest unit's.
Py_UCS4 units_or(const uint16_t *units, Py_ssize_t count) {
    uint64_t word = 0;
    Py_ssize_t i = 0;
    for (; i + 4 <= count; i += 4) {
        word |= load(units + i);
    }
    word |= word >> 32;
    word |= word >> 16;
    auto bits = static_cast<Py_UCS4>(word & 0xFFFF);
    for (; i < count; ++i) {
        bits |= units[i];
    }
    return bits;
}

bool has_surrogate(const uint16_t *units, Py_ssize_t count) {
    Py_ssize_t i = 0;
    for (; i + 4 <= count; i += 4) {
        // A lane of (word & 0xF800) ^ 0xD800 is zero for a surrogate.
        const uint64_t lanes = (load(units + i) & (0xF800 * kLanes)) ^ (0xD800 * kLanes);
        if (((lanes - kLanes) & ~lanes & (0x8000 * kLanes)) != 0) {
            return true;
        }
    }
    for (; i < count; ++i) {
        if (is_surrogate(units[i])) {
            return true;
        }
    }
    return false;
}

// Units that are all below 0x100, narrowed to bytes.
void narrow(const uint16_t *units, Py_ssize_t count, Py_UCS1 *out) {
    Py_ssize_t i = 0;
    if constexpr (kLittleEndian) {
        for (; i + 4 <= count; i += 4) {
            uint64_t word = load(units + i);
            word = (word | (word >> 8)) & 0x0000FFFF0000FFFFULL;
            const auto packed = static_cast<uint32_t>(word | (word >> 16));
            std::memcpy(out + i, &packed, sizeof packed);
        }
    }
    for (; i < count; ++i) {
        out[i] = static_cast<Py_UCS1>(units[i]);
    }
}

// Bytes widened to units.
void widen(const Py_UCS1 *data, Py_ssize_t count, uint16_t *out) {
    Py_ssize_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    if constexpr (kLittleEndian) {
        for (; i + 4 <= count; i += 4) {
            uint32_t packed;
            std::memcpy(&packed, data + i, sizeof packed);
            uint64_t word = packed;
            word = (word | (word << 16)) & 0x0000FFFF0000FFFFULL;
            word = (word | (word << 8)) & 0x00FF00FF00FF00FFULL;
            std::memcpy(out + i, &word, sizeof word);
        }
    }
    for (; i < count; ++i) {
        out[i] = data[i];
    }
}

Py_ssize_t count_pairs(const uint16_t *units, Py_ssize_t count) {
    Py_ssize_t pairs = 0;
    for (Py_ssize_t i = 0; i + 1 < count; ++i) {
        if (is_high(units[i]) && is_low(units[i + 1])) {
            ++pairs;
            ++i;
        }
    }
    return pairs;
}

PyObject *str_with_pairs(const uint16_t *units, Py_ssize_t count, Py_ssize_t pairs) {
    PyObject *text = PyUnicode_New(count - pairs, 0x10FFFF);
    if (text == nullptr) {
        return nullptr;
    }
    Py_UCS4 *out = PyUnicode_4BYTE_DATA(text);
    for (Py_ssize_t i = 0; i < count; ++i) {
        const Py_UCS4 unit = units[i];
        if (is_high(unit) && i + 1 < count && is_low(units[i + 1])) {
            *out++ = kFirstAstral + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else {
            *out++ = unit;
        }
    }
    return text;
}

} // namespace

PyObject *fn_str_of_utf16_units(const uint16_t *units, Py_ssize_t count) {
    if (count < 2) {
        // The interpreter's shared empty and one-character strs.
        return PyUnicode_FromKindAndData(PyUnicode_2BYTE_KIND, units, count);
    }
    const Py_UCS4 bits = units_or(units, count);
    if (bits >= 0xD800 && has_surrogate(units, count)) {
        // Without a pair every unit is a code point, lone surrogates too.
        const Py_ssize_t pairs = count_pairs(units, count);
        return pairs != 0 ? str_with_pairs(units, count, pairs)
                          : PyUnicode_FromKindAndData(PyUnicode_2BYTE_KIND, units, count);
    }
    // The narrowest str that holds them: its kind is the highest unit's.
    PyObject *text = PyUnicode_New(count, bits < 0x80 ? 0x7F : bits < 0x100 ? 0xFF : 0xFFFF);
    if (text == nullptr) {
        return nullptr;
    }
    if (bits < 0x100) {
        narrow(units, count, PyUnicode_1BYTE_DATA(text));
    } else {
        std::memcpy(PyUnicode_2BYTE_DATA(text), units, static_cast<size_t>(count) * sizeof(uint16_t));
    }
    return text;
}

Py_ssize_t fn_utf16_length(PyObject *str) {
    const Py_ssize_t length = PyUnicode_GET_LENGTH(str);
    if (PyUnicode_KIND(str) != PyUnicode_4BYTE_KIND) {
        return length;
    }
    const Py_UCS4 *data = PyUnicode_4BYTE_DATA(str);
    Py_ssize_t astral = 0;
    for (Py_ssize_t i = 0; i < length; ++i) {
        astral += data[i] >= kFirstAstral;
    }
    return length + astral;
}

void fn_write_utf16_units(PyObject *str, uint16_t *out) {
    const Py_ssize_t length = PyUnicode_GET_LENGTH(str);
    switch (PyUnicode_KIND(str)) {
    case PyUnicode_1BYTE_KIND:
        widen(PyUnicode_1BYTE_DATA(str), length, out);
        return;
    case PyUnicode_2BYTE_KIND:
        std::memcpy(out, PyUnicode_2BYTE_DATA(str), static_cast<size_t>(length) * sizeof(uint16_t));
        return;
    default: {
        const Py_UCS4 *data = PyUnicode_4BYTE_DATA(str);
        for (Py_ssize_t i = 0; i < length; ++i) {
            const Py_UCS4 point = data[i];
            if (point >= kFirstAstral) {
                *out++ = static_cast<uint16_t>(0xD800 + ((point - kFirstAstral) >> 10));
                *out++ = static_cast<uint16_t>(0xDC00 + ((point - kFirstAstral) & 0x3FF));
            } else {
                *out++ = static_cast<uint16_t>(point);
            }
        }
        return;
    }
    }
}

Py_ssize_t fn_first_surrogate(PyObject *str) {
    const int kind = PyUnicode_KIND(str);
    if (kind == PyUnicode_1BYTE_KIND) {
        return -1;
    }
    const void *data = PyUnicode_DATA(str);
    const Py_ssize_t length = PyUnicode_GET_LENGTH(str);
    for (Py_ssize_t i = 0; i < length; ++i) {
        if (is_surrogate(PyUnicode_READ(kind, data, i))) {
            return i;
        }
    }
    return -1;
}
