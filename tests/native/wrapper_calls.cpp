// Test-only module `_wrapper_calls`: the call path of wrappers/dispatch.h
// and the static-member getter over members of shapes no catalogued member
// has yet, bound to Point's table (every thunk here ignores the entry it is
// handed and plays the managed side itself), and what the calls' ends looked at.
#include "core/call_scope.h"
#include "core/taken_table.h"
#include "core/conv_bytes.h"
#include "core/conv_numbers.h"
#include "core/handles.h"
#include "generated_declarations.h"
#include "tests/native/test_module.h"
#include "wrappers/dispatch.h"
#include "wrappers/value_type.h"

namespace {

using zorvik::ArgSlot;
using zorvik::ArgValue;
using zorvik::OverloadDescription;
using zorvik::ParamDescription;
using zorvik::ParamTarget;
using zorvik::ResultDescription;
using zorvik::ResultKind;

// The module's Point table, copied from it as the test module starts: the
// descriptions below are built as it loads, before the module is reached.
zorvik::WrapperDescription g_point_type{};
const zorvik::WrapperDescription &kType = g_point_type;

// The object the managed side hands out next, in a record of kind 6 (a
// reference of its own passes with it).
PyObject *g_handed_out = nullptr;

PyObject *hand_out(PyObject *, PyObject *obj) {
    Py_INCREF(obj);
    Py_XSETREF(g_handed_out, obj);
    Py_RETURN_NONE;
}

void fill_record(VariantArg &record) {
    Py_INCREF(g_handed_out);
    record = VariantArg{kVariantOwnedObject, g_handed_out};
}

// A filled record's converter: the object handed out, whose reference passes.
PyObject *handed_out_object(const VariantArg &record) { return static_cast<PyObject *>(record.value); }

const ResultDescription kFilledResult{ResultKind::OutVariantConv, 0, reinterpret_cast<const void *>(&handed_out_object)};

// A filled record's converter that calls the object handed out: Python code
// after the managed call returned.  Its answer is the result.
PyObject *called_handed_out(const VariantArg &record) {
    auto *callable = static_cast<PyObject *>(record.value);
    PyObject *answer = PyObject_CallObject(callable, nullptr);
    Py_DECREF(callable);
    return answer;
}

const ResultDescription kCalledResult{ResultKind::OutVariantConv, 0,
                                     reinterpret_cast<const void *>(&called_handed_out)};

// An argument's converter that calls the argument: Python code before the
// managed call.
int called_argument(PyObject *obj, void *out) {
    PyObject *answer = PyObject_CallObject(obj, nullptr);
    if (answer == nullptr) {
        return 0;
    }
    Py_DECREF(answer);
    *static_cast<int32_t *>(out) = 0;
    return 1;
}

void does_nothing(void *, ArgSlot *, ArgValue *) {}

// The sum of sixteen int32 arguments.
void adds_sixteen(void *, ArgSlot *slots, ArgValue *result) {
    result->i32 = 0;
    for (int i = 0; i < 16; ++i) {
        result->i32 += slots[i].value.i32;
    }
}

// Fills the record, then raises as a managed exception would.
void fills_then_raises(void *, ArgSlot *slots, ArgValue *) {
    fill_record(slots[0].value.va);
    PyErr_SetString(PyExc_RuntimeError, "Proxy error(System.Exception): after filling");
}

void fills(void *, ArgSlot *slots, ArgValue *) { fill_record(slots[0].value.va); }

const char *const kTwoKeywords[] = {"a", "b", nullptr};
const ParamDescription kTwoBuffers[] = {{fn_conv_py_bytes_to_clr_bytes, ParamTarget::Buffer},
                                        {fn_conv_py_bytes_to_clr_bytes, ParamTarget::Buffer}};
const char *const kSixteenKeywords[] = {"a", "b", "c", "d", "e", "f", "g", "h",
                                        "i", "j", "k", "l", "m", "n", "o", "p", nullptr};
#define ZORVIK_INT32 {fn_conv_py_long_to_clr_int32, ParamTarget::Value}
const ParamDescription kSixteenInts[] = {ZORVIK_INT32, ZORVIK_INT32, ZORVIK_INT32, ZORVIK_INT32, ZORVIK_INT32, ZORVIK_INT32,
                                         ZORVIK_INT32, ZORVIK_INT32, ZORVIK_INT32, ZORVIK_INT32, ZORVIK_INT32, ZORVIK_INT32,
                                         ZORVIK_INT32, ZORVIK_INT32, ZORVIK_INT32, ZORVIK_INT32};
#undef ZORVIK_INT32
const char *const kNoKeywords[] = {nullptr};
const ResultDescription kNoResult{ResultKind::None, 0, nullptr};
const ResultDescription kInt32Result{ResultKind::Int32, 0, nullptr};

const OverloadDescription kTwoBuffersOverload[] = {
    {"O&O&", kTwoKeywords, kTwoBuffers, 2, 2, false, 0, does_nothing, kNoResult, nullptr}};
const OverloadDescription kSixteenOverload[] = {{"O&O&O&O&O&O&O&O&O&O&O&O&O&O&O&O&", kSixteenKeywords, kSixteenInts,
                                                 16, 16, false, 0, adds_sixteen, kInt32Result, nullptr}};
const char *const kOneKeyword[] = {"a", nullptr};
const ParamDescription kCalledParam[] = {{called_argument, ParamTarget::Value}};
const OverloadDescription kCallsArgumentOverload[] = {
    {"O&", kOneKeyword, kCalledParam, 1, 1, false, 0, does_nothing, kNoResult, nullptr}};
const OverloadDescription kFillsCalledOverload[] = {
    {"", kNoKeywords, nullptr, 0, 1, false, 0, fills, kCalledResult, nullptr}};
const OverloadDescription kFillsThenRaisesOverload[] = {
    {"", kNoKeywords, nullptr, 0, 1, false, 0, fills_then_raises, kFilledResult, nullptr}};

const zorvik::CallableDescription kTwoBuffersCall{kType, kTwoBuffersOverload, 1, false};
const zorvik::CallableDescription kSixteenCall{kType, kSixteenOverload, 1, false};
const zorvik::CallableDescription kFillsThenRaisesCall{kType, kFillsThenRaisesOverload, 1, false};
const zorvik::CallableDescription kCallsArgumentCall{kType, kCallsArgumentOverload, 1, false};
const zorvik::CallableDescription kFillsCalledCall{kType, kFillsCalledOverload, 1, false};

// How many slots of what they took the calls' ends have looked at.
PyObject *entries_looked_at(PyObject *, PyObject *) {
    return PyLong_FromSize_t(zorvik::fn_taken_slots_looked_at());
}

// A static member whose value the entry hands out in a record.
// How many slots and table places the retirements and deallocations have
// looked at.
PyObject *retirement_slots_looked_at(PyObject *, PyObject *) {
    return PyLong_FromSize_t(zorvik::fn_retirement_slots_looked_at());
}

// How many running calls the retirements and deallocations have visited.
PyObject *calls_visited(PyObject *, PyObject *) { return PyLong_FromSize_t(zorvik::fn_calls_visited()); }

// How many places of the table of takers its searches, insertions and
// removals have looked at.
PyObject *taken_places_looked_at(PyObject *, PyObject *) {
    return PyLong_FromSize_t(zorvik::fn_taken_places_looked_at());
}

// How many lives of handles the running calls' entries hold.
PyObject *taken_entries(PyObject *, PyObject *) { return PyLong_FromSize_t(zorvik::fn_taken_entries()); }

// How many slots the innermost running call holds: the Python code that
// asks runs inside it (a callback), or 0 outside any call.
PyObject *innermost_call_slots(PyObject *, PyObject *) {
    return PyLong_FromSize_t(zorvik::fn_innermost_call_slots());
}

const zorvik::StaticDescription kFilledStatic{kType, 0, fills, kFilledResult, -1, nullptr, nullptr};

PyObject *filled_static(PyObject *, PyObject *) {
    return zorvik::fn_static_get(nullptr, const_cast<zorvik::StaticDescription *>(&kFilledStatic));
}

PyMethodDef g_methods[] = {
    {"hand_out", hand_out, METH_O, nullptr},
    {"two_buffers", zorvik::as_cfunction(zorvik::method_fastcall<kTwoBuffersCall>), METH_FASTCALL | METH_KEYWORDS,
     nullptr},
    {"sixteen", zorvik::as_cfunction(zorvik::method_fastcall<kSixteenCall>), METH_FASTCALL | METH_KEYWORDS, nullptr},
    {"fills_then_raises", zorvik::method_noargs<kFillsThenRaisesCall>, METH_NOARGS, nullptr},
    {"filled_static", filled_static, METH_NOARGS, nullptr},
    {"calls_argument", zorvik::as_cfunction(zorvik::method_fastcall<kCallsArgumentCall>), METH_FASTCALL | METH_KEYWORDS,
     nullptr},
    {"calls_result", zorvik::method_noargs<kFillsCalledCall>, METH_NOARGS, nullptr},
    {"entries_looked_at", entries_looked_at, METH_NOARGS, nullptr},
    {"retirement_slots_looked_at", retirement_slots_looked_at, METH_NOARGS, nullptr},
    {"innermost_call_slots", innermost_call_slots, METH_NOARGS, nullptr},
    {"calls_visited", calls_visited, METH_NOARGS, nullptr},
    {"taken_entries", taken_entries, METH_NOARGS, nullptr},
    {"taken_places_looked_at", taken_places_looked_at, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_wrapper_calls", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__wrapper_calls(void) {
    PyObject *module = fn_start_test_module(&g_definition);
    if (module != nullptr) {
        g_point_type = ZORVIK_MODULE_VARIABLE(wrpPy_tyif_49E9716C_Point);
    }
    return module;
}
