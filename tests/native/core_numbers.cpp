// Test-only module `_core_numbers`: drives the value converters as the
// generated wrappers do ("O&" converters, by-reference lists) and the read
// and write entries as the managed side does.
#include <cstring>
#include <type_traits>

#include "core/conv_byref.h"
#include "core/conv_decimal.h"
#include "core/conv_guid.h"
#include "core/conv_numbers.h"
#include "core/conv_version.h"
#include "tests/native/test_module.h"

namespace {

// Output storage of any converter, filled with a pattern before each call
// so that a converter writing on failure is caught.
struct Output {
    alignas(8) unsigned char raw[32];
};
constexpr unsigned char kUnwritten = 0xA5;

template <typename T> T output_as(const Output &output) {
    T value;
    std::memcpy(&value, output.raw, sizeof value);
    return value;
}

template <typename T> PyObject *number_result(const Output &output) {
    T value = output_as<T>(output);
    if constexpr (std::is_floating_point_v<T>) {
        return PyFloat_FromDouble(value);
    } else if constexpr (std::is_signed_v<T>) {
        return PyLong_FromLongLong(value);
    } else {
        return PyLong_FromUnsignedLongLong(value);
    }
}

// The four words as a tuple (low, middle, high, flags).
PyObject *decimal_result(const Output &output) {
    uint32_t w[ZORVIK_DECIMAL_WORDS];
    std::memcpy(w, output.raw, sizeof w);
    return Py_BuildValue("(kkkk)", static_cast<unsigned long>(w[0]), static_cast<unsigned long>(w[1]),
                         static_cast<unsigned long>(w[2]), static_cast<unsigned long>(w[3]));
}

PyObject *guid_result(const Output &output) {
    return PyBytes_FromStringAndSize(reinterpret_cast<const char *>(output.raw), ZORVIK_GUID_SIZE);
}

// (count, components...) with only the components the count covers.
PyObject *version_result(const Output &output) {
    auto version = output_as<PySysVersionArg>(output);
    Py_ssize_t shown = version.count < 0 ? 0 : version.count;
    PyObject *result = PyTuple_New(1 + shown);
    if (result == nullptr) {
        return nullptr;
    }
    for (Py_ssize_t i = 0; i <= shown; ++i) {
        PyObject *item = PyLong_FromLong(i == 0 ? version.count : version.components[i - 1]);
        if (item == nullptr) {
            Py_DECREF(result);
            return nullptr;
        }
        PyTuple_SET_ITEM(result, i, item);
    }
    return result;
}

struct ConverterEntry {
    const char *name;
    PyShArgConverter convert;
    PyObject *(*result)(const Output &);
};

const ConverterEntry kConverters[] = {
    {"int8", fn_conv_py_long_to_clr_int8, number_result<int8_t>},
    {"uint8", fn_conv_py_ulong_to_clr_uint8, number_result<uint8_t>},
    {"int16", fn_conv_py_long_to_clr_int16, number_result<int16_t>},
    {"uint16", fn_conv_py_ulong_to_clr_uint16, number_result<uint16_t>},
    {"int32", fn_conv_py_long_to_clr_int32, number_result<int32_t>},
    {"uint32", fn_conv_py_ulong_to_clr_uint32, number_result<uint32_t>},
    {"int64", fn_conv_py_long_to_clr_int64, number_result<int64_t>},
    {"uint64", fn_conv_py_ulong_to_clr_uint64, number_result<uint64_t>},
    {"double", fn_conv_py_float_to_clr_double, number_result<double>},
    {"float", fn_conv_py_float_to_clr_float, number_result<float>},
    {"bool", fn_conv_py_bool_to_clr_bool, number_result<int32_t>},
    {"decimal", fn_conv_py_decimal_to_clr_decimal, decimal_result},
    {"guid", fn_conv_py_uuid_to_clr_guid, guid_result},
    {"version", fn_conv_py_tuple_to_clr_version, version_result},
};

const ConverterEntry *find_converter(const char *name) {
    for (const ConverterEntry &entry : kConverters) {
        if (std::strcmp(entry.name, name) == 0) {
            return &entry;
        }
    }
    PyErr_Format(PyExc_LookupError, "no converter '%s'", name);
    return nullptr;
}

bool untouched(const Output &output) {
    for (unsigned char byte : output.raw) {
        if (byte != kUnwritten) {
            return false;
        }
    }
    return true;
}

// A failed conversion must leave an exception and the output as it was.
PyObject *failure(const Output &output) {
    if (!PyErr_Occurred()) {
        PyErr_SetString(PyExc_AssertionError, "converter failed without an exception");
    } else if (!untouched(output)) {
        PyErr_SetString(PyExc_AssertionError, "converter wrote its output on failure");
    }
    return nullptr;
}

// convert(name, obj): the converted value, or the converter's exception.
PyObject *convert(PyObject *, PyObject *args) {
    const char *name;
    PyObject *obj;
    if (!PyArg_ParseTuple(args, "sO", &name, &obj)) {
        return nullptr;
    }
    const ConverterEntry *entry = find_converter(name);
    if (entry == nullptr) {
        return nullptr;
    }
    Output output;
    std::memset(output.raw, kUnwritten, sizeof output.raw);
    int status = entry->convert(obj, output.raw);
    if (status != 1) {
        return status == 0 ? failure(output) : PyErr_Format(PyExc_AssertionError, "converter gave %d", status);
    }
    if (PyErr_Occurred()) {
        return PyErr_Format(PyExc_AssertionError, "converter succeeded with an exception pending");
    }
    return entry->result(output);
}

PyObject *long_check(PyObject *, PyObject *obj) {
    int answer = PyShLong_Check(obj);
    return answer < 0 ? nullptr : PyLong_FromLong(answer);
}

// ---- read entries -------------------------------------------------------------

PyObject *read_bool(PyObject *, PyObject *obj) {
    int32_t answer = fn_read_py_bool(obj);
    return answer < 0 ? nullptr : PyLong_FromLong(answer);
}

// (result code, word); the exception for code 0.
PyObject *read_vers_long(PyObject *, PyObject *obj) {
    int64_t word = 0x5A5A5A5A5A5A5A5A;
    int32_t code = fn_read_py_vers_long(obj, &word);
    if (code == 0) {
        return nullptr;
    }
    return code == ZORVIK_VERS_LONG_UINT64 ? Py_BuildValue("(iK)", code, static_cast<unsigned long long>(word))
                                           : Py_BuildValue("(iL)", code, static_cast<long long>(word));
}

PyObject *read_double(PyObject *, PyObject *obj) {
    double value = 0;
    return fn_read_py_double(obj, &value) ? PyFloat_FromDouble(value) : nullptr;
}

PyObject *read_decimal_words(int32_t (*reader)(PyObject *, uint32_t *), PyObject *obj) {
    Output output;
    std::memset(output.raw, kUnwritten, sizeof output.raw);
    if (reader(obj, reinterpret_cast<uint32_t *>(output.raw)) != 1) {
        return failure(output);
    }
    return decimal_result(output);
}

PyObject *read_decimal(PyObject *, PyObject *obj) { return read_decimal_words(fn_read_py_decimal, obj); }
PyObject *read_decimal_tuple(PyObject *, PyObject *obj) { return read_decimal_words(fn_read_py_decimal_tuple, obj); }

// The GUID reader has no result: the pending exception tells a failure.
PyObject *read_guid(PyObject *, PyObject *obj) {
    Output output;
    std::memset(output.raw, kUnwritten, sizeof output.raw);
    fn_read_py_guid(obj, output.raw);
    return PyErr_Occurred() ? failure(output) : guid_result(output);
}

// ---- write entries ------------------------------------------------------------

PyObject *write_bool(PyObject *, PyObject *args) {
    int value;
    return PyArg_ParseTuple(args, "i", &value) ? fn_write_py_bool(value) : nullptr;
}

PyObject *write_long(PyObject *, PyObject *args) {
    int value;
    return PyArg_ParseTuple(args, "i", &value) ? fn_write_py_long(value) : nullptr;
}

PyObject *write_ulong(PyObject *, PyObject *args) {
    unsigned int value;
    return PyArg_ParseTuple(args, "I", &value) ? fn_write_py_ulong(value) : nullptr;
}

PyObject *write_longlong(PyObject *, PyObject *args) {
    long long value;
    return PyArg_ParseTuple(args, "L", &value) ? fn_write_py_longlong(value) : nullptr;
}

PyObject *write_ulonglong(PyObject *, PyObject *args) {
    unsigned long long value;
    return PyArg_ParseTuple(args, "K", &value) ? fn_write_py_ulonglong(value) : nullptr;
}

PyObject *write_double(PyObject *, PyObject *args) {
    double value;
    return PyArg_ParseTuple(args, "d", &value) ? fn_write_py_double(value) : nullptr;
}

// write_decimal((low, middle, high, flags)); the words must stay as given.
PyObject *write_decimal(PyObject *, PyObject *args) {
    unsigned int w[ZORVIK_DECIMAL_WORDS];
    if (!PyArg_ParseTuple(args, "(IIII)", &w[0], &w[1], &w[2], &w[3])) {
        return nullptr;
    }
    uint32_t words[ZORVIK_DECIMAL_WORDS] = {w[0], w[1], w[2], w[3]};
    PyObject *result = fn_write_py_decimal(words);
    if (result != nullptr && std::memcmp(words, w, sizeof words) != 0) {
        Py_DECREF(result);
        return PyErr_Format(PyExc_AssertionError, "the decimal builder changed its words");
    }
    return result;
}

PyObject *write_guid(PyObject *, PyObject *args) {
    const char *bytes;
    Py_ssize_t length;
    if (!PyArg_ParseTuple(args, "y#", &bytes, &length)) {
        return nullptr;
    }
    if (length != ZORVIK_GUID_SIZE) {
        return PyErr_Format(PyExc_ValueError, "16 bytes expected");
    }
    return fn_write_py_guid(reinterpret_cast<const uint8_t *>(bytes));
}

// write_sysversion(count, *components)
PyObject *write_sysversion(PyObject *, PyObject *args) {
    PySysVersionArg version = {0, {-7, -7, -7, -7}};
    if (!PyArg_ParseTuple(args, "i|iiii", &version.count, &version.components[0], &version.components[1],
                          &version.components[2], &version.components[3])) {
        return nullptr;
    }
    return fn_write_py_sysversion(&version);
}

// ---- by-reference and out parameters --------------------------------------------

// call_byref(list, converter name, output): a method with one by-reference
// parameter: converts item 0, "calls", puts output into the list and
// returns its own result, the converted input.
PyObject *call_byref(PyObject *, PyObject *args) {
    PyObject *argument, *output_value;
    const char *name;
    if (!PyArg_ParseTuple(args, "OsO", &argument, &name, &output_value)) {
        return nullptr;
    }
    const ConverterEntry *entry = find_converter(name);
    if (entry == nullptr) {
        return nullptr;
    }
    Output output;
    std::memset(output.raw, kUnwritten, sizeof output.raw);
    PyParamByRef param = {nullptr, entry->convert, output.raw};
    PyObject *parsed = PyTuple_Pack(1, argument);
    if (parsed == nullptr) {
        return nullptr;
    }
    int ok = PyArg_ParseTuple(parsed, "O&", fn_conv_py_parbyref_to_clr_parbyref, &param);
    Py_DECREF(parsed);
    if (!ok) {
        return nullptr;
    }
    if (param.list != argument) {
        return PyErr_Format(PyExc_AssertionError, "the record does not hold the list");
    }
    PyObject *result = entry->result(output);
    if (result == nullptr) {
        return nullptr;
    }
    Py_INCREF(output_value);
    if (fn_push_parbyref_outvalue(param.list, output_value) != 0) {
        Py_DECREF(result);
        return nullptr;
    }
    return result;
}

// call_out(argument, output): a method with one out parameter; returns None.
PyObject *call_out(PyObject *, PyObject *args) {
    PyObject *list = nullptr, *output_value;
    if (!PyArg_ParseTuple(args, "O&O", fn_conv_py_orefpar_to_clr_orefpar, &list, &output_value)) {
        return nullptr;
    }
    Py_INCREF(output_value);
    if (fn_push_parbyref_outvalue(list, output_value) != 0) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

// push_failed_value(list): the output conversion failed (no value).
PyObject *push_failed_value(PyObject *, PyObject *list) {
    PyErr_SetString(PyExc_OverflowError, "output conversion failed");
    if (fn_push_parbyref_outvalue(list, nullptr) != -1) {
        return PyErr_Format(PyExc_AssertionError, "a missing value was stored");
    }
    return nullptr;
}

PyMethodDef g_methods[] = {
    {"convert", convert, METH_VARARGS, nullptr},
    {"long_check", long_check, METH_O, nullptr},
    {"read_bool", read_bool, METH_O, nullptr},
    {"read_vers_long", read_vers_long, METH_O, nullptr},
    {"read_double", read_double, METH_O, nullptr},
    {"read_decimal", read_decimal, METH_O, nullptr},
    {"read_decimal_tuple", read_decimal_tuple, METH_O, nullptr},
    {"read_guid", read_guid, METH_O, nullptr},
    {"write_bool", write_bool, METH_VARARGS, nullptr},
    {"write_long", write_long, METH_VARARGS, nullptr},
    {"write_ulong", write_ulong, METH_VARARGS, nullptr},
    {"write_longlong", write_longlong, METH_VARARGS, nullptr},
    {"write_ulonglong", write_ulonglong, METH_VARARGS, nullptr},
    {"write_double", write_double, METH_VARARGS, nullptr},
    {"write_decimal", write_decimal, METH_VARARGS, nullptr},
    {"write_guid", write_guid, METH_VARARGS, nullptr},
    {"write_sysversion", write_sysversion, METH_VARARGS, nullptr},
    {"call_byref", call_byref, METH_VARARGS, nullptr},
    {"call_out", call_out, METH_VARARGS, nullptr},
    {"push_failed_value", push_failed_value, METH_O, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_core_numbers", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__core_numbers(void) { return fn_start_test_module(&g_definition); }
