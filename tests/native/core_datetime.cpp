// Test-only module `_core_datetime`: drives the date and time converters as
// the generated code calls them, and the readers and builders as the managed
// side calls them.  DateTime words come back as unsigned ints (kind bits
// included); every other word as a signed int.
#include <vector>

#include "core/conv_datetime.h"
#include "core/datetime_api.h"
#include "tests/native/test_module.h"

namespace {

PyObject *to_datetime(PyObject *, PyObject *obj) {
    int64_t word = 0;
    if (!fn_conv_py_datetime_to_clr_datetime(obj, &word)) {
        return nullptr;
    }
    return PyLong_FromUnsignedLongLong(static_cast<uint64_t>(word));
}

PyObject *to_datetimeoffset(PyObject *, PyObject *obj) {
    int64_t record[2] = {0, 0};
    if (!fn_conv_py_datetime_to_clr_datetimeoffset(obj, record)) {
        return nullptr;
    }
    return Py_BuildValue("LL", static_cast<long long>(record[0]), static_cast<long long>(record[1]));
}

PyObject *to_timespan(PyObject *, PyObject *obj) {
    int64_t ticks = 0;
    return fn_conv_py_datetimedelta_to_clr_timespan(obj, &ticks) ? PyLong_FromLongLong(ticks) : nullptr;
}

// (1, DateTime word) or (2, clock ticks, offset ticks).
PyObject *read_words(int32_t (*reader)(PyObject *, int64_t *), PyObject *obj) {
    int64_t words[2] = {0, 0};
    switch (reader(obj, words)) {
    case 0:
        return nullptr;
    case 1:
        return Py_BuildValue("iK", 1, static_cast<unsigned long long>(words[0]));
    default:
        return Py_BuildValue("iLL", 2, static_cast<long long>(words[0]), static_cast<long long>(words[1]));
    }
}

PyObject *read_datetime(PyObject *, PyObject *obj) { return read_words(fn_read_py_vers_datetime, obj); }

PyObject *read_time(PyObject *, PyObject *obj) { return read_words(fn_read_py_vers_time, obj); }

PyObject *read_date(PyObject *, PyObject *obj) {
    int64_t word = 0;
    return fn_read_py_vers_date(obj, &word) ? PyLong_FromUnsignedLongLong(static_cast<uint64_t>(word)) : nullptr;
}

PyObject *read_timedelta(PyObject *, PyObject *obj) {
    int64_t ticks = 0;
    return fn_read_py_datetimedelta(obj, &ticks) ? PyLong_FromLongLong(ticks) : nullptr;
}

// builder(word, offset): the word is taken modulo 2^64, so kind bits may be
// given as an unsigned int.
template <PyObject *(*builder)(const int64_t *)>
PyObject *build_record(PyObject *, PyObject *args) {
    unsigned long long word;
    long long offset = 0;
    if (!PyArg_ParseTuple(args, "K|L", &word, &offset)) {
        return nullptr;
    }
    const int64_t record[2] = {static_cast<int64_t>(word), offset};
    return builder(record);
}

template <PyObject *(*builder)(int64_t)>
PyObject *build_timedelta(PyObject *, PyObject *arg) {
    const long long ticks = PyLong_AsLongLong(arg);
    if (ticks == -1 && PyErr_Occurred()) {
        return nullptr;
    }
    return builder(ticks);
}

// write_timezone(offset ticks, name or None[, unit count]): the name as
// UTF-16 units; the count defaults to their number (-1 without a name).
PyObject *write_timezone(PyObject *, PyObject *args) {
    long long offset;
    PyObject *name;
    int count = -1;
    if (!PyArg_ParseTuple(args, "LO|i", &offset, &name, &count)) {
        return nullptr;
    }
    std::vector<uint16_t> units;
    if (name != Py_None) {
        PyObject *encoded = PyUnicode_AsEncodedString(name, "utf-16-le", "surrogatepass");
        if (encoded == nullptr) {
            return nullptr;
        }
        const auto *bytes = reinterpret_cast<const unsigned char *>(PyBytes_AS_STRING(encoded));
        for (Py_ssize_t i = 0; i + 1 < PyBytes_GET_SIZE(encoded); i += 2) {
            units.push_back(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
        }
        Py_DECREF(encoded);
        if (PyTuple_GET_SIZE(args) < 3) {
            count = static_cast<int>(units.size());
        }
    }
    units.push_back(0);
    return fn_write_py_timezone(units.data(), count, offset);
}

// The address the module-wide datetime interface pointer holds.
PyObject *datetime_api(PyObject *, PyObject *) { return PyLong_FromVoidPtr(ZORVIK_MODULE_VARIABLE(PyDateTimeAPI)); }

PyMethodDef g_methods[] = {
    {"to_datetime", to_datetime, METH_O, nullptr},
    {"to_datetimeoffset", to_datetimeoffset, METH_O, nullptr},
    {"to_timespan", to_timespan, METH_O, nullptr},
    {"read_datetime", read_datetime, METH_O, nullptr},
    {"read_date", read_date, METH_O, nullptr},
    {"read_time", read_time, METH_O, nullptr},
    {"read_timedelta", read_timedelta, METH_O, nullptr},
    {"write_date_time", build_record<fn_write_py_date_time>, METH_VARARGS, nullptr},
    {"clr_datetime_to_py", build_record<fn_conv_clr_datetime_to_py_datetime>, METH_VARARGS, nullptr},
    {"write_date_time_offset", build_record<fn_write_py_date_time_offset>, METH_VARARGS, nullptr},
    {"clr_datetimeoffset_to_py", build_record<fn_conv_clr_datetimeoffset_to_py_datetime>, METH_VARARGS, nullptr},
    {"write_datetimedelta", build_timedelta<fn_write_py_datetimedelta>, METH_O, nullptr},
    {"clr_timespan_to_py", build_timedelta<fn_conv_clr_timespan_to_py_datetimedelta>, METH_O, nullptr},
    {"write_timezone", write_timezone, METH_VARARGS, nullptr},
    {"datetime_api", datetime_api, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_core_datetime", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__core_datetime(void) { return fn_start_test_module(&g_definition); }
