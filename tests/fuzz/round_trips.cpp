// libFuzzer target: values the managed side hands over, as raw words and
// units, made into Python objects by the builders and converted back by the
// converters, must come back as they went (to the precision Python keeps).
// The first byte picks the value kind, the rest is the value.  Built with
// ZORVIK_FUZZ (tests/fuzz/fuzz.cmake) and run by scripts/fuzz.sh, which CI runs.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/conv_datetime.h"
#include "core/conv_decimal.h"
#include "core/identifiers.h"
#include "core/strings.h"

namespace {

constexpr int64_t kMaxTicks = 3155378975999999999;
constexpr int kKindShift = 62;

// A broken property is a crash, so that the fuzzer keeps the input.
void require(bool holds) {
    if (!holds) {
        PyErr_Print();
        std::abort();
    }
}

template <typename T> bool take(const uint8_t *&data, size_t &size, T *value) {
    if (size < sizeof(T)) {
        return false;
    }
    std::memcpy(value, data, sizeof(T));
    data += sizeof(T);
    size -= sizeof(T);
    return true;
}

// Words of a decimal Python can hold exactly (scale 0..28, no stray flag
// bits) come back unchanged, a zero as the plain zero; any other words must
// still give a Decimal that converts or is refused as too large.
void decimal_words(const uint8_t *data, size_t size) {
    uint32_t words[ZORVIK_DECIMAL_WORDS];
    if (!take(data, size, &words)) {
        return;
    }
    PyObject *value = fn_conv_clr_decimal_to_py_decimal(words);
    require(value != nullptr);
    uint32_t back[ZORVIK_DECIMAL_WORDS] = {};
    const int converted = fn_conv_py_decimal_to_clr_decimal(value, back);
    Py_DECREF(value);
    const uint32_t scale = words[3] >> 16 & 0xFF;
    if (scale > 28 || (words[3] & 0x7F00FFFF) != 0) {
        require(converted || PyErr_ExceptionMatches(PyExc_OverflowError));
        PyErr_Clear();
        return;
    }
    require(converted == 1);
    const bool zero = words[0] == 0 && words[1] == 0 && words[2] == 0;
    const uint32_t expected[ZORVIK_DECIMAL_WORDS] = {words[0], words[1], words[2], zero ? 0 : words[3]};
    require(std::memcmp(back, expected, sizeof back) == 0);
}

// UTF-16 units, unpaired surrogates included, come back unit for unit
// through a view of the str they make.
void utf16_units(const uint8_t *data, size_t size) {
    std::vector<uint16_t> units(size / 2);
    if (!units.empty()) {
        std::memcpy(units.data(), data, units.size() * 2);
    }
    PyObject *text = fn_conv_clr_string_to_py_string(units.data(), static_cast<int32_t>(units.size()));
    require(text != nullptr);
    PyStringArg view = {-7, -7, nullptr};
    require(fn_conv_py_string_to_clr_string_value(text, &view) == 1);
    std::vector<uint16_t> back;
    for (int32_t i = 0; i < view.length; ++i) {
        const uint32_t point = PyUnicode_READ(view.bytes_per_char, view.data, i);
        if (point > 0xFFFF) {
            back.push_back(static_cast<uint16_t>(0xD800 + ((point - 0x10000) >> 10)));
            back.push_back(static_cast<uint16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            back.push_back(static_cast<uint16_t>(point));
        }
    }
    Py_DECREF(text);
    require(back == units);
}

// An unspecified or UTC DateTime word comes back with its kind and its
// ticks to the microsecond.
void datetime_word(const uint8_t *data, size_t size) {
    uint64_t word;
    if (!take(data, size, &word)) {
        return;
    }
    const uint64_t kind = (word >> kKindShift) & 1;
    const int64_t ticks = static_cast<int64_t>(word & ((uint64_t{1} << kKindShift) - 1)) % (kMaxTicks + 1);
    const int64_t record[2] = {static_cast<int64_t>(static_cast<uint64_t>(ticks) | kind << kKindShift), 0};
    PyObject *moment = fn_conv_clr_datetime_to_py_datetime(record);
    require(moment != nullptr);
    int64_t back = 0;
    require(fn_conv_py_datetime_to_clr_datetime(moment, &back) == 1);
    Py_DECREF(moment);
    require(back == record[0] - ticks % 10);
}

// A TimeSpan comes back truncated toward zero to the microsecond.
void timespan_ticks(const uint8_t *data, size_t size) {
    int64_t ticks;
    if (!take(data, size, &ticks)) {
        return;
    }
    PyObject *delta = fn_conv_clr_timespan_to_py_datetimedelta(ticks);
    require(delta != nullptr);
    int64_t back = 0;
    require(fn_conv_py_datetimedelta_to_clr_timespan(delta, &back) == 1);
    Py_DECREF(delta);
    require(back == ticks / 10 * 10);
}

void (*const kKinds[])(const uint8_t *, size_t) = {decimal_words, utf16_units, datetime_word, timespan_ticks};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Py_InitializeEx(0);
    fn_intern_static_ucso();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) {
        return 0;
    }
    kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])](data + 1, size - 1);
    return 0;
}
