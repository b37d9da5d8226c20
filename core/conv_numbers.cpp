/*
 * Converts Python numbers to fixed-width C++ values and back. The integer argument converters
 * share one template, which applies a type rule, reads 64 bits, tests the range and only then
 * writes; the two floating-point converters share a reader that takes a float or an integer under
 * the same rule. The read callbacks leave that rule out and rely on the interpreter's own
 * conversions. The write callbacks each wrap a single interpreter call.
 */
#include "core/conv_numbers.h"

#include <limits>
#include <type_traits>

#include "core/identifiers.h"
#include "core/imports.h"

namespace {

// The 64-bit targets skip the range test because long already has their width. With a 32-bit long,
// as on 64-bit Windows, they would refuse values that fit, so the build stops instead.
static_assert(sizeof(long) == sizeof(int64_t), "integers are read as long and printed through %li and %lu");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "narrowing a double relies on IEEE rounding (out-of-range values become infinities)");

// The metaclass of every enumeration.  It is public as enum.EnumType only
// from 3.11; before that it is taken from IntEnum, so every version tests
// against the same class.
PyObject *import_enum_metaclass() {
#if PY_VERSION_HEX >= 0x030B0000
    return PyShImport_ImportType(PyWrpIdModuleName_Enum, PyWrpIdTypeName_EnumType);
#else
    PyObject *int_enum = PyShImport_ImportType(PyWrpIdModuleName_Enum, PyWrpIdTypeName_IntEnum);
    if (int_enum == nullptr) {
        return nullptr;
    }
    // Py_TYPE gives a borrowed reference, so the metaclass gets its own before IntEnum is
    // released. The caller then owns the result in both branches.
    PyObject *metaclass = reinterpret_cast<PyObject *>(Py_TYPE(int_enum));
    Py_INCREF(metaclass);
    Py_DECREF(int_enum);
    return metaclass;
#endif
}

// The integer rule, refusing with `type_error` (one %s: the type name).
bool accept_integer(PyObject *obj, const char *type_error) {
    // A rule of -1 means the test itself failed with an exception pending. It counts as a refusal,
    // but that exception must not be replaced by the TypeError.
    int rule = PyShLong_Check(obj);
    if (rule == 0) {
        PyErr_Format(PyExc_TypeError, type_error, Py_TYPE(obj)->tp_name);
    }
    return rule == 1;
}

const char kIntegerExpected[] = "integer argument expected, got '%s'";
const char kNumericExpected[] = "numeric argument expected, got '%s'";

// The OverflowError text of each narrow target; 64-bit targets take the
// interpreter's own error.
template <typename T> constexpr const char *kOutOfRange = nullptr;
// The format has to match Wide<T>, the type passed to PyErr_Format: %li for signed and %lu for
// unsigned targets. The value is passed before narrowing, so the text shows the number the caller
// gave.
template <> constexpr const char *kOutOfRange<int8_t> = "value '%li' is out of the INT8 range";
template <> constexpr const char *kOutOfRange<uint8_t> = "value '%lu' is out of the UINT8 range";
template <> constexpr const char *kOutOfRange<int16_t> = "value '%li' is out of the INT16 range";
template <> constexpr const char *kOutOfRange<uint16_t> = "value '%lu' is out of the UINT16 range";
template <> constexpr const char *kOutOfRange<int32_t> = "value '%li' is out of the INT32 range";
template <> constexpr const char *kOutOfRange<uint32_t> = "value '%lu' is out of the UINT32 range";

template <typename T> using Wide = std::conditional_t<std::is_signed_v<T>, long, unsigned long>;

// Reads the integer at 64 bits, signed or unsigned as T is; false with the
// interpreter's OverflowError (beyond 64 bits, or negative for unsigned).
template <typename T> bool read_wide(PyObject *obj, Wide<T> *value) {
    if constexpr (std::is_signed_v<T>) {
        *value = PyLong_AsLong(obj);
    } else {
        *value = PyLong_AsUnsignedLong(obj);
    }
    // All bits set is also a valid result (-1, or 18446744073709551615 when unsigned), so it means
    // failure only together with a pending exception.
    return !(*value == static_cast<Wide<T>>(-1) && PyErr_Occurred());
}

template <typename T> bool fits(Wide<T> value) {
    if constexpr (std::is_signed_v<T>) {
        return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
    } else {
        return value <= std::numeric_limits<T>::max();
    }
}

template <typename T> int convert_integer(PyObject *obj, void *out) {
    Wide<T> value;
    if (!accept_integer(obj, kIntegerExpected) || !read_wide<T>(obj, &value)) {
        return 0;
    }
    // For uint8_t, 256 is read without trouble and refused here, while -1 has already failed in
    // read_wide. The 64-bit targets must stay out of this branch, since their kOutOfRange text is
    // null.
    if constexpr (sizeof(T) < sizeof(Wide<T>)) {
        if (!fits<T>(value)) {
            PyErr_Format(PyExc_OverflowError, kOutOfRange<T>, value);
            return 0;
        }
    }
    *static_cast<T *>(out) = static_cast<T>(value);
    return 1;
}

// A float as it is; an integer by the integer rule, through signed and then
// unsigned 64 bits, rounded to the nearest double.
bool read_number(PyObject *obj, double *value) {
    if (PyFloat_Check(obj)) {
        *value = PyFloat_AsDouble(obj);
        return !(*value == -1.0 && PyErr_Occurred());
    }
    if (!accept_integer(obj, kNumericExpected)) {
        return false;
    }
    // Above 2^53 not every integer has its own double: 9007199254740993 becomes 9007199254740992.
    long long as_signed = PyLong_AsLongLong(obj);
    if (!(as_signed == -1 && PyErr_Occurred())) {
        *value = static_cast<double>(as_signed);
        return true;
    }
    // The signed read has left its OverflowError pending. Unless it is cleared, 2^64 - 1 would
    // look like a failure below, because its value equals the error marker.
    PyErr_Clear();
    unsigned long long as_unsigned = PyLong_AsUnsignedLongLong(obj);
    if (as_unsigned == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
        return false;
    }
    *value = static_cast<double>(as_unsigned);
    return true;
}

} // namespace

// The integer rule: 1 for an exact int or a member of an enumeration derived from int, 0 for a
// bool, another int subclass or any other object, -1 with an exception set. Exact ints are
// answered before the enum module is needed.
int PyShLong_Check(PyObject *obj) {
    if (PyLong_CheckExact(obj)) {
        return 1;
    }
    if (!PyLong_Check(obj) || PyBool_Check(obj)) {
        return 0;
    }
    PyObject *metaclass = import_enum_metaclass();
    if (metaclass == nullptr) {
        return -1;
    }
    // The object's type is tested, not the object: the class of an IntEnum member is an instance
    // of the enum metaclass, while an ordinary int subclass is an instance of type.
    int member = PyObject_IsInstance(reinterpret_cast<PyObject *>(Py_TYPE(obj)), metaclass);
    Py_DECREF(metaclass);
    return member;
}

// In each of these converters `out` must point to storage of exactly the template's type, since
// convert_integer writes that many bytes through it.
int fn_conv_py_long_to_clr_int8(PyObject *obj, void *out) { return convert_integer<int8_t>(obj, out); }
int fn_conv_py_ulong_to_clr_uint8(PyObject *obj, void *out) { return convert_integer<uint8_t>(obj, out); }
int fn_conv_py_long_to_clr_int16(PyObject *obj, void *out) { return convert_integer<int16_t>(obj, out); }
int fn_conv_py_ulong_to_clr_uint16(PyObject *obj, void *out) { return convert_integer<uint16_t>(obj, out); }
int fn_conv_py_long_to_clr_int32(PyObject *obj, void *out) { return convert_integer<int32_t>(obj, out); }
int fn_conv_py_ulong_to_clr_uint32(PyObject *obj, void *out) { return convert_integer<uint32_t>(obj, out); }
int fn_conv_py_long_to_clr_int64(PyObject *obj, void *out) { return convert_integer<int64_t>(obj, out); }
int fn_conv_py_ulong_to_clr_uint64(PyObject *obj, void *out) { return convert_integer<uint64_t>(obj, out); }

int fn_conv_py_float_to_clr_double(PyObject *obj, void *out) {
    double value;
    if (!read_number(obj, &value)) {
        return 0;
    }
    *static_cast<double *>(out) = value;
    return 1;
}

// Goes through double, so an integer is rounded twice, and 1e39 becomes infinity without an
// exception.
int fn_conv_py_float_to_clr_float(PyObject *obj, void *out) {
    double value;
    if (!read_number(obj, &value)) {
        return 0;
    }
    *static_cast<float *>(out) = static_cast<float>(value); // to nearest, no range check
    return 1;
}

// Accepts True and False alone, so the integers 0 and 1 are refused. The result fills an int32_t,
// so `out` needs four bytes, not the one of a C++ bool.
int fn_conv_py_bool_to_clr_bool(PyObject *obj, void *out) {
    if (!PyBool_Check(obj)) {
        PyErr_Format(PyExc_TypeError, "can't build bool from '%s'", Py_TYPE(obj)->tp_name);
        return 0;
    }
    *static_cast<int32_t *>(out) = obj == Py_True;
    return 1;
}

// In the value readers an object's __bool__, __len__, __index__ or
// __float__ is Python code; they hand back numbers.
ZORVIK_CALLBACK int32_t fn_read_py_bool(PyObject *obj) {
    // Has three results: 1, 0, or -1 with an exception set when the truth test raises.
    return PyObject_IsTrue(obj);
}

// Returns the narrowest form that holds the value: 2147483647 is INT32, 2147483648 is INT64 and
// 2^63 is UINT64. In the last case the word carries the unsigned bits and looks negative until it
// is reinterpreted.
ZORVIK_CALLBACK int32_t fn_read_py_vers_long(PyObject *obj, int64_t *word) {
    long long as_signed = PyLong_AsLongLong(obj);
    if (!(as_signed == -1 && PyErr_Occurred())) {
        *word = as_signed;
        bool fits_int32 = as_signed >= INT32_MIN && as_signed <= INT32_MAX;
        return fits_int32 ? ZORVIK_VERS_LONG_INT32 : ZORVIK_VERS_LONG_INT64;
    }
    PyErr_Clear();
    unsigned long long as_unsigned = PyLong_AsUnsignedLongLong(obj);
    if (!(as_unsigned == static_cast<unsigned long long>(-1) && PyErr_Occurred())) {
        *word = static_cast<int64_t>(as_unsigned);
        return ZORVIK_VERS_LONG_UINT64;
    }
    // Whatever made both reads fail is replaced by one TypeError, so an int of 2^64 is also
    // reported by its type name.
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError, "can't build integer value from '%s'", Py_TYPE(obj)->tp_name);
    return 0;
}

// Unlike read_number this has no integer rule, so a bool is read as 0.0 or 1.0.
ZORVIK_CALLBACK int32_t fn_read_py_double(PyObject *obj, double *value) {
    double read = PyFloat_AsDouble(obj);
    if (read == -1.0 && PyErr_Occurred()) {
        return 0;
    }
    *value = read;
    return 1;
}

ZORVIK_CALLBACK PyObject *fn_write_py_bool(int32_t value) { return PyBool_FromLong(value); }
ZORVIK_CALLBACK PyObject *fn_write_py_long(int32_t value) { return PyLong_FromLong(value); }
ZORVIK_CALLBACK PyObject *fn_write_py_ulong(uint32_t value) { return PyLong_FromUnsignedLong(value); }
ZORVIK_CALLBACK PyObject *fn_write_py_longlong(int64_t value) { return PyLong_FromLongLong(value); }
ZORVIK_CALLBACK PyObject *fn_write_py_ulonglong(uint64_t value) { return PyLong_FromUnsignedLongLong(value); }
ZORVIK_CALLBACK PyObject *fn_write_py_double(double value) { return PyFloat_FromDouble(value); }
