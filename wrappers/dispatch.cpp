#include "wrappers/dispatch.h"

#include <cstring>

#include "core/base_slots.h"
#include "core/conv_byref.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/list_append.h"
#include "wrappers/interface_type.h"
#include "wrappers/value_type.h"

namespace zorvik {

namespace {

// Native arguments of the widest entry, and overloads of one name, that the
// catalogue allows.
constexpr size_t kMaxSlots = 16;
constexpr size_t kMaxOverloads = 32;

void *target_of(const ParamDescription &param, ArgSlot &slot) {
    return param.target == ParamTarget::OutList ? static_cast<void *>(&slot.list) : static_cast<void *>(&slot.value);
}

// One call's arguments, with the tuple and dict the interpreter's parser
// needs made on first need.
class Arguments {
  public:
    explicit Arguments(const CallArgs &args) : args_(args), tuple_(args.tuple), dict_(args.dict) {}
    Arguments(const Arguments &) = delete;
    Arguments &operator=(const Arguments &) = delete;
    ~Arguments() {
        if (owned_) {
            Py_XDECREF(tuple_);
            Py_XDECREF(dict_);
        }
    }

    // Without keywords an attempt of another arity cannot parse.
    bool cannot_parse(const OverloadDescription &overload) const {
        return positional_only() && args_.count != overload.param_count;
    }

    bool parse(const OverloadDescription &overload, ArgSlot *slots) {
        // Slot by slot, in stores of a constant size: a memset of variable
        // length becomes a string instruction slower to start than a small
        // call's whole conversion.
        for (uint8_t i = 0; i < overload.slot_count; ++i) {
            std::memset(&slots[i], 0, sizeof slots[i]);
        }
        ArgSlot *first = slots + (overload.instance ? 1 : 0);
        if (!provide_buffer_records(overload, first)) {
            return false;
        }
        bool parsed = true;
        if (positional_only() && args_.count == overload.param_count) {
            for (uint8_t i = 0; i < overload.param_count && parsed; ++i) {
                const ParamDescription &param = overload.params[i];
                parsed = param.convert(args_.items[i], target_of(param, first[i])) != 0;
            }
        } else {
            parsed = parse_with_interpreter(overload, first);
        }
        if (!parsed) {
            fn_release_buffers(overload, slots);
        }
        return parsed;
    }

  private:
    static bool provide_buffer_records(const OverloadDescription &overload, ArgSlot *first) {
        for (uint8_t i = 0; i < overload.param_count; ++i) {
            if (overload.params[i].target != ParamTarget::Buffer) {
                continue;
            }
            first[i].value.ba.buffer = static_cast<Py_buffer *>(PyMem_Calloc(1, sizeof(Py_buffer)));
            if (first[i].value.ba.buffer == nullptr) {
                PyErr_NoMemory();
                return false;
            }
        }
        return true;
    }

    bool positional_only() const {
        if (args_.kwnames != nullptr) {
            return PyTuple_GET_SIZE(args_.kwnames) == 0;
        }
        return args_.dict == nullptr || PyDict_GET_SIZE(args_.dict) == 0;
    }

    bool make_tuple_and_dict() {
        if (tuple_ != nullptr) {
            return true;
        }
        owned_ = true;
        tuple_ = PyTuple_New(args_.count);
        if (tuple_ == nullptr) {
            return false;
        }
        for (Py_ssize_t i = 0; i < args_.count; ++i) {
            Py_INCREF(args_.items[i]);
            PyTuple_SET_ITEM(tuple_, i, args_.items[i]);
        }
        Py_ssize_t keywords = args_.kwnames != nullptr ? PyTuple_GET_SIZE(args_.kwnames) : 0;
        if (keywords == 0) {
            return true;
        }
        dict_ = PyDict_New();
        if (dict_ == nullptr) {
            return false;
        }
        for (Py_ssize_t i = 0; i < keywords; ++i) {
            if (PyDict_SetItem(dict_, PyTuple_GET_ITEM(args_.kwnames, i), args_.items[args_.count + i]) < 0) {
                return false;
            }
        }
        return true;
    }

    bool parse_with_interpreter(const OverloadDescription &overload, ArgSlot *first) {
        if (!make_tuple_and_dict()) {
            return false;
        }
        const uint8_t n = overload.param_count;
        // Unused trailing pairs are never read: the format has one "O&" per
        // parameter.
#define ZORVIK_PAIR(i)                                                                                              \
    (i < n ? overload.params[i].convert : nullptr), (i < n ? target_of(overload.params[i], first[i]) : nullptr)
        return PyArg_ParseTupleAndKeywords(tuple_, dict_, overload.format, const_cast<char **>(overload.keywords),
                                           ZORVIK_PAIR(0), ZORVIK_PAIR(1), ZORVIK_PAIR(2), ZORVIK_PAIR(3),
                                           ZORVIK_PAIR(4), ZORVIK_PAIR(5), ZORVIK_PAIR(6), ZORVIK_PAIR(7),
                                           ZORVIK_PAIR(8), ZORVIK_PAIR(9), ZORVIK_PAIR(10), ZORVIK_PAIR(11),
                                           ZORVIK_PAIR(12), ZORVIK_PAIR(13), ZORVIK_PAIR(14)) != 0;
#undef ZORVIK_PAIR
    }

    const CallArgs args_;
    PyObject *tuple_;
    PyObject *dict_;
    bool owned_ = false;
};

// The value of the pending error, which is cleared; never null.
PyObject *take_error_value() {
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    Py_XDECREF(type);
    Py_XDECREF(traceback);
    if (value == nullptr) {
        Py_INCREF(Py_None);
        value = Py_None;
    }
    return value;
}

// TypeError whose value lists str() of each attempt's error, in order.
void raise_attempt_errors(PyObject **errors, uint8_t count) {
    PyObject *texts = PyList_New(0);
    if (texts == nullptr) {
        return;
    }
    for (uint8_t i = 0; i < count; ++i) {
        if (!fn_list_append_new(texts, PyObject_Str(errors[i]))) {
            Py_DECREF(texts);
            return;
        }
    }
    PyErr_SetObject(PyExc_TypeError, texts);
    Py_DECREF(texts);
}

// The first attempt whose arguments parse, with its slots filled; -1 with
// the error of the only attempt, or the TypeError listing every attempt's.
int select_overload(const CallableDescription &callable, Arguments &arguments, ArgSlot *slots) {
    if (callable.count == 1) {
        return arguments.parse(callable.overloads[0], slots) ? 0 : -1;
    }
    PyObject *errors[kMaxOverloads]; // the first `tried` are set
    uint8_t tried = 0;
    int chosen = -1;
    // Attempts of another arity fail without running a converter; their
    // texts are only needed when every attempt failed.
    for (; tried < callable.count && chosen < 0; ++tried) {
        errors[tried] = nullptr;
        if (arguments.cannot_parse(callable.overloads[tried])) {
            continue;
        }
        if (arguments.parse(callable.overloads[tried], slots)) {
            chosen = tried;
        } else {
            errors[tried] = take_error_value();
        }
    }
    for (uint8_t i = 0; i < callable.count && chosen < 0; ++i) {
        if (errors[i] == nullptr) {
            if (arguments.parse(callable.overloads[i], slots)) {
                chosen = i;
            } else {
                errors[i] = take_error_value();
            }
        }
    }
    if (chosen < 0) {
        raise_attempt_errors(errors, callable.count);
    }
    for (uint8_t i = 0; i < tried; ++i) {
        Py_XDECREF(errors[i]);
    }
    return chosen;
}

// Stores every out value into its list, in parameter order.
bool store_out_values(const OverloadDescription &overload, ArgSlot *slots) {
    ArgSlot *first = slots + (overload.instance ? 1 : 0);
    for (uint8_t i = 0; i < overload.param_count; ++i) {
        if (overload.params[i].target == ParamTarget::OutList &&
            fn_push_parbyref_outvalue(first[i].list, PyLong_FromLong(first[i].value.i32)) < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

void *fn_bound_entry(LazyHostTable *table, size_t index) {
    // A table no guard bound yet binds here, which may run out of memory.
    const HostTableState *state =
        fn_at_python_boundary<const HostTableState *>(nullptr, [table] { return &table->get(); });
    if (state == nullptr) {
        return nullptr;
    }
    void *entry = state->slot(index);
    if (entry == nullptr) {
        PyErr_SetString(PyExc_TypeError, state->error_msg().c_str());
    }
    return entry;
}

void fn_release_buffers(const OverloadDescription &overload, ArgSlot *slots) {
    ArgSlot *first = slots + (overload.instance ? 1 : 0);
    for (uint8_t i = 0; i < overload.param_count; ++i) {
        PyBytesArg &bytes = first[i].value.ba;
        if (overload.params[i].target != ParamTarget::Buffer || bytes.buffer == nullptr) {
            continue;
        }
        if (bytes.held) {
            PyBuffer_Release(bytes.buffer);
        }
        PyMem_Free(bytes.buffer);
        bytes = PyBytesArg{};
    }
}

void fn_release_result(const ResultDescription &result, ArgValue value) {
    if (result.kind == ResultKind::HandleConv && value.h != nullptr) {
        fn_release_clr_handle(value.h, result.handle_kind);
    } else if (result.kind == ResultKind::Object) {
        Py_XDECREF(value.o);
    }
}

PyObject *fn_convert_result(const ResultDescription &result, ArgValue value, ArgSlot *slots, uint8_t slot_count) {
    switch (result.kind) {
    case ResultKind::None:
        Py_RETURN_NONE;
    case ResultKind::Int32:
        return PyLong_FromLong(value.i32);
    case ResultKind::Int64:
        return PyLong_FromLongLong(value.i64);
    case ResultKind::Float:
        return PyFloat_FromDouble(value.f32);
    case ResultKind::Double:
        return PyFloat_FromDouble(value.f64);
    case ResultKind::Bool:
        return PyBool_FromLong(value.i32 != 0);
    case ResultKind::I32Conv:
        return reinterpret_cast<PyObject *(*)(int32_t)>(result.convert)(value.i32);
    case ResultKind::I16Conv:
        return reinterpret_cast<PyObject *(*)(int16_t)>(result.convert)(value.i16);
    case ResultKind::U8Conv:
        return reinterpret_cast<PyObject *(*)(uint8_t)>(result.convert)(value.u8);
    case ResultKind::U16Conv:
        return reinterpret_cast<PyObject *(*)(uint16_t)>(result.convert)(value.u16);
    case ResultKind::U32Conv:
        return reinterpret_cast<PyObject *(*)(uint32_t)>(result.convert)(value.u32);
    case ResultKind::U64Conv:
        return reinterpret_cast<PyObject *(*)(uint64_t)>(result.convert)(value.u64);
    case ResultKind::HandleConv:
        return reinterpret_cast<PyObject *(*)(void *)>(result.convert)(value.h);
    case ResultKind::OutVariantConv:
        return reinterpret_cast<PyObject *(*)(const VariantArg &)>(result.convert)(slots[slot_count - 1].value.va);
    case ResultKind::Object:
        return value.o;
    }
    PyErr_SetString(PyExc_SystemError, "unknown result kind");
    return nullptr;
}

PyObject *fn_call_method(const CallableDescription &callable, PyObject *self, const CallArgs &args) {
    if (callable.guarded && callable.type.guard()) {
        return nullptr;
    }
    ConversionScope conversions; // what the converters keep lives until the call ends
    // An interface member of an unbound instance refuses before it looks at
    // its arguments.
    InterfaceBinding binding;
    if (callable.interface_member != nullptr &&
        !binding.require(callable.type, self, callable.interface_member, false)) {
        return nullptr;
    }
    Arguments arguments(args);
    ArgSlot slots[kMaxSlots];
    int index = select_overload(callable, arguments, slots);
    if (index < 0) {
        return nullptr;
    }
    const OverloadDescription &overload = callable.overloads[index];
    if (callable.interface_member != nullptr) {
        slots[0].value.h = binding.handle();
    } else if (overload.instance && !fn_sealtp_bound_handle(self, &slots[0].value.h)) {
        // An instance that wraps nothing (T.__new__(T)) never reaches an entry.
        fn_release_buffers(overload, slots);
        return nullptr;
    }
    const WrapperDescription &owner = overload.owner != nullptr ? *overload.owner : callable.type;
    void *entry = fn_bound_entry(owner.table, overload.entry);
    if (entry == nullptr) {
        fn_release_buffers(overload, slots);
        return nullptr;
    }
    ArgValue result;
    std::memset(&result, 0, sizeof result);
    overload.thunk(entry, slots, &result);
    fn_release_buffers(overload, slots);
    if (PyErr_Occurred() || !store_out_values(overload, slots)) {
        fn_release_result(overload.result, result);
        return nullptr;
    }
    return fn_convert_result(overload.result, result, slots, overload.slot_count);
}

namespace {

// The first constructor whose arguments parse; its handle replaces the one
// the instance held.
int construct(const CallableDescription &constructors, PyObject *self, const CallArgs &args) {
    ConversionScope conversions; // what the converters keep lives until the call ends
    Arguments arguments(args);
    ArgSlot slots[kMaxSlots];
    int index = select_overload(constructors, arguments, slots);
    if (index < 0) {
        return -1;
    }
    const OverloadDescription &overload = constructors.overloads[index];
    void *entry = fn_bound_entry(constructors.type.table, overload.entry);
    if (entry == nullptr) {
        fn_release_buffers(overload, slots);
        return -1;
    }
    ArgValue result;
    std::memset(&result, 0, sizeof result);
    overload.thunk(entry, slots, &result);
    fn_release_buffers(overload, slots);
    // The new handle replaces the old one even when the constructor raised;
    // a second __init__ must not leak the first value.
    auto *instance = reinterpret_cast<PySealTpObject *>(self);
    void *previous = instance->handle;
    instance->handle = result.h;
    if (previous != nullptr && previous != result.h) {
        fn_release_clr_handle(previous, instance->kind);
    }
    return PyErr_Occurred() ? -1 : 0;
}

} // namespace

int fn_init_instance(const CallableDescription &constructors, PyObject *self, PyObject *args, PyObject *kwds) {
    return construct(constructors, self,
                     CallArgs{reinterpret_cast<PyTupleObject *>(args)->ob_item, PyTuple_GET_SIZE(args), nullptr, args,
                              kwds});
}

PyObject *fn_construct(const CallableDescription &constructors, PyObject *const *items, size_t nargsf, PyObject *kwnames) {
    PyObject *self = fn_wrapper_new(constructors.type, constructors.type.type);
    if (self == nullptr) {
        return nullptr;
    }
    if (construct(constructors, self, CallArgs{items, PyVectorcall_NARGS(nargsf), kwnames, nullptr, nullptr}) < 0) {
        Py_DECREF(self);
        return nullptr;
    }
    return self;
}

} // namespace zorvik
