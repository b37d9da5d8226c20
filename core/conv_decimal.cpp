#include "core/conv_decimal.h"

#include <algorithm>

#include "core/identifiers.h"
#include "core/imports.h"

#ifndef __SIZEOF_INT128__
#error "the decimal mantissa is computed in 128-bit integers"
#endif

namespace {

// Wide enough for 29 digits and a carry from rounding.
using Mantissa = unsigned __int128;

constexpr int64_t kMaxScale = 28;
constexpr int64_t kMaxDigits = 29;
constexpr Mantissa kMaxMantissa = (Mantissa(1) << 96) - 1;
constexpr int kScaleShift = 16;
constexpr uint32_t kSignBit = 0x80000000u;

// One conversion to the managed form.  Of the significant digits (leading
// zeros left out) only the first kMaxDigits + 1 can reach the mantissa or
// be its rounding digit; beyond them it only matters whether one is
// non-zero, to tell a rounding digit 5 that is an exact half from one above.
struct PyDecimalConvInfo {
    int sign;
    int64_t exponent;
    Py_ssize_t count;
    uint8_t head[kMaxDigits + 1];
    bool tail_nonzero;
};

const char kTooLarge[] = "value too large for .Net decimal";

bool read_exponent(PyObject *tuple, int64_t *exponent) {
    PyObject *value = PyObject_GetAttr(tuple, PyWrpIdDecimal_Exponent);
    if (value == nullptr) {
        return false;
    }
    bool read = false;
    if (PyLong_Check(value)) {
        *exponent = PyLong_AsLongLong(value);
        read = !(*exponent == -1 && PyErr_Occurred());
    } else if (!PyUnicode_Check(value)) {
        PyErr_Format(PyExc_TypeError, "unknown exponent type '%s'", Py_TYPE(value)->tp_name);
    } else if (PyUnicode_CompareWithASCIIString(value, "F") == 0) {
        PyErr_Format(PyExc_OverflowError, "value too large for .Net '%s'", "Decimal");
    } else if (PyUnicode_CompareWithASCIIString(value, "n") == 0 ||
               PyUnicode_CompareWithASCIIString(value, "N") == 0) {
        PyErr_SetString(PyExc_OverflowError, "value is not a number");
    } else {
        PyErr_Format(PyExc_TypeError, "can't build '%s' from exponent value '%U'", "Decimal", value);
    }
    Py_DECREF(value);
    return read;
}

// An integer from 0 to limit (a digit, a sign); false with the error.
bool read_small_integer(PyObject *item, long limit, const char *type_error, const char *value_error,
                        long *value) {
    if (!PyLong_Check(item)) {
        PyErr_Format(PyExc_TypeError, type_error, Py_TYPE(item)->tp_name);
        return false;
    }
    int overflow;
    *value = PyLong_AsLongAndOverflow(item, &overflow);
    if (*value == -1 && PyErr_Occurred()) {
        return false;
    }
    if (overflow != 0 || *value < 0 || *value > limit) {
        PyErr_SetString(PyExc_ValueError, value_error);
        return false;
    }
    return true;
}

bool read_sign(PyObject *tuple, PyDecimalConvInfo *info) {
    PyObject *sign = PyObject_GetAttr(tuple, PyWrpIdDecimal_Sign);
    if (sign == nullptr) {
        return false;
    }
    long value;
    bool read = read_small_integer(sign, 1, "the sign of a DecimalTuple must be an integer, not '%.200s'",
                                   "the sign of a DecimalTuple must be 0 or 1", &value);
    Py_DECREF(sign);
    if (read) {
        info->sign = static_cast<int>(value);
    }
    return read;
}

bool read_digits(PyObject *tuple, PyDecimalConvInfo *info) {
    PyObject *digits = PyObject_GetAttr(tuple, PyWrpIdDecimal_Digits);
    if (digits == nullptr) {
        return false;
    }
    if (!PyTuple_Check(digits)) {
        PyErr_Format(PyExc_TypeError, "the digits of a DecimalTuple must be a tuple, not '%.200s'",
                     Py_TYPE(digits)->tp_name);
        Py_DECREF(digits);
        return false;
    }
    info->count = 0;
    info->tail_nonzero = false;
    bool read = true;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(digits); ++i) {
        long digit;
        read = read_small_integer(PyTuple_GET_ITEM(digits, i), 9,
                                  "a digit of a DecimalTuple must be an integer, not '%.200s'",
                                  "a digit of a DecimalTuple must be between 0 and 9", &digit);
        if (!read) {
            break;
        }
        if (digit == 0 && info->count == 0) {
            continue; // a leading zero
        }
        if (info->count < static_cast<Py_ssize_t>(sizeof info->head)) {
            info->head[info->count] = static_cast<uint8_t>(digit);
        } else if (digit != 0) {
            info->tail_nonzero = true;
        }
        ++info->count;
    }
    Py_DECREF(digits);
    return read;
}

// The significant digits without the last `dropped` ones, rounded half to
// even on all that is dropped: a dropped 5 followed by anything non-zero is
// above the half and rounds up.  At most kMaxDigits digits remain.
Mantissa py_to_clr_accept_decimal_mantissa(const PyDecimalConvInfo &info, uint64_t dropped) {
    if (dropped > static_cast<uint64_t>(info.count)) {
        return 0; // below a tenth of the last unit
    }
    const Py_ssize_t keep = info.count - static_cast<Py_ssize_t>(dropped);
    Mantissa mantissa = 0;
    for (Py_ssize_t i = 0; i < keep; ++i) {
        mantissa = mantissa * 10 + info.head[i];
    }
    if (dropped == 0) {
        return mantissa;
    }
    const uint8_t rounding = info.head[keep];
    const Py_ssize_t stored = std::min<Py_ssize_t>(info.count, sizeof info.head);
    const bool above_half =
        info.tail_nonzero || std::any_of(info.head + keep + 1, info.head + stored, [](uint8_t d) { return d != 0; });
    if (rounding > 5 || (rounding == 5 && (above_half || (mantissa & 1) != 0))) {
        ++mantissa;
    }
    return mantissa;
}

// Fits the digits into 96 bits and at most 28 fractional digits, rounding
// once at the final position: a fraction gives up digits until the
// mantissa fits, an integer that does not fit overflows.
int fit_managed_decimal(const PyDecimalConvInfo &info, uint32_t *words) {
    const int64_t exponent = info.exponent;
    Mantissa mantissa = 0;
    uint64_t scale = 0;
    if (info.count != 0) {
        if (exponent > kMaxDigits - info.count) {
            PyErr_SetString(PyExc_OverflowError, kTooLarge);
            return 0;
        }
        if (exponent >= 0) {
            mantissa = py_to_clr_accept_decimal_mantissa(info, 0);
            for (int64_t i = 0; i < exponent; ++i) {
                mantissa *= 10;
            }
        } else {
            const uint64_t fraction = 0 - static_cast<uint64_t>(exponent);
            const uint64_t excess_fraction = fraction > uint64_t{kMaxScale} ? fraction - kMaxScale : 0;
            const uint64_t excess_digits = info.count > kMaxDigits ? uint64_t(info.count - kMaxDigits) : 0;
            uint64_t dropped = std::max(excess_fraction, excess_digits);
            for (;;) {
                mantissa = py_to_clr_accept_decimal_mantissa(info, dropped);
                scale = fraction - dropped;
                if (mantissa <= kMaxMantissa || scale == 0) {
                    break;
                }
                ++dropped;
            }
        }
        if (mantissa > kMaxMantissa) {
            PyErr_SetString(PyExc_OverflowError, kTooLarge);
            return 0;
        }
    }
    // A zero is the plain managed zero, whatever the sign and exponent.
    const bool zero = mantissa == 0;
    words[0] = static_cast<uint32_t>(mantissa);
    words[1] = static_cast<uint32_t>(mantissa >> 32);
    words[2] = static_cast<uint32_t>(mantissa >> 64);
    words[3] = zero ? 0 : static_cast<uint32_t>(scale) << kScaleShift | (info.sign != 0 ? kSignBit : 0);
    return 1;
}

// 1 when obj is an instance of decimal.<type_name>, 0 when not, -1 with the
// error.
int is_decimal_instance(PyObject *obj, PyObject *type_name) {
    PyObject *type = PyShImport_ImportType(PyWrpIdModuleName_Decimal, type_name);
    if (type == nullptr) {
        return -1;
    }
    int instance = PyObject_IsInstance(obj, type);
    Py_DECREF(type);
    return instance;
}

} // namespace

int fn_conv_py_decimal_tuple_to_clr_decimal(PyObject *tuple, uint32_t *words) {
    PyDecimalConvInfo info;
    if (!read_exponent(tuple, &info.exponent) || !read_sign(tuple, &info) || !read_digits(tuple, &info)) {
        return 0;
    }
    return fit_managed_decimal(info, words);
}

int fn_conv_py_decimal_to_clr_decimal(PyObject *obj, void *out) {
    auto *words = static_cast<uint32_t *>(out);
    int is_tuple = is_decimal_instance(obj, PyWrpIdTypeName_DecimalTuple);
    if (is_tuple != 0) {
        return is_tuple > 0 ? fn_conv_py_decimal_tuple_to_clr_decimal(obj, words) : 0;
    }
    int is_decimal = is_decimal_instance(obj, PyWrpIdTypeName_Decimal);
    if (is_decimal <= 0) {
        if (is_decimal == 0) {
            PyErr_Format(PyExc_TypeError, "can't build Decimal from '%s'", Py_TYPE(obj)->tp_name);
        }
        return 0;
    }
    PyObject *tuple = PyObject_CallMethodObjArgs(obj, PyWrpIdDecimal_AsTuple, nullptr);
    if (tuple == nullptr) {
        return 0;
    }
    int converted = fn_conv_py_decimal_tuple_to_clr_decimal(tuple, words);
    Py_DECREF(tuple);
    return converted;
}

PyObject *fn_conv_clr_decimal_to_py_decimal(const uint32_t *words) {
    Mantissa mantissa = Mantissa(words[2]) << 64 | Mantissa(words[1]) << 32 | words[0];
    uint8_t reversed[kMaxDigits];
    Py_ssize_t count = 0;
    do {
        reversed[count++] = static_cast<uint8_t>(mantissa % 10);
        mantissa /= 10;
    } while (mantissa != 0);

    PyObject *digits = PyTuple_New(count);
    if (digits == nullptr) {
        return nullptr;
    }
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject *digit = PyLong_FromLong(reversed[count - 1 - i]);
        if (digit == nullptr) {
            Py_DECREF(digits);
            return nullptr;
        }
        PyTuple_SET_ITEM(digits, i, digit);
    }
    const int sign = (words[3] & kSignBit) != 0;
    const int scale = static_cast<int>(words[3] >> kScaleShift & 0xFF);
    PyObject *parts = Py_BuildValue("(iNi)", sign, digits, -scale);
    if (parts == nullptr) {
        return nullptr;
    }
    PyObject *result = nullptr;
    PyObject *type = PyShImport_ImportType(PyWrpIdModuleName_Decimal, PyWrpIdTypeName_Decimal);
    if (type != nullptr) {
        result = PyObject_CallFunctionObjArgs(type, parts, nullptr);
        Py_DECREF(type);
    }
    Py_DECREF(parts);
    return result;
}

// The import, the Decimal's methods and constructor are Python code; the
// managed side reads numbers and gets a Decimal.
ZORVIK_CALLBACK int32_t fn_read_py_decimal(PyObject *obj, uint32_t *words) {
    return fn_conv_py_decimal_to_clr_decimal(obj, words);
}

ZORVIK_CALLBACK int32_t fn_read_py_decimal_tuple(PyObject *tuple, uint32_t *words) {
    return fn_conv_py_decimal_tuple_to_clr_decimal(tuple, words);
}

ZORVIK_CALLBACK PyObject *fn_write_py_decimal(const uint32_t *words) {
    return fn_conv_clr_decimal_to_py_decimal(words);
}
