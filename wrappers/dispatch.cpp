#include "wrappers/dispatch.h"

#include <cstring>

#include "core/base_slots.h"
#include "core/conv_byref.h"
#include "core/call_scope.h"
#include "core/conv_datetime.h"
#include "core/conv_guid.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/list_append.h"
#include "core/thread_end.h"
#include "wrappers/bound_entry.h"
#include "wrappers/interface_binding.h"
#include "wrappers/value_type.h"

namespace zorvik {

namespace {

static_assert(kMaxSlots == 16, "parse_with_interpreter passes one converter pair per possible parameter");

bool takes_list(const ParamDescription &param) {
    return param.target == ParamTarget::OutList || param.target == ParamTarget::ByRef;
}

// A plain form's positional values converted into zeroed slots; false with
// the converter's error.  Zeroed slot by slot, in stores of a constant size:
// a memset of variable length becomes a string instruction slower to start
// than a small call's whole conversion.  The counts are read into locals
// first: the converters are opaque calls, after which fields would be read
// again.
inline bool convert_values(const OverloadDescription &overload, PyObject *const *items, ArgSlot *slots) {
    const uint8_t slot_count = overload.slot_count, param_count = overload.param_count;
    const ParamDescription *params = overload.params;
    for (uint8_t i = 0; i < slot_count; ++i) {
        std::memset(&slots[i], 0, sizeof slots[i]);
    }
    ArgSlot *first = slots + (overload.instance ? 1 : 0);
    for (uint8_t i = 0; i < param_count; ++i) {
        if (params[i].convert(items[i], &first[i].value) == 0) {
            return false;
        }
    }
    return true;
}

// One call's arguments, with the tuple and dict the interpreter's parser
// needs made on first need.  Its destructor may unwind: the tuple may hold
// the last reference to an argument the caller only lent (a
// functools.partial's, replaced by the call's callback), whose finaliser
// the drop runs.  It lives on the stack only.
class Arguments {
  public:
    explicit Arguments(const CallArgs &args) : args_(args), tuple_(args.tuple), dict_(args.dict) {}
    Arguments(const Arguments &) = delete;
    Arguments &operator=(const Arguments &) = delete;
    ~Arguments() noexcept(false) {
        if (owned_) {
            fn_drop_unless_ending(tuple_);
            fn_drop_unless_ending(dict_);
        }
    }

    // Without keywords an attempt of another arity cannot parse.
    bool cannot_parse(const OverloadDescription &overload) const {
        return positional_only() && args_.count != overload.param_count;
    }

    bool parse(const OverloadDescription &overload, ArgSlot *slots) {
        // Most calls pass values by position alone: their converters run
        // here, the rest in a frame of its own, whose setup such a call
        // would pay for nothing.
        if (overload.plain && positional_only() && args_.count == overload.param_count) {
            return convert_values(overload, args_.items, slots);
        }
        // Slot by slot, as convert_values does.
        for (uint8_t i = 0; i < overload.slot_count; ++i) {
            std::memset(&slots[i], 0, sizeof slots[i]);
        }
        return parse_fully(overload, slots, slots + (overload.instance ? 1 : 0));
    }

  private:
    __attribute__((noinline)) bool parse_fully(const OverloadDescription &overload, ArgSlot *slots,
                                               ArgSlot *first) {
        if (!overload.plain && !provide_buffer_records(overload, first)) {
            fn_release_buffers(overload, slots); // the records made before the one that failed
            return false;
        }
        bool parsed = true;
        if (positional_only() && args_.count == overload.param_count) {
            for (uint8_t i = 0; i < overload.param_count && parsed; ++i) {
                parsed = overload.params[i].convert(args_.items[i], target_of(overload, first, i)) != 0;
            }
        } else {
            parsed = parse_with_interpreter(overload, first);
        }
        if (!parsed) {
            fn_release_buffers(overload, slots);
            return false;
        }
        for (uint8_t i = 0; i < overload.param_count && !overload.plain; ++i) {
            if (overload.params[i].target == ParamTarget::ByRef) {
                first[i].list = byref_[i].list;
            }
        }
        return true;
    }

    // Where parameter i's converter writes; a by-reference parameter's
    // converter fills a record that names its element converter and the
    // slot's value as the element's output.
    void *target_of(const OverloadDescription &overload, ArgSlot *first, uint8_t i) {
        const ParamDescription &param = overload.params[i];
        switch (param.target) {
        case ParamTarget::OutList:
            return &first[i].list;
        case ParamTarget::ByRef:
            byref_[i] = PyParamByRef{nullptr, param.element, &first[i].value};
            return &byref_[i];
        default:
            return &first[i].value;
        }
    }

    static bool provide_buffer_records(const OverloadDescription &overload, ArgSlot *first) {
        for (uint8_t i = 0; i < overload.param_count; ++i) {
            if (overload.params[i].target != ParamTarget::Buffer) {
                continue;
            }
            if (!fn_provide_buffer(first[i].value.ba)) {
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

    // Both are kept only once both are complete, so no attempt ever parses
    // against a partial pair.
    bool make_tuple_and_dict() {
        if (tuple_ != nullptr) {
            return true;
        }
        PyObject *tuple = PyTuple_New(args_.count);
        if (tuple == nullptr) {
            return false;
        }
        for (Py_ssize_t i = 0; i < args_.count; ++i) {
            Py_INCREF(args_.items[i]);
            PyTuple_SET_ITEM(tuple, i, args_.items[i]);
        }
        PyObject *dict = nullptr;
        Py_ssize_t keywords = args_.kwnames != nullptr ? PyTuple_GET_SIZE(args_.kwnames) : 0;
        if (keywords != 0) {
            dict = PyDict_New();
            for (Py_ssize_t i = 0; i < keywords && dict != nullptr; ++i) {
                if (PyDict_SetItem(dict, PyTuple_GET_ITEM(args_.kwnames, i), args_.items[args_.count + i]) < 0) {
                    Py_CLEAR(dict);
                }
            }
            if (dict == nullptr) {
                Py_DECREF(tuple);
                return false;
            }
        }
        owned_ = true;
        tuple_ = tuple;
        dict_ = dict;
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
    (i < n ? overload.params[i].convert : nullptr), (i < n ? target_of(overload, first, i) : nullptr)
        return PyArg_ParseTupleAndKeywords(tuple_, dict_, overload.format, const_cast<char **>(overload.keywords),
                                           ZORVIK_PAIR(0), ZORVIK_PAIR(1), ZORVIK_PAIR(2), ZORVIK_PAIR(3),
                                           ZORVIK_PAIR(4), ZORVIK_PAIR(5), ZORVIK_PAIR(6), ZORVIK_PAIR(7),
                                           ZORVIK_PAIR(8), ZORVIK_PAIR(9), ZORVIK_PAIR(10), ZORVIK_PAIR(11),
                                           ZORVIK_PAIR(12), ZORVIK_PAIR(13), ZORVIK_PAIR(14),
                                           ZORVIK_PAIR(15)) != 0;
#undef ZORVIK_PAIR
    }

    const CallArgs &args_;
    PyObject *tuple_;
    PyObject *dict_;
    bool owned_ = false;
    PyParamByRef byref_[kMaxSlots];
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

// The selection after attempt `failed` refused its arguments (its error
// pending; `failed` == count: no attempt of the call's arity), the earlier
// attempts having been of another arity: the later attempts in order, then
// those of another arity, each error kept for the TypeError of a selection
// that found none.
__attribute__((noinline)) int select_after_refusal(const CallableDescription &callable, Arguments &arguments,
                                                   ArgSlot *slots, uint8_t failed) {
    PyObject *errors[kMaxAttempts]; // the first `tried` are set
    uint8_t tried = 0;
    int chosen = -1;
    bool ended = false;
    auto attempt = [&](uint8_t i) {
        if (arguments.parse(callable.overloads[i], slots)) {
            chosen = i;
        } else if (!fn_error_is_refusal()) {
            ended = true;
        } else {
            errors[i] = take_error_value();
        }
    };
    for (; tried < failed; ++tried) {
        errors[tried] = nullptr;
    }
    if (failed < callable.count) {
        if (fn_error_is_refusal()) {
            errors[tried++] = take_error_value();
        } else {
            ended = true;
        }
    }
    // Attempts of another arity fail without running a converter; their
    // texts are only needed when every attempt failed.
    for (; tried < callable.count && chosen < 0 && !ended; ++tried) {
        errors[tried] = nullptr;
        if (!arguments.cannot_parse(callable.overloads[tried])) {
            attempt(tried);
        }
    }
    for (uint8_t i = 0; i < callable.count && chosen < 0 && !ended; ++i) {
        if (errors[i] == nullptr) {
            attempt(i);
        }
    }
    if (chosen < 0 && !ended) {
        raise_attempt_errors(errors, callable.count);
    }
    for (uint8_t i = 0; i < tried; ++i) {
        Py_XDECREF(errors[i]);
    }
    return chosen;
}

// The first attempt whose arguments parse, with its slots filled; -1 with
// the error of the only attempt, the TypeError listing every attempt's, or
// the error that ended the selection (a MemoryError, a KeyboardInterrupt:
// not a refusal of the arguments, fn_error_is_refusal).  The first attempt
// of the call's arity that converts is found here; only a refusal needs the
// errors' bookkeeping.
int select_overload(const CallableDescription &callable, Arguments &arguments, ArgSlot *slots) {
    if (callable.count == 1) {
        return arguments.parse(callable.overloads[0], slots) ? 0 : -1;
    }
    uint8_t i = 0;
    for (; i < callable.count; ++i) {
        if (arguments.cannot_parse(callable.overloads[i])) {
            continue;
        }
        if (arguments.parse(callable.overloads[i], slots)) {
            return i;
        }
        break;
    }
    return select_after_refusal(callable, arguments, slots, i);
}

// The value an out or by-reference parameter's entry handed out.
ArgValue out_value(const ParamDescription &param, const ArgSlot &slot) {
    if (param.target == ParamTarget::OutList) {
        return slot.value;
    }
    ArgValue value;
    std::memset(&value, 0, sizeof value);
    if (param.out.kind == ResultKind::HandleConv) {
        value.h = slot.out.h;
    } else {
        value.i32 = slot.out.i32; // a Boolean
    }
    return value;
}

// Stores every out value into its list, in parameter order; after a failure
// the values not stored yet are released.
bool store_out_values(const OverloadDescription &overload, ArgSlot *slots) {
    if (overload.plain) {
        return true;
    }
    ArgSlot *first = slots + (overload.instance ? 1 : 0);
    bool stored = true;
    for (uint8_t i = 0; i < overload.param_count; ++i) {
        const ParamDescription &param = overload.params[i];
        if (!takes_list(param)) {
            continue;
        }
        ArgValue value = out_value(param, first[i]);
        if (!stored) {
            fn_release_result(param.out, value);
        } else if (fn_push_parbyref_outvalue(first[i].list, fn_convert_result(param.out, value, nullptr, 0)) < 0) {
            stored = false;
        }
    }
    return stored;
}

// Releases the handles the entry handed out when the call raised.
void release_out_values(const OverloadDescription &overload, ArgSlot *slots) {
    if (overload.plain) {
        return;
    }
    ArgSlot *first = slots + (overload.instance ? 1 : 0);
    for (uint8_t i = 0; i < overload.param_count; ++i) {
        if (takes_list(overload.params[i])) {
            fn_release_result(overload.params[i].out, out_value(overload.params[i], first[i]));
        }
    }
}

} // namespace

bool fn_provide_buffer(PyBytesArg &bytes) {
    bytes.buffer = static_cast<Py_buffer *>(PyMem_Calloc(1, sizeof(Py_buffer)));
    if (bytes.buffer == nullptr) {
        PyErr_NoMemory();
        return false;
    }
    return true;
}

void fn_release_buffer(PyBytesArg &bytes) {
    if (bytes.buffer == nullptr) {
        return;
    }
    if (bytes.held) {
        PyBuffer_Release(bytes.buffer);
    }
    PyMem_Free(bytes.buffer);
    bytes = PyBytesArg{};
}

void fn_release_buffer_args(const OverloadDescription &overload, ArgSlot *slots) {
    ArgSlot *first = slots + (overload.instance ? 1 : 0);
    for (uint8_t i = 0; i < overload.param_count; ++i) {
        if (overload.params[i].target == ParamTarget::Buffer) {
            fn_release_buffer(first[i].value.ba);
        }
    }
}

void fn_release_result(const ResultDescription &result, const ArgValue &value, ArgSlot *slots, uint8_t slot_count) {
    if (result.kind == ResultKind::HandleConv && value.h != nullptr) {
        fn_release_clr_handle(value.h, result.handle_kind);
    } else if (result.kind == ResultKind::Object) {
        Py_XDECREF(value.o);
    } else if (result.kind == ResultKind::OutVariantConv && slots != nullptr) {
        PyShWrp_FreeTwinOriginObj(&slots[slot_count - 1].value.va);
    } else if (result.kind == ResultKind::OutNullable && slots != nullptr) {
        fn_nullable_release(*static_cast<const NullableDescription *>(result.convert), &slots[slot_count - 1].value);
    }
}

PyObject *fn_convert_result(const ResultDescription &result, const ArgValue &value, ArgSlot *slots, uint8_t slot_count) {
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
    case ResultKind::I32ConvOrNone:
        if (value.i32 == 0) {
            Py_RETURN_NONE;
        }
        return fn_kept_function<PyObject *(*)(int32_t)>(result.convert)(value.i32);
    case ResultKind::I32Conv:
        return fn_kept_function<PyObject *(*)(int32_t)>(result.convert)(value.i32);
    case ResultKind::I16Conv:
        return fn_kept_function<PyObject *(*)(int16_t)>(result.convert)(value.i16);
    case ResultKind::U8Conv:
        return fn_kept_function<PyObject *(*)(uint8_t)>(result.convert)(value.u8);
    case ResultKind::U16Conv:
        return fn_kept_function<PyObject *(*)(uint16_t)>(result.convert)(value.u16);
    case ResultKind::U32Conv:
        return fn_kept_function<PyObject *(*)(uint32_t)>(result.convert)(value.u32);
    case ResultKind::U64Conv:
        return fn_kept_function<PyObject *(*)(uint64_t)>(result.convert)(value.u64);
    case ResultKind::Int8:
        return PyLong_FromLong(value.i8);
    case ResultKind::UInt8:
        return PyLong_FromUnsignedLong(value.u8);
    case ResultKind::Int16:
        return PyLong_FromLong(value.i16);
    case ResultKind::UInt16:
        return PyLong_FromUnsignedLong(value.u16);
    case ResultKind::UInt32:
        return PyLong_FromUnsignedLong(value.u32);
    case ResultKind::UInt64:
        return PyLong_FromUnsignedLongLong(value.u64);
    case ResultKind::TimeSpan:
        return fn_conv_clr_timespan_to_py_datetimedelta(value.i64);
    case ResultKind::HandleConv:
        return fn_kept_function<PyObject *(*)(void *)>(result.convert)(value.h);
    case ResultKind::OutVariantConv:
        return fn_kept_function<PyObject *(*)(const VariantArg &)>(result.convert)(slots[slot_count - 1].value.va);
    case ResultKind::OutGuid:
        return fn_conv_clr_guid_to_py_uuid(slots[slot_count - 1].value.guid);
    case ResultKind::OutDateTime:
        return fn_conv_clr_datetime_to_py_datetime(slots[slot_count - 1].value.dt);
    case ResultKind::OutNullable:
        return fn_nullable_to_python(*static_cast<const NullableDescription *>(result.convert),
                                     &slots[slot_count - 1].value);
    case ResultKind::Object:
        if (value.o == nullptr && !PyErr_Occurred()) {
            Py_RETURN_NONE; // the managed side's null object
        }
        return value.o;
    }
    PyErr_SetString(PyExc_SystemError, "unknown result kind");
    return nullptr;
}

namespace {

// The chosen overload's call, its slots filled (an interface member's
// instance handle already in the first): the instance's handle, the entry,
// the out values and the result.
PyObject *call_chosen(const CallableDescription &callable, const OverloadDescription &overload, PyObject *self,
                      ArgSlot *slots) {
    if (overload.instance && callable.interface_member == nullptr &&
        !fn_sealtp_bound_handle(self, &slots[0].value.h)) {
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
    if (PyErr_Occurred()) {
        release_out_values(overload, slots);
        fn_release_result(overload.result, result, slots, overload.slot_count);
        return nullptr;
    }
    if (!store_out_values(overload, slots)) {
        fn_release_result(overload.result, result, slots, overload.slot_count);
        return nullptr;
    }
    if (overload.result.kind == ResultKind::None) {
        Py_RETURN_NONE;
    }
    return fn_convert_result(overload.result, result, slots, overload.slot_count);
}

// The whole selection: keywords, an interface member's binding, a form that
// takes a buffer or fills a list, a call no form has its arity for.
__attribute__((noinline)) PyObject *call_selecting(const CallableDescription &callable, PyObject *self,
                                                   const CallArgs &args, ArgSlot *slots) {
    // An interface member of an unbound instance refuses before it looks at
    // its arguments.
    InterfaceBinding binding;
    if (callable.interface_member != nullptr &&
        !binding.require(callable.type, self, callable.interface_member, false)) {
        return nullptr;
    }
    Arguments arguments(args);
    int index = select_overload(callable, arguments, slots);
    if (index < 0) {
        return nullptr;
    }
    if (callable.interface_member != nullptr) {
        slots[0].value.h = binding.handle();
    }
    return call_chosen(callable, callable.overloads[index], self, slots);
}

// The selection after the first form of the call's arity, `failed`, refused
// its values (the error pending).
__attribute__((noinline)) PyObject *call_after_refusal(const CallableDescription &callable, PyObject *self,
                                                       const CallArgs &args, ArgSlot *slots, uint8_t failed) {
    Arguments arguments(args);
    int index = select_after_refusal(callable, arguments, slots, failed);
    return index < 0 ? nullptr : call_chosen(callable, callable.overloads[index], self, slots);
}

} // namespace

PyObject *fn_call_method(const CallableDescription &callable, PyObject *self, const CallArgs &args) {
    if (callable.guarded && callable.type.guard()) {
        return nullptr;
    }
    CallScope scope;
    ArgSlot slots[kMaxSlots];
    // Most calls pass values by position to a form whose parameters are all
    // values: the first form of their arity converts them straight into its
    // slots, as its attempt would, and every other call takes the whole
    // selection.
    const bool positional = args.tuple == nullptr && (args.kwnames == nullptr || PyTuple_GET_SIZE(args.kwnames) == 0);
    if (positional && callable.interface_member == nullptr) {
        for (uint8_t i = 0; i < callable.count; ++i) {
            const OverloadDescription &overload = callable.overloads[i];
            if (overload.param_count != args.count) {
                continue;
            }
            if (!overload.plain) {
                break;
            }
            if (!convert_values(overload, args.items, slots)) {
                // The only form keeps its own error; among several the
                // selection goes on as it would have.
                return callable.count == 1 ? nullptr : call_after_refusal(callable, self, args, slots, i);
            }
            return call_chosen(callable, overload, self, slots);
        }
    }
    return call_selecting(callable, self, args, slots);
}

int fn_run_constructors(const CallableDescription &constructors, PyObject *self, const CallArgs &args) {
    CallScope scope;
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
    // a second __init__ must not leak the first value, nor release it under
    // a call that borrowed it.
    auto *instance = reinterpret_cast<PySealTpObject *>(self);
    void *previous = instance->handle;
    if (previous != nullptr && previous != result.h && !fn_retire_handle(previous, instance->kind, instance->taken)) {
        fn_release_clr_handle(result.h, instance->kind);
        return -1;
    }
    instance->handle = result.h;
    return PyErr_Occurred() ? -1 : 0;
}

int fn_init_instance(const CallableDescription &constructors, PyObject *self, PyObject *args, PyObject *kwds) {
    return fn_run_constructors(constructors, self,
                               CallArgs{reinterpret_cast<PyTupleObject *>(args)->ob_item, PyTuple_GET_SIZE(args),
                                        nullptr, args, kwds});
}

} // namespace zorvik
