// Test-only module `_wrapper_members`: member descriptions of the wrapper
// runtime built by hand over the table of one generated type, with entries
// played by this module, so that a test sees what the runtime hands the
// entry and what it makes of what the entry hands back.
#include <cstring>

#include "core/conv_byref.h"
#include "core/conv_bytes.h"
#include "core/handles.h"
#include "generated_declarations.h"
#include "tests/native/test_module.h"
#include "tests/native/named_rows.h"
#include "wrappers/sequence_item.h"
#include "wrappers/value_type.h"

namespace {

// What the last entry was handed, and how the next one answers.
PyObject *g_seen = nullptr; // the bytes a setter was lent (None for no data)
bool g_raise = false;
uint64_t g_out = 0;
uint32_t g_kind = 0; // the kind of the input record a by-reference entry was handed

void answer(zorvik::ArgValue *) {
    if (g_raise) {
        PyErr_SetString(PyExc_RuntimeError, "the entry raised");
    }
}

// set_Sampling(self, PyBytesArg *) and setsa_Sampling(PyBytesArg *): keep a
// copy of the lent bytes.
template <int Slot> void byte_setter(void *, zorvik::ArgSlot *a, zorvik::ArgValue *r) {
    const PyBytesArg &bytes = a[Slot].value.ba;
    Py_CLEAR(g_seen);
    if (bytes.data == nullptr) {
        Py_INCREF(Py_None);
        g_seen = Py_None;
    } else {
        g_seen = PyBytes_FromStringAndSize(static_cast<const char *>(bytes.data), bytes.length);
    }
    if (g_seen != nullptr) {
        answer(r);
    }
}

// A value handed out through the first slot, at each width the forms use.
void out_u64(void *, zorvik::ArgSlot *a, zorvik::ArgValue *r) {
    a[0].value.u64 = g_out;
    answer(r);
}

void out_guid(void *, zorvik::ArgSlot *a, zorvik::ArgValue *r) {
    for (uint8_t i = 0; i < 16; ++i) {
        a[0].value.guid[i] = static_cast<uint8_t>(g_out + i);
    }
    answer(r);
}

// The module's Point table, copied from it as the test module starts: the
// descriptions below are built as it loads, before the module is reached.
zorvik::WrapperDescription g_point_type{};
const zorvik::WrapperDescription &kOwner = g_point_type; // any bound table serves
constexpr uint16_t kEntry = 0; // ctor_000_Point(x, y)

// A by-reference Point: hands out a new Point(g_out, g_out), also when it
// then raises.
void by_ref_point(void *entry, zorvik::ArgSlot *a, zorvik::ArgValue *r) {
    g_kind = a[0].value.va.kind;
    const auto value = static_cast<int32_t>(g_out);
    a[0].out.h = reinterpret_cast<void *(*)(int32_t, int32_t)>(entry)(value, value);
    answer(r);
}

const zorvik::PropertyDescription kSampling{
    kOwner, "sampling", kEntry, nullptr, {zorvik::ResultKind::Object, 0, nullptr}, kEntry, byte_setter<1>,
    fn_conv_py_bytes_to_clr_bytes, zorvik::ParamTarget::Buffer};
const zorvik::StaticDescription kStaticSampling{
    kOwner, kEntry, nullptr, {zorvik::ResultKind::Object, 0, nullptr}, kEntry, byte_setter<0>,
    fn_conv_py_bytes_to_clr_bytes, zorvik::ParamTarget::Buffer};

const char *const kNoKeywords[] = {"formats", nullptr};
const zorvik::ParamDescription kOutFormat[] = {
    {fn_conv_py_orefpar_to_clr_orefpar, zorvik::ParamTarget::OutList,
     {zorvik::ResultKind::U64Conv, 0, reinterpret_cast<const void *>(&wrpPy_conv_clr_to_py_D008C472_FileFormat)}}};
const zorvik::OverloadDescription kFormats[] = {
    {"O&", kNoKeywords, kOutFormat, 1, 1, false, kEntry, out_u64, {zorvik::ResultKind::None, 0, nullptr}, nullptr}};
const zorvik::CallableDescription kFormatsCall{kOwner, kFormats, 1, false};

const char *const kResultKeywords[] = {"result", nullptr};
const zorvik::ParamDescription kByRefPoint[] = {
    {fn_conv_py_parbyref_to_clr_parbyref, zorvik::ParamTarget::ByRef,
     {zorvik::ResultKind::HandleConv, kVariantStcHandle, reinterpret_cast<const void *>(&wrpPy_conv_clr_to_py_49E9716C_Point)},
     wrpPy_conv_py_to_clr_49E9716C_Point}};
const zorvik::OverloadDescription kByRef[] = {{"O&", kResultKeywords, kByRefPoint, 1, 1, false, kEntry, by_ref_point,
                                               {zorvik::ResultKind::None, 0, nullptr}, nullptr}};
const zorvik::CallableDescription kByRefCall{kOwner, kByRef, 1, false};

const zorvik::StaticDescription kIdentity{
    kOwner, kEntry, out_guid, {zorvik::ResultKind::OutGuid, 0, nullptr}, -1, nullptr, nullptr};

// An indexer: notes the index it was handed, puts g_item (a new
// reference) into the record and answers g_status.
int32_t g_status = 0;
PyObject *g_item = nullptr;
long long g_index = -99; // -99: not called
void indexer(void *, zorvik::ArgSlot *a, zorvik::ArgValue *r) {
    g_index = a[1].value.i32;
    if (g_item != nullptr) {
        Py_INCREF(g_item);
        a[2].value.va = VariantArg{kVariantOwnedObject, g_item};
    }
    r->i32 = g_status;
    answer(r);
}
PyObject *owned_item(const VariantArg &arg) { return static_cast<PyObject *>(arg.value); }
const zorvik::ItemSlotDescription kItem{
    kOwner, kEntry, indexer, {zorvik::ResultKind::OutVariantConv, 0, reinterpret_cast<const void *>(&owned_item)}};

void steer(int raise_error, unsigned long long out) {
    g_raise = raise_error != 0;
    g_out = out;
}

// write_sampling(value, raise, static): the bytes the property's (or the
// static member's) setter was lent.
PyObject *write_sampling(PyObject *, PyObject *args) {
    PyObject *value;
    int raise_error = 0, is_static = 0;
    if (!PyArg_ParseTuple(args, "O|pp", &value, &raise_error, &is_static)) {
        return nullptr;
    }
    steer(raise_error, 0);
    Py_CLEAR(g_seen);
    if (is_static) {
        PyObject *none = zorvik::fn_static_set(kStaticSampling, value);
        if (none == nullptr) {
            return nullptr;
        }
        Py_DECREF(none);
    } else if (zorvik::fn_property_write(kSampling, nullptr, value) < 0) {
        return nullptr;
    }
    PyObject *seen = g_seen;
    g_seen = nullptr;
    return seen;
}

// (list, value, raise) for a method of one list argument: the method called
// with the list, its entry steered by value and raise.
PyObject *call_with_list(const zorvik::CallableDescription &callable, PyObject *args) {
    PyObject *list;
    unsigned long long value;
    int raise_error = 0;
    if (!PyArg_ParseTuple(args, "OK|p", &list, &value, &raise_error)) {
        return nullptr;
    }
    steer(raise_error, value);
    return zorvik::fn_call_method(callable, nullptr, zorvik::CallArgs{&list, 1, nullptr, nullptr, nullptr});
}

// formats(list, value, raise): a method whose out list takes a FileFormat.
PyObject *formats(PyObject *, PyObject *args) { return call_with_list(kFormatsCall, args); }

// by_ref(result, value, raise): (what the method returned, the kind of the
// input record the entry was handed).
PyObject *by_ref(PyObject *, PyObject *args) {
    g_kind = 0;
    PyObject *returned = call_with_list(kByRefCall, args);
    return returned != nullptr ? Py_BuildValue("NI", returned, g_kind) : nullptr;
}

// identity(first): a static member handed out in a GUID record.
PyObject *identity(PyObject *, PyObject *first) {
    unsigned long long value = PyLong_AsUnsignedLongLong(first);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    steer(0, value);
    return zorvik::fn_static_get(nullptr, const_cast<zorvik::StaticDescription *>(&kIdentity));
}

// item(obj, index, status, item, raise): obj[index] through the item slot,
// its indexer answering status with item in the record (None: nothing),
// raising when told; (the item, the index the indexer was handed).
PyObject *item(PyObject *, PyObject *args) {
    PyObject *obj, *filled;
    Py_ssize_t index;
    int status, raise_error = 0;
    if (!PyArg_ParseTuple(args, "OniO|p", &obj, &index, &status, &filled, &raise_error)) {
        return nullptr;
    }
    steer(raise_error, 0);
    g_status = status;
    g_item = filled == Py_None ? nullptr : filled;
    g_index = -99;
    PyObject *value = zorvik::fn_sequence_item(kItem, obj, index);
    g_item = nullptr;
    return value != nullptr ? Py_BuildValue("NL", value, g_index) : nullptr;
}

PyObject *item_index(PyObject *, PyObject *) { return PyLong_FromLongLong(g_index); }

struct Kind {
    const char *name;
    zorvik::ResultKind kind;
};

const Kind kKinds[] = {
    {"int8", zorvik::ResultKind::Int8},     {"uint8", zorvik::ResultKind::UInt8},
    {"int16", zorvik::ResultKind::Int16},
    {"uint16", zorvik::ResultKind::UInt16}, {"uint32", zorvik::ResultKind::UInt32},
    {"uint64", zorvik::ResultKind::UInt64}, {"timespan", zorvik::ResultKind::TimeSpan},
    {"datetime", zorvik::ResultKind::OutDateTime},
};

// result(kind, bits): a result of that kind from the low bits, of the value
// or of the record the entry filled.
PyObject *result(PyObject *, PyObject *args) {
    const char *name;
    unsigned long long bits;
    if (!PyArg_ParseTuple(args, "sK", &name, &bits)) {
        return nullptr;
    }
    const Kind *kind = find_named(kKinds, name);
    if (kind == nullptr) {
        return nullptr;
    }
    zorvik::ArgSlot record[1];
    std::memset(record, 0, sizeof record);
    std::memcpy(&record[0].value, &bits, sizeof bits); // every field starts at the union's first byte
    return zorvik::fn_convert_result({kind->kind, 0, nullptr}, record[0].value, record, 1);
}

PyMethodDef g_methods[] = {
    {"write_sampling", write_sampling, METH_VARARGS, nullptr},
    {"formats", formats, METH_VARARGS, nullptr},
    {"by_ref", by_ref, METH_VARARGS, nullptr},
    {"identity", identity, METH_O, nullptr},
    {"result", result, METH_VARARGS, nullptr},
    {"item", item, METH_VARARGS, nullptr},
    {"item_index", item_index, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_wrapper_members", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__wrapper_members(void) {
    PyObject *module = fn_start_test_module(&g_definition);
    if (module != nullptr) {
        g_point_type = ZORVIK_MODULE_VARIABLE(wrpPy_tyif_49E9716C_Point);
    }
    return module;
}
