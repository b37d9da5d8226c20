// Native module `_bench_converters`, for bench/per_call.py: an enumeration
// argument converted as a generated method converts it, through the
// enumeration's own converter, and no call after it, so that the conversion
// is measured alone.
#include "generated_declarations.h"
#include "tests/native/test_module.h"
#include "wrappers/dispatch.h"

namespace {

// wrap_mode_arg(member): converts the WrapMode member; returns None.
PyObject *wrap_mode_arg(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (count != 1) {
        PyErr_SetString(PyExc_TypeError, "wrap_mode_arg() takes one argument");
        return nullptr;
    }
    int32_t value;
    if (!wrpPy_conv_py_to_clr_F2CC5E1D_WrapMode(args[0], &value)) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyMethodDef g_methods[] = {
    {"wrap_mode_arg", zorvik::as_cfunction(wrap_mode_arg), METH_FASTCALL, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_bench_converters", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__bench_converters(void) { return fn_start_test_module(&g_definition); }
