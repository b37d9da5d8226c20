// The slots, methods and builtins every list type shares, each finding its
// instance's description through the type (wrappers/generic_list.h) or
// given it (wrappers/generic_list_slots.h), and working through the list family's item, slice and growing work.
#include "wrappers/generic_list_surface.h"

#include "core/arg_helpers.h"
#include "core/base_slots.h"
#include "core/call_scope.h"
#include "core/capsule_api.h"
#include "core/handles.h"
#include "core/sibling_bridges.h"
#include "protocols/builtin_support.h"
#include "protocols/call_checks.h"
#include "protocols/enumeration_reader.h"
#include "protocols/growable_surface_impl.h"
#include "protocols/list_building.h"
#include "protocols/method_tables.h"
#include "wrappers/generic_list_slots.h"
#include "wrappers/generic_list_target.h"

namespace zorvik {

namespace {

// fn(target) for a bound instance; `failed` with the exception otherwise.
template <typename R, typename Fn> R with_target(const GenericList &list, PyObject *self, R failed, Fn fn) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return failed;
    }
    GenericListTarget target(list, self, handle);
    return fn(target);
}

// The same with the length read first.
template <typename R, typename Fn> R with_length(const GenericList &list, PyObject *self, R failed, Fn fn) {
    return with_target(list, self, failed, [&](GenericListTarget &target) {
        Py_ssize_t length = target.length();
        return length < 0 ? failed : fn(target, length);
    });
}

PyObject *none_unless_error() { return PyErr_Occurred() ? nullptr : fn_py_return_none(); }

// The answer of an element entry (element last) about `value`, asked of
// the object the instance holds once the value is converted; false with an
// exception.
template <typename... Lead>
bool ask(GenericListTarget &target, gn_list::Entry entry, PyObject *value, int32_t *answer, Lead... lead) {
    CallScope scope; // what the call uses stays valid until it ends
    ElementArg arg;
    if (!arg.convert(target.element(), value) || !target.rebind()) {
        return false;
    }
    *answer = fn_call_with_element<int32_t>(target.slot(entry), arg, target.handle(), lead...);
    return !PyErr_Occurred();
}

} // namespace

// ---- item and slice access ------------------------------------------------------

Py_ssize_t fn_generic_list_sq_length(const GenericList &list, PyObject *self) {
    return with_target(list, self, Py_ssize_t{-1}, [](GenericListTarget &target) { return target.length(); });
}

PyObject *fn_generic_list_length(const GenericList &list, PyObject *self, void *) {
    Py_ssize_t n = fn_generic_list_sq_length(list, self);
    return n < 0 ? nullptr : PyLong_FromSsize_t(n);
}

PyObject *fn_generic_list_sq_item(const GenericList &list, PyObject *self, Py_ssize_t index) {
    return with_target(list, self, static_cast<PyObject *>(nullptr),
                       [index](GenericListTarget &target) { return target.read(index); });
}

int fn_generic_list_sq_ass_item(const GenericList &list, PyObject *self, Py_ssize_t index, PyObject *value) {
    return with_target(list, self, -1, [&](GenericListTarget &target) { return target.write(index, value); });
}

PyObject *fn_generic_list_mp_subscript(const GenericList &list, PyObject *self, PyObject *key) {
    return with_target(list, self, static_cast<PyObject *>(nullptr),
                       [key](GenericListTarget &target) { return list_surface::subscript(target, key); });
}

int fn_generic_list_mp_ass_subscript(const GenericList &list, PyObject *self, PyObject *key, PyObject *value) {
    return with_target(list, self, -1,
                       [&](GenericListTarget &target) { return list_surface::ass_subscript(target, key, value); });
}

int fn_generic_list_sq_contains(const GenericList &list, PyObject *self, PyObject *value) {
    return with_target(list, self, -1, [value](GenericListTarget &target) {
        int32_t answer;
        return ask(target, gn_list::SqContains, value, &answer) ? (answer != 0 ? 1 : 0) : -1;
    });
}

PyObject *fn_generic_list_contains(const GenericList &list, PyObject *self, PyObject *value) {
    int answer = fn_generic_list_sq_contains(list, self, value);
    return answer < 0 ? nullptr : PyBool_FromLong(answer);
}

// ---- concatenation and repetition ---------------------------------------------

PyObject *fn_generic_list_sq_concat(const GenericList &list, PyObject *self, PyObject *other) {
    return with_length(list, self, static_cast<PyObject *>(nullptr), [other](GenericListTarget &target, Py_ssize_t n) {
        list_surface::TargetReader reader(target);
        return fn_concat_collection(n, reader, other);
    });
}

PyObject *fn_generic_list_sq_repeat(const GenericList &list, PyObject *self, Py_ssize_t count) {
    return with_length(list, self, static_cast<PyObject *>(nullptr), [count](GenericListTarget &target, Py_ssize_t n) {
        list_surface::TargetReader reader(target);
        return fn_repeat_collection(n, reader, count);
    });
}

PyObject *fn_generic_list_copy(const GenericList &list, PyObject *self, PyObject *) { return fn_generic_list_sq_repeat(list, self, 1); }

PyObject *fn_generic_list_sq_inplace_concat(const GenericList &list, PyObject *self, PyObject *other) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [&](GenericListTarget &target) {
        return list_surface::extend(target, other) ? list_surface::self_again(self) : nullptr;
    });
}

PyObject *fn_generic_list_sq_inplace_repeat(const GenericList &list, PyObject *self, Py_ssize_t count) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [&](GenericListTarget &target) -> PyObject * {
        int32_t count32;
        if (!fn_count_to_int32(count, &count32)) {
            return nullptr;
        }
        target.entry<void (*)(void *, int32_t)>(gn_list::SqInplaceRepeat)(target.handle(), count32);
        return PyErr_Occurred() ? nullptr : list_surface::self_again(self);
    });
}

// ---- methods --------------------------------------------------------------------

PyObject *fn_generic_list_append(const GenericList &list, PyObject *self, PyObject *value) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [value](GenericListTarget &target) {
        return target.append(value) ? fn_py_return_none() : nullptr;
    });
}

PyObject *fn_generic_list_extend(const GenericList &list, PyObject *self, PyObject *source) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [source](GenericListTarget &target) {
        return list_surface::extend(target, source) ? fn_py_return_none() : nullptr;
    });
}

PyObject *fn_generic_list_insert(const GenericList &list, PyObject *self, PyObject *args) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [args](GenericListTarget &target) -> PyObject * {
        Py_ssize_t index;
        CallScope scope; // what the call uses stays valid until it ends
        ElementSlot value{&target.element(), {}};
        int32_t index32;
        if (!PyArg_ParseTuple(args, "nO&:insert", &index, fn_convert_element_slot, &value) ||
            !fn_index_to_int32(index, &index32) || !target.rebind()) {
            return nullptr;
        }
        fn_call_with_element<void>(target.slot(gn_list::Insert), value.arg, target.handle(), index32);
        return none_unless_error();
    });
}

PyObject *fn_generic_list_remove(const GenericList &list, PyObject *self, PyObject *value) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [value](GenericListTarget &target) -> PyObject * {
        int32_t removed;
        if (!ask(target, gn_list::Remove, value, &removed)) {
            return nullptr;
        }
        if (removed == 0) {
            PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
            return nullptr;
        }
        return fn_py_return_none();
    });
}

// pop() and pop(None) alike: the managed side chooses the element.
PyObject *fn_generic_list_pop(const GenericList &list, PyObject *self, PyObject *args) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [args](GenericListTarget &target) -> PyObject * {
        const Py_ssize_t given = PyTuple_GET_SIZE(args);
        if (fn_check_args_count_out_of_range(given, "pop", 0, 1)) {
            return nullptr;
        }
        Py_ssize_t index = 0;
        const bool has_index = given == 1 && PyTuple_GET_ITEM(args, 0) != Py_None;
        int32_t index32;
        if ((has_index && !fn_conv_py_optional_to_ssize_t(args, &index)) || !fn_index_to_int32(index, &index32) ||
            !target.rebind()) { // after the index's __index__
            return nullptr;
        }
        ElementValue value{};
        int32_t status = target.entry<int32_t (*)(void *, int32_t, int32_t, ElementValue *)>(gn_list::Pop)(
            target.handle(), has_index ? 1 : 0, index32, &value);
        return target.delivered("Pop", status, value, kAllowDone | kAllowEmpty | kAllowOutOfRange,
                                "pop index out of range", "pop from empty list");
    });
}

PyObject *fn_generic_list_clear(const GenericList &list, PyObject *self, PyObject *) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [](GenericListTarget &target) {
        target.entry<void (*)(void *)>(gn_list::Clear)(target.handle());
        return none_unless_error();
    });
}

PyObject *fn_generic_list_index(const GenericList &list, PyObject *self, PyObject *args) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [args](GenericListTarget &target) -> PyObject * {
        const Py_ssize_t given = PyTuple_GET_SIZE(args);
        CallScope scope; // what the call uses stays valid until it ends
        ElementSlot value{&target.element(), {}};
        Py_ssize_t start = 0, stop = 0;
        int32_t start32, stop32;
        if (!PyArg_ParseTuple(args, "O&|nn:index", fn_convert_element_slot, &value, &start, &stop) ||
            !fn_index_to_int32(start, &start32) || !fn_index_to_int32(stop, &stop32) || !target.rebind()) {
            return nullptr;
        }
        return list_surface::found_index(fn_call_with_element<int32_t>(
            target.slot(gn_list::IndexBy), value.arg, target.handle(), given > 1 ? 1 : 0, start32, given > 2 ? 1 : 0,
            stop32));
    });
}

PyObject *fn_generic_list_count(const GenericList &list, PyObject *self, PyObject *value) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [value](GenericListTarget &target) {
        int32_t answer;
        return ask(target, gn_list::CountOf, value, &answer) ? PyLong_FromLong(answer) : nullptr;
    });
}

PyObject *fn_generic_list_sort(const GenericList &list, PyObject *self, PyObject *args, PyObject *kwds) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [&](GenericListTarget &target) -> PyObject * {
        int32_t reverse;
        return list_surface::sort_arguments(args, kwds, &reverse) && target.rebind() // after the flag's __bool__
                   ? (target.entry<void (*)(void *, int32_t)>(gn_list::Sort)(target.handle(), reverse),
                      none_unless_error())
                   : nullptr;
    });
}

PyObject *fn_generic_list_reverse(const GenericList &list, PyObject *self, PyObject *) {
    return with_target(list, self, static_cast<PyObject *>(nullptr), [](GenericListTarget &target) {
        target.entry<void (*)(void *)>(gn_list::Reverse)(target.handle());
        return none_unless_error();
    });
}

// ---- the collection interface: read by iterating ----------------------------

// The items of the collection `self` after its length, read through the
// iteration of its type.
namespace {

template <typename Fn> PyObject *with_enumeration(const GenericList &list, PyObject *self, Fn fn) {
    return with_length(list, self, static_cast<PyObject *>(nullptr), [&](GenericListTarget &, Py_ssize_t n) {
        EnumerationReader reader(Py_TYPE(self)->tp_iter);
        return reader.open(self) ? fn(n, reader) : nullptr;
    });
}

} // namespace

PyObject *fn_generic_list_icol_sq_concat(const GenericList &list, PyObject *self, PyObject *other) {
    return with_enumeration(list, self, [other](Py_ssize_t n, EnumerationReader &reader) {
        return fn_concat_collection(n, reader, other);
    });
}

PyObject *fn_generic_list_icol_sq_repeat(const GenericList &list, PyObject *self, Py_ssize_t count) {
    return with_enumeration(list, self, [count](Py_ssize_t n, EnumerationReader &reader) {
        return fn_repeat_collection(n, reader, count);
    });
}

PyObject *fn_generic_list_icol_copy(const GenericList &list, PyObject *self, PyObject *) { return fn_generic_list_icol_sq_repeat(list, self, 1); }

namespace {

// A slot of the list types: the shared function given the description of
// `self`'s exact type.
template <auto Fn> struct ByType;
template <typename R, typename... A, R (*Fn)(const GenericList &, PyObject *, A...)> struct ByType<Fn> {
    static R call(PyObject *self, A... a) { return Fn(fn_generic_list_of(self), self, a...); }
};
#define ZORVIK_BY_TYPE(name) ByType<fn_generic_list_##name>::call

PySequenceMethods g_sequence = {
    ZORVIK_BY_TYPE(sq_length), ZORVIK_BY_TYPE(sq_concat), ZORVIK_BY_TYPE(sq_repeat), ZORVIK_BY_TYPE(sq_item),
    nullptr, ZORVIK_BY_TYPE(sq_ass_item), nullptr, ZORVIK_BY_TYPE(sq_contains), ZORVIK_BY_TYPE(sq_inplace_concat),
    ZORVIK_BY_TYPE(sq_inplace_repeat),
};
PySequenceMethods g_collection_sequence = {
    ZORVIK_BY_TYPE(sq_length), ZORVIK_BY_TYPE(icol_sq_concat), ZORVIK_BY_TYPE(icol_sq_repeat), nullptr, nullptr,
    nullptr, nullptr, ZORVIK_BY_TYPE(sq_contains), ZORVIK_BY_TYPE(sq_inplace_concat),
    ZORVIK_BY_TYPE(sq_inplace_repeat),
};
PyMappingMethods g_mapping = {ZORVIK_BY_TYPE(sq_length), ZORVIK_BY_TYPE(mp_subscript),
                              ZORVIK_BY_TYPE(mp_ass_subscript)};
PyGetSetDef g_getset[] = {
    {"length", ZORVIK_BY_TYPE(length), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

#define ZORVIK_GENERIC_METHOD(name, flags) PyMethodDef{#name, ZORVIK_BY_TYPE(name), flags, nullptr}
const PyMethodDef kGetType{"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr};
const PyMethodDef kAssertType{"_qelsc2p_asserttp", wrapPySealTp_qelsc2p_asserttp, METH_NOARGS | METH_CLASS, nullptr};
const PyMethodDef kExtend = ZORVIK_GENERIC_METHOD(extend, METH_O);
const PyMethodDef kAppend = ZORVIK_GENERIC_METHOD(append, METH_O);
const PyMethodDef kInsert = ZORVIK_GENERIC_METHOD(insert, METH_VARARGS);
const PyMethodDef kRemove = ZORVIK_GENERIC_METHOD(remove, METH_O);
const PyMethodDef kPop = ZORVIK_GENERIC_METHOD(pop, METH_VARARGS);
const PyMethodDef kClear = ZORVIK_GENERIC_METHOD(clear, METH_NOARGS);
const PyMethodDef kIndex = ZORVIK_GENERIC_METHOD(index, METH_VARARGS);
const PyMethodDef kCount = ZORVIK_GENERIC_METHOD(count, METH_O);
const PyMethodDef kSort{"sort", fn_keywords_method(ZORVIK_BY_TYPE(sort)), METH_VARARGS | METH_KEYWORDS, nullptr};
const PyMethodDef kReverse = ZORVIK_GENERIC_METHOD(reverse, METH_NOARGS);
const PyMethodDef kCopy = ZORVIK_GENERIC_METHOD(copy, METH_NOARGS);
const PyMethodDef kContains = ZORVIK_GENERIC_METHOD(contains, METH_O);
#undef ZORVIK_GENERIC_METHOD
const PyMethodDef kEnd{nullptr, nullptr, 0, nullptr};

const PyMethodDef kListMethods[] = {kGetType, kAssertType, kExtend, kAppend, kInsert, kRemove, kPop, kClear,
                                    kIndex, kCount, kSort, kReverse, kCopy, kContains, kEnd};
const PyMethodDef kIListMethods[] = {kGetType, kAssertType, kExtend, kInsert, kPop, kIndex, kCount, kSort,
                                     kReverse, kCopy, kAppend, kRemove, kClear, kContains, kEnd};
const PyMethodDef kIColMethods[] = {kGetType, kAssertType, kAppend, kRemove, kClear, kExtend, kContains, kCount,
                                    {"copy", ZORVIK_BY_TYPE(icol_copy), METH_NOARGS, nullptr}, kEnd};
#undef ZORVIK_BY_TYPE
static_assert(kGenericBuiltinCount + sizeof kListMethods / sizeof kListMethods[0] <= kGenericListMethodCount);
static_assert(sizeof kIListMethods == sizeof kListMethods && sizeof kIColMethods < sizeof kListMethods);

} // namespace

const GenericListSurface kGenericListSurface = {kListMethods, &g_sequence, &g_mapping};
const GenericListSurface kGenericIListSurface = {kIListMethods, &g_sequence, &g_mapping};
const GenericListSurface kGenericIColSurface = {kIColMethods, &g_collection_sequence, nullptr};

void fn_generic_list_install_slots(PyTypeObject &type, const GenericListSurface &surface) {
    type.tp_as_sequence = surface.sequence;
    type.tp_as_mapping = surface.mapping;
    type.tp_getset = g_getset;
}

// ---- builtins -------------------------------------------------------------------

namespace {

template <typename Fn> Fn builtin(const GenericList &list, gn_list::Entry entry) {
    return reinterpret_cast<Fn>(list.slot(entry));
}

// After the guard, `answer` to what `entry` says (given `out`) about the
// managed object behind `obj`, passed in the kind's form: a bare reference
// handle, or the VariantArg of a reference or a boxed value; nothing() when
// it wraps none, ValueError for a wrapper bound to none.
template <typename R, typename... Out>
PyObject *with_managed(const GenericList &list, gn_list::Entry entry, PyObject *obj, PyObject *(*nothing)(),
                       PyObject *(*answer)(const GenericList &, R, Out...), Out... out) {
    zorvik::CallScope scope; // the argument's handle is read inside a call of its own
    if (list.state.invalidate()) {
        return nullptr;
    }
    HandleKeeper keeper;
    VariantArg value{kVariantRefHandle, nullptr};
    switch (list.kind.variant_casts ? fn_lookup_argument_variant(obj, &value, keeper)
                                    : fn_lookup_argument_handle(obj, &value.value, keeper)) {
    case ArgumentLookup::Found:
        break;
    case ArgumentLookup::Nothing:
        return nothing();
    default:
        return nullptr;
    }
    const R said = list.kind.variant_casts ? builtin<R (*)(VariantArg *, Out...)>(list, entry)(&value, out...)
                                           : builtin<R (*)(void *, Out...)>(list, entry)(value.value, out...);
    return answer(list, said, out...);
}

PyObject *no_cast() { return PyShCastOpResult_New(0, nullptr); }
PyObject *not_assignable() { return PyBool_FromLong(0); }

} // namespace

PyObject *fn_generic_list_cast_from(PyObject *, PyObject *) { return no_cast(); }

PyObject *fn_generic_list_type_of(const GenericList &list) {
    return list.state.invalidate() ? nullptr : fn_protocol_type_of(builtin<int32_t (*)(void **)>(list, gn_list::btp_TypeOf));
}

PyObject *fn_generic_list_cast_to(const GenericList &list, PyObject *obj) {
    zorvik::CallScope scope; // the argument's handle is read inside a call of its own
    return list.state.invalidate()
               ? nullptr
               : fn_protocol_cast_to(obj, builtin<int32_t (*)(VariantArg *, void **)>(list, gn_list::btp_CastTo),
                                     list.type);
}

PyObject *fn_generic_list_reinterpret_obj(const GenericList &list, PyObject *obj) {
    if (list.slot(gn_list::btp_ReInterpretObj) == nullptr) {
        return fn_protocol_refuse_reinterpret(obj, list.type); // a kind that reinterprets nothing
    }
    if (list.state.invalidate()) {
        return nullptr;
    }
    void *source;
    if (!fn_reinterpret_source_handle(obj, &source)) {
        return nullptr;
    }
    void *cast = nullptr;
    builtin<int32_t (*)(void *, void **)>(list, gn_list::btp_ReInterpretObj)(source, &cast);
    return fn_protocol_wrap_result(cast, list.type);
}

namespace {

PyObject *cast_answer(const GenericList &list, int32_t status, void **cast) {
    return fn_protocol_cast_result(status, *cast, list.type);
}

PyObject *assignable_answer(const GenericList &, int32_t answer) {
    return PyErr_Occurred() ? nullptr : PyBool_FromLong(answer != 0);
}

} // namespace

PyObject *fn_generic_list_cast_as(const GenericList &list, PyObject *obj) {
    void *cast = nullptr;
    return with_managed<int32_t, void **>(list, gn_list::btp_CastAs, obj, no_cast, cast_answer, &cast);
}

PyObject *fn_generic_list_is_assignable(const GenericList &list, PyObject *obj) {
    return with_managed<int32_t>(list, gn_list::btp_IsAssignable, obj, not_assignable, assignable_answer);
}

} // namespace zorvik
