#include "wrappers/reverse_entry.h"

#include "core/conv_numbers.h"
#include "core/handles.h"
#include "generated_limits.h"

namespace zorvik {

namespace {

// Parameters of the widest member, and the Python objects one call can make.
constexpr size_t kMaxParams = ZORVIK_REVERSE_MAX_PARAMS;

PyObject *interned_name(const ReverseDescription &entry) {
    if (*entry.interned == nullptr) {
        *entry.interned = PyUnicode_InternFromString(entry.name);
    }
    return *entry.interned;
}

template <typename T> PyObject *through(const ReverseParam &param, T value) {
    return fn_kept_function<PyObject *(*)(T)>(param.convert)(value);
}

// The Python object of one argument (a new reference), or null with the
// error; a handle or object it was handed is released on failure.
PyObject *make_argument(const ReverseParam &param, const ReverseValue &value) {
    switch (param.form) {
    case ReverseForm::Int32:
        return PyLong_FromLong(value.i32);
    case ReverseForm::UInt32:
        return PyLong_FromUnsignedLong(value.u32);
    case ReverseForm::UInt16:
        return PyLong_FromUnsignedLong(value.u16);
    case ReverseForm::Bool:
    case ReverseForm::ByRefBool:
        return PyBool_FromLong(param.form == ReverseForm::Bool ? value.i32 : value.byref.value);
    case ReverseForm::I32Conv:
        return through(param, value.i32);
    case ReverseForm::I16Conv:
        return through(param, value.i16);
    case ReverseForm::U8Conv:
        return through(param, value.u8);
    case ReverseForm::U16Conv:
        return through(param, value.u16);
    case ReverseForm::U32Conv:
        return through(param, value.u32);
    case ReverseForm::U64Conv:
        return through(param, value.u64);
    case ReverseForm::Handle:
        return through(param, value.h);
    case ReverseForm::Variant:
        return fn_kept_function<PyObject *(*)(const VariantArg &)>(param.convert)(value.va);
    case ReverseForm::Object:
        if (value.o == nullptr && !PyErr_Occurred()) {
            Py_RETURN_NONE; // the managed side's null
        }
        return value.o;
    }
    PyErr_SetString(PyExc_SystemError, "unknown reverse argument form");
    return nullptr;
}

// What the managed side handed over for the arguments from `first` on,
// which no Python object took.
void release_unreached(const ReverseDescription &entry, ReverseValue *args, uint8_t first) {
    for (uint8_t i = first; i < entry.param_count; ++i) {
        switch (entry.params[i].form) {
        case ReverseForm::Handle:
            PyShWrp_FreeGcHandlePtr(args[i].h);
            break;
        case ReverseForm::Variant:
            PyShWrp_FreeTwinOriginObj(&args[i].va);
            break;
        case ReverseForm::Object:
            Py_XDECREF(args[i].o);
            break;
        default:
            break;
        }
    }
}

// The Python arguments of the call, each also stored in the next slot;
// false with the error.
bool make_arguments(const ReverseDescription &entry, ReverseValue *args, PyObject **slots, size_t &slot,
                    PyObject **call_args) {
    for (uint8_t i = 0; i < entry.param_count; ++i) {
        const ReverseParam &param = entry.params[i];
        PyObject *obj = make_argument(param, args[i]);
        if (obj == nullptr) {
            release_unreached(entry, args, static_cast<uint8_t>(i + 1));
            return false;
        }
        slots[slot++] = obj;
        if (param.form == ReverseForm::ByRefBool) {
            PyObject *list = PyList_New(1);
            if (list == nullptr) {
                release_unreached(entry, args, static_cast<uint8_t>(i + 1));
                return false;
            }
            Py_INCREF(obj);
            PyList_SET_ITEM(list, 0, obj);
            slots[slot++] = list;
            obj = list;
        }
        call_args[i] = obj;
    }
    return true;
}

// A by-reference Boolean is changed when the Python method put another
// object than the one it was given into item 0 of its list.
bool read_back(const ReverseDescription &entry, ReverseValue *args, PyObject *const *call_args, PyObject **slots) {
    size_t slot = 0;
    for (uint8_t i = 0; i < entry.param_count; ++i) {
        if (entry.params[i].form != ReverseForm::ByRefBool) {
            ++slot;
            continue;
        }
        PyObject *given = slots[slot];
        slot += 2;
        PyObject *item = PyList_GetItem(call_args[i], 0);
        if (item == nullptr) {
            return false;
        }
        if (item == given) {
            *args[i].byref.changed = 0;
            continue;
        }
        if (!fn_conv_py_bool_to_clr_bool(item, args[i].byref.new_value)) {
            return false;
        }
        *args[i].byref.changed = 1;
    }
    return true;
}

// impl.name(*args): the attribute lookup a Python call makes, without a
// bound method or an argument tuple where the interpreter allows.
PyObject *call_by_name(PyObject *impl, PyObject *name, PyObject *const *args, uint8_t count) {
#if PY_VERSION_HEX >= 0x03090000
    PyObject *stack[kMaxParams + 1];
    stack[0] = impl;
    for (uint8_t i = 0; i < count; ++i) {
        stack[i + 1] = args[i];
    }
    return PyObject_VectorcallMethod(name, stack, static_cast<size_t>(count) + 1, nullptr);
#else
    PyObject *method = PyObject_GetAttr(impl, name);
    if (method == nullptr) {
        return nullptr;
    }
    PyObject *tuple = PyTuple_New(count);
    if (tuple == nullptr) {
        Py_DECREF(method);
        return nullptr;
    }
    for (uint8_t i = 0; i < count; ++i) {
        Py_INCREF(args[i]);
        PyTuple_SET_ITEM(tuple, i, args[i]);
    }
    PyObject *returned = PyObject_Call(method, tuple, nullptr);
    Py_DECREF(tuple);
    Py_DECREF(method);
    return returned;
#endif
}

// Making the arguments (an enumeration's constructor is Python code), the
// call and reading the by-reference Booleans back; then the result's
// conversion, which the running call takes what it finds for.
int call_method(const ReverseDescription &entry, PyObject *impl, ReverseValue *args, void *result,
                PyObject **slots) {
    PyObject *call_args[kMaxParams];
    size_t slot = 0;
    if (!make_arguments(entry, args, slots, slot, call_args)) {
        return 0;
    }
    PyObject *returned = call_by_name(impl, *entry.interned, call_args, entry.param_count);
    if (returned == nullptr) {
        return 0;
    }
    slots[slot] = returned;
    if (!read_back(entry, args, call_args, slots)) {
        return 0;
    }
    return entry.result == nullptr || entry.result(returned, result) ? 1 : 0;
}

} // namespace

int fn_reverse_call(const ReverseDescription &entry, PyObject *impl, ReverseValue *args, void *result,
                    PyObject **slots) {
    if (interned_name(entry) == nullptr) {
        release_unreached(entry, args, 0);
        return 0;
    }
    switch (entry.kind) {
    case ReverseKind::Method:
        return call_method(entry, impl, args, result, slots);
    case ReverseKind::Getter: {
        PyObject *value = PyObject_GetAttr(impl, *entry.interned);
        if (value == nullptr) {
            return 0;
        }
        slots[0] = value;
        return entry.result(value, result) ? 1 : 0;
    }
    case ReverseKind::Setter: {
        PyObject *value = make_argument(entry.params[0], args[0]);
        if (value == nullptr) {
            return 0;
        }
        slots[0] = value;
        return PyObject_SetAttr(impl, *entry.interned, value) < 0 ? 0 : 1;
    }
    }
    PyErr_SetString(PyExc_SystemError, "unknown reverse entry kind");
    return 0;
}

} // namespace zorvik
