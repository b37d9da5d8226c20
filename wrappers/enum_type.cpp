#include "wrappers/enum_type.h"

#include <cstring>
#include <iterator>
#include <limits>
#include <unordered_map>

#include "core/capsule_api.h"
#include "core/deferred_types.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/identifiers.h"
#include "core/imports.h"
#include "core/sibling_bridges.h"
#include "protocols/builtin_support.h"

namespace zorvik {

const char *const kEnumerationEntries[7] = {
    "btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_AsUniEnum", "btp_CastAs", "btp_IsAssignable", "btp_GetType",
};

namespace {

bool is_signed(EnumUnderlying underlying) {
    return underlying == EnumUnderlying::Int32 || underlying == EnumUnderlying::Int16;
}

int width_of(EnumUnderlying underlying) { return underlying == EnumUnderlying::Int32 ? 32 : 16; }

struct Range {
    long long low;
    unsigned long long high;
    const char *text; // OverflowError, as the integer converters word it
};

Range range_of(EnumUnderlying underlying) {
    switch (underlying) {
    case EnumUnderlying::Int32:
        return {INT32_MIN, INT32_MAX, "value '%lli' is out of the INT32 range"};
    case EnumUnderlying::Int16:
        return {INT16_MIN, INT16_MAX, "value '%lli' is out of the INT16 range"};
    case EnumUnderlying::Byte:
        return {0, UINT8_MAX, "value '%llu' is out of the UINT8 range"};
    case EnumUnderlying::UInt16:
        return {0, UINT16_MAX, "value '%llu' is out of the UINT16 range"};
    case EnumUnderlying::UInt32:
        return {0, UINT32_MAX, "value '%llu' is out of the UINT32 range"};
    case EnumUnderlying::UInt64:
        break;
    }
    return {0, UINT64_MAX, nullptr};
}

// Every entry of an enumeration's table takes or gives T; one call per
// width, chosen at run time from the description.
#define ZORVIK_ENUM_DISPATCH(underlying, CALL)                                                                       \
    switch (underlying) {                                                                                            \
    case EnumUnderlying::Int32:                                                                                      \
        CALL(int32_t);                                                                                               \
    case EnumUnderlying::Int16:                                                                                      \
        CALL(int16_t);                                                                                               \
    case EnumUnderlying::Byte:                                                                                       \
        CALL(uint8_t);                                                                                               \
    case EnumUnderlying::UInt16:                                                                                     \
        CALL(uint16_t);                                                                                              \
    case EnumUnderlying::UInt32:                                                                                     \
        CALL(uint32_t);                                                                                              \
    case EnumUnderlying::UInt64:                                                                                     \
        CALL(uint64_t);                                                                                              \
    }

template <typename T> uint64_t to_bits(T value) {
    return static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
}

// An entry taking `source` (a VariantArg or a handle) and giving a value.
template <typename Source> int32_t call_giving_value(const EnumDescription &info, size_t index, Source source, uint64_t *bits) {
    void *entry = info.table->get().slot(index);
#define ZORVIK_CALL(T)                                                                                               \
    {                                                                                                                \
        T value = 0;                                                                                                 \
        int32_t status = reinterpret_cast<int32_t (*)(Source, T *)>(entry)(source, &value);                          \
        *bits = to_bits(value);                                                                                      \
        return status;                                                                                               \
    }
    ZORVIK_ENUM_DISPATCH(info.underlying, ZORVIK_CALL)
#undef ZORVIK_CALL
    return 0;
}

int32_t call_to_handle(const EnumDescription &info, size_t index, uint64_t bits, void **handle) {
    void *entry = info.table->get().slot(index);
#define ZORVIK_CALL(T) return reinterpret_cast<int32_t (*)(T, void **)>(entry)(static_cast<T>(bits), handle);
    ZORVIK_ENUM_DISPATCH(info.underlying, ZORVIK_CALL)
#undef ZORVIK_CALL
    return 0;
}

// After a managed cast gave `status` and a value: the cast result of the
// member, (0, no object), or null with the pending error.  A pending error
// is a failure whatever the status says: the entry raised.
PyObject *cast_result(const EnumDescription &info, int32_t status, uint64_t bits) {
    if (PyErr_Occurred()) {
        return nullptr;
    }
    if (status == 0) {
        return PyShCastOpResult_New(0, nullptr);
    }
    PyObject *member = fn_enum_member_from_bits(info, bits);
    if (member == nullptr) {
        return nullptr;
    }
    PyObject *result = PyShCastOpResult_New(status, member);
    Py_DECREF(member);
    return result;
}

// A handle that a managed entry gave, unless it raised (whatever its
// status, which says nothing more).
PyObject *type_result(void *handle, PyObject *(*wrap)(void *)) {
    if (PyErr_Occurred()) {
        PyShWrp_FreeGcHandlePtr(handle);
        return nullptr;
    }
    return wrap(handle);
}

// What calling the type with `value` (an exact int) answers first, without
// running the enum module's code: the entry of the type's own member map (a
// member, an alias's member, an unnamed flag value made before), as a new
// reference; null without an error where the map lacks the value or the
// type's dictionary cannot be read.  The map is the one the type's
// dictionary holds at this call, so a map a user replaced or changed is the
// one asked, as the enum module asks it; one of another kind than a dict is
// left to the call.  Reading it there costs one lookup of an interned name,
// which a map kept beside the type would need as well to know it is still
// the type's.
PyObject *kept_member(PyTypeObject *type, PyObject *value) {
    PyObject *values = PyDict_GetItemWithError(type->tp_dict, PyWrpIdEnum_ValueMap);
    if (values == nullptr || !PyDict_CheckExact(values)) {
        PyErr_Clear(); // the call meets the same
        return nullptr;
    }
    // Only a key a user put in the map runs code to compare, which may even
    // replace the map: it is held through the lookup, and an error there is
    // left to the call, which meets it as the enum module handles it.
    Py_INCREF(values);
    PyObject *member = PyDict_GetItemWithError(values, value);
    Py_XINCREF(member);
    Py_DECREF(values);
    if (member == nullptr) {
        PyErr_Clear();
    }
    return member;
}

} // namespace

PyObject *fn_enum_value_to_long(EnumUnderlying underlying, uint64_t bits) {
    switch (underlying) {
    case EnumUnderlying::Int32:
        return PyLong_FromLong(static_cast<int32_t>(bits));
    case EnumUnderlying::Int16:
        return PyLong_FromLong(static_cast<int16_t>(bits));
    case EnumUnderlying::UInt64:
        return PyLong_FromUnsignedLongLong(bits);
    default:
        return PyLong_FromUnsignedLong(static_cast<unsigned long>(bits));
    }
}

PyObject *fn_enum_member_from_bits(const EnumDescription &info, uint64_t bits) {
    PyObject *value = fn_enum_value_to_long(info.underlying, bits);
    if (value == nullptr) {
        return nullptr;
    }
    // An enumeration of a namespace not reached yet is made now.
    PyTypeObject *type = fn_variable_type(info.type);
    if (type == nullptr) {
        Py_DECREF(value);
        return nullptr;
    }
    PyObject *member = kept_member(type, value);
    if (member == nullptr) {
        member = PyObject_CallFunctionObjArgs(reinterpret_cast<PyObject *>(type), value, nullptr);
    }
    Py_DECREF(value);
    return member;
}

bool fn_enum_bits_of(const EnumDescription &info, PyObject *obj, uint64_t *bits) {
    const EnumUnderlying underlying = info.underlying;
    Range range = range_of(underlying);
    if (is_signed(underlying)) {
        long long value = PyLong_AsLongLong(obj);
        if (value == -1 && PyErr_Occurred()) {
            return false;
        }
        // A flag type makes its values of either integer of the same bits
        // as the signed one (`signed_flag_missing`): this range holds them.
        if (value < range.low || value > static_cast<long long>(range.high)) {
            PyErr_Format(PyExc_OverflowError, range.text, value);
            return false;
        }
        *bits = static_cast<uint64_t>(value);
        return true;
    }
    unsigned long long value = PyLong_AsUnsignedLongLong(obj);
    if (value == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
        return false;
    }
    if (value > range.high) {
        PyErr_Format(PyExc_OverflowError, range.text, value);
        return false;
    }
    *bits = value;
    return true;
}

int fn_enum_to_managed(const EnumDescription &info, PyObject *obj, uint64_t *bits) {
    PyTypeObject *type = *info.type;
    if (Py_TYPE(obj) != type && (type == nullptr || !PyType_IsSubtype(Py_TYPE(obj), type))) {
        PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", info.name, Py_TYPE(obj)->tp_name);
        return 0;
    }
    return fn_enum_bits_of(info, obj, bits) ? 1 : 0;
}

namespace {

// The enumerations made in this process, by type.  The builtins are bound to
// the type (class methods) or reached through a member (instance methods);
// a type made by an earlier import keeps its entry until its address is
// reused by a later enumeration, which overwrites it.
std::unordered_map<const PyObject *, const EnumDescription *> &made_types() {
    static auto *types = new std::unordered_map<const PyObject *, const EnumDescription *>(); // used up to exit
    return *types;
}

const EnumDescription *info_of(PyObject *cls) {
    auto found = made_types().find(cls);
    if (found == made_types().end()) {
        PyErr_Format(PyExc_SystemError, "'%.100s' is not an enumeration of this module", Py_TYPE(cls)->tp_name);
        return nullptr;
    }
    return found->second;
}

const EnumDescription *info_of_member(PyObject *member) { return info_of(reinterpret_cast<PyObject *>(Py_TYPE(member))); }

// The description of a usable enumeration: null with the error when the
// type's guard refuses it.
const EnumDescription *usable(const EnumDescription *info) { return info == nullptr || info->guard() ? nullptr : info; }

PyObject *type_of(PyObject *cls, PyObject *) {
    const EnumDescription *info = usable(info_of(cls));
    if (info == nullptr) {
        return nullptr;
    }
    void *handle = nullptr;
    info->table->get().template entry<int32_t (*)(void **)>(kTypeOf)(&handle);
    return type_result(handle, wrpPye_tran_clr_to_py_FFFFFFF_Type);
}

PyObject *cast_to(PyObject *cls, PyObject *obj) {
    zorvik::CallScope scope; // the argument's handle is read inside a call of its own
    const EnumDescription *info = usable(info_of(cls));
    if (info == nullptr) {
        return nullptr;
    }
    VariantArg arg = {kVariantRefHandle, nullptr}; // None asks with a null reference
    HandleKeeper keeper;
    if (obj != Py_None) {
        ArgumentLookup found = fn_lookup_argument_variant(obj, &arg, keeper);
        if (found != ArgumentLookup::Found) {
            return found == ArgumentLookup::Nothing ? PyShCastOpResult_New(0, nullptr) : nullptr;
        }
    }
    uint64_t bits = 0;
    int32_t status = call_giving_value(*info, kCastTo, &arg, &bits);
    return cast_result(*info, status, bits);
}

PyObject *cast_from(PyObject *, PyObject *) { return PyShCastOpResult_New(0, nullptr); }

PyObject *reinterpret_obj(PyObject *cls, PyObject *obj) {
    const EnumDescription *info = usable(info_of(cls));
    if (info == nullptr) {
        return nullptr;
    }
    void *source;
    if (!fn_reinterpret_source_handle(obj, &source)) {
        return nullptr;
    }
    uint64_t bits = 0;
    call_giving_value(*info, kReInterpretObj, source, &bits);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return fn_enum_member_from_bits(*info, bits);
}

PyObject *as_uni_enum(PyObject *self, PyObject *) {
    const EnumDescription *info = usable(info_of_member(self));
    if (info == nullptr) {
        return nullptr;
    }
    uint64_t bits;
    if (!fn_enum_bits_of(*info, self, &bits)) {
        return nullptr;
    }
    void *handle = nullptr;
    call_to_handle(*info, kAsUniEnum, bits, &handle);
    return type_result(handle, wrpPye_tran_clr_to_py_FFFFFFF_Enum);
}

PyObject *cast_as(PyObject *cls, PyObject *obj) {
    zorvik::CallScope scope; // the argument's handle is read inside a call of its own
    const EnumDescription *info = usable(info_of(cls));
    if (info == nullptr) {
        return nullptr;
    }
    void *handle;
    HandleKeeper keeper;
    ArgumentLookup found = fn_lookup_argument_handle(obj, &handle, keeper);
    if (found != ArgumentLookup::Found) {
        return found == ArgumentLookup::Nothing ? PyShCastOpResult_New(0, nullptr) : nullptr;
    }
    uint64_t bits = 0;
    int32_t status = call_giving_value(*info, kCastAs, handle, &bits);
    return cast_result(*info, status, bits);
}

PyObject *is_assignable(PyObject *cls, PyObject *obj) {
    zorvik::CallScope scope; // the argument's handle is read inside a call of its own
    const EnumDescription *info = usable(info_of(cls));
    if (info == nullptr) {
        return nullptr;
    }
    void *handle;
    HandleKeeper keeper;
    ArgumentLookup found = fn_lookup_argument_handle(obj, &handle, keeper);
    if (found != ArgumentLookup::Found) {
        return found == ArgumentLookup::Nothing ? PyBool_FromLong(0) : nullptr;
    }
    int32_t answer = info->table->get().template entry<int32_t (*)(void *)>(kIsAssignable)(handle);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return PyBool_FromLong(answer != 0);
}

PyObject *get_type(PyObject *self, PyObject *) {
    const EnumDescription *info = info_of_member(self);
    if (info == nullptr) {
        return nullptr;
    }
    if (Py_TYPE(self) != *info->type) {
        PyErr_SetString(PyExc_NotImplementedError, "get_type method should be implemented in subclasses");
        return nullptr;
    }
    if (info->guard()) {
        return nullptr;
    }
    uint64_t bits;
    if (!fn_enum_bits_of(*info, self, &bits)) {
        return nullptr;
    }
    void *handle = nullptr;
    call_to_handle(*info, kGetType, bits, &handle);
    return type_result(handle, wrpPye_tran_clr_to_py_FFFFFFF_Type);
}

PyObject *asserttp(PyObject *cls, PyObject *) {
    const EnumDescription *info = info_of(cls);
    if (info == nullptr) {
        return nullptr;
    }
    if (cls == reinterpret_cast<PyObject *>(*info->type)) {
        Py_INCREF(Py_Ellipsis);
        return Py_Ellipsis;
    }
    Py_RETURN_FALSE;
}

// An unnamed value of a flag type as the integer `key` (an exact int;
// stolen): made as the interpreter makes an unnamed combination, and kept
// where the type finds its values where `cache` says so (a signed value
// within the width).
PyObject *unnamed_flag_value(PyObject *cls, PyObject *key, bool cache) {
    PyObject *values = cache ? PyObject_GetAttr(cls, PyWrpIdEnum_ValueMap) : nullptr;
    if (cache && values == nullptr) {
        Py_DECREF(key);
        return nullptr;
    }
    if (values != nullptr && !PyDict_Check(values)) {
        PyErr_Format(PyExc_TypeError, "%s._value2member_map_ is not a dict",
                     reinterpret_cast<PyTypeObject *>(cls)->tp_name);
        Py_DECREF(values);
        Py_DECREF(key);
        return nullptr;
    }
    PyObject *found = values != nullptr ? PyDict_GetItemWithError(values, key) : nullptr;
    if (found != nullptr || PyErr_Occurred()) {
        Py_XINCREF(found);
        Py_XDECREF(values);
        Py_DECREF(key);
        return found;
    }
    PyObject *arguments = PyTuple_Pack(1, key);
    auto *type = reinterpret_cast<PyTypeObject *>(cls);
    PyObject *member = arguments != nullptr ? PyLong_Type.tp_new(type, arguments, nullptr) : nullptr;
    Py_XDECREF(arguments);
    if (member != nullptr && (PyObject_SetAttrString(member, "_name_", Py_None) != 0 ||
                              PyObject_SetAttrString(member, "_value_", key) != 0)) {
        Py_CLEAR(member);
    }
    if (member != nullptr && values != nullptr) {
        // Another thread may have made the same value meanwhile: one stays.
        PyObject *kept = PyDict_SetDefault(values, key, member);
        Py_XINCREF(kept);
        Py_DECREF(member);
        member = kept;
    }
    Py_XDECREF(values);
    Py_DECREF(key);
    return member;
}

// The base's `_missing_` for `value`.
PyObject *base_missing(PyObject *cls, PyObject *value) {
    PyObject *base = PyObject_CallFunctionObjArgs(reinterpret_cast<PyObject *>(&PySuper_Type), cls, cls, nullptr);
    PyObject *missing = base != nullptr ? PyObject_GetAttrString(base, "_missing_") : nullptr;
    PyObject *result = missing != nullptr ? PyObject_CallFunctionObjArgs(missing, value, nullptr) : nullptr;
    Py_XDECREF(missing);
    Py_XDECREF(base);
    return result;
}

// `_missing_` of a flag type of a signed width, which the enum module calls
// for an integer no value of the type has yet.  Such a value is the
// sign-extended integer of its bits on every interpreter, made alike of
// either integer of the same bits: left to itself, from 3.11, IntFlag takes a
// negative integer as its complement within the members' bits, losing every
// bit between them and the sign bit.  One beyond the width is kept as given,
// as its conversion refuses it, and not left to the base either, which up to
// 3.10 keeps a value for each of its high bits, the unsigned integer of the
// sign bit among them.  The base makes the others, whose bits lie below it.
PyObject *signed_flag_missing(PyObject *cls, PyObject *value) {
    const EnumDescription *info = info_of(cls);
    if (info == nullptr) {
        return nullptr;
    }
    if (PyLong_Check(value)) {
        int overflow = 0;
        const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
        if (number == -1 && PyErr_Occurred()) {
            return nullptr;
        }
        const int width = width_of(info->underlying);
        const long long sign = 1LL << (width - 1);
        const bool within = overflow == 0 && number >= -sign && number < 2 * sign;
        if (!within) {
            // The digits themselves, whatever an int subclass makes of int().
            PyObject *key = PyLong_Type.tp_as_number->nb_int(value);
            return key != nullptr ? unnamed_flag_value(cls, key, false) : nullptr;
        }
        if (number < 0 || number >= sign) {
            PyObject *key = PyLong_FromLongLong(number < 0 ? number : number - 2 * sign);
            return key != nullptr ? unnamed_flag_value(cls, key, true) : nullptr;
        }
    }
    return base_missing(cls, value);
}

// `_missing_` of a flag type of an unsigned width.  A negative integer is
// kept as given, on every interpreter, as a value beyond a signed width is:
// its conversion refuses it, and `~member` and `~~value` keep every bit.  Left
// to itself, from 3.11, IntFlag takes it as its complement within the bits its
// members (or the value) name, so that a conversion stores other bits than
// were given, and `~~value` drops those above the members.  The base makes
// the others, those from 2**63 up among them (`overflow` is 1 there, and
// `number` -1).
PyObject *unsigned_flag_missing(PyObject *cls, PyObject *value) {
    if (PyLong_Check(value)) {
        int overflow = 0;
        const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
        if (number == -1 && PyErr_Occurred()) {
            return nullptr;
        }
        if (overflow < 0 || (overflow == 0 && number < 0)) {
            PyObject *key = PyLong_Type.tp_as_number->nb_int(value);
            return key != nullptr ? unnamed_flag_value(cls, key, false) : nullptr;
        }
    }
    return base_missing(cls, value);
}

// `__len__` of a flag value of a signed width, where the interpreter's Flag
// has one (3.11 on), which counts the bits of `_value_`: of a negative one,
// those of its magnitude.  A value within the width counts the bits of its
// width, as a value of the same bits of an unsigned width does; one beyond
// is kept as given and counts as the base counts it.  The other operations of
// Flag that read `_value_` answer alike for the sign-extended integer: `in`,
// `bool` and the bitwise operators by the bits themselves, iteration by the
// value's bits within the members' (no member of such a type has the sign
// bit), repr, str and format by the integer.
PyObject *signed_flag_len(PyObject *self, PyObject *) {
    const EnumDescription *info = info_of_member(self);
    PyObject *value = info != nullptr ? PyObject_GetAttrString(self, "_value_") : nullptr;
    if (value == nullptr) {
        return nullptr;
    }
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
    if (number == -1 && PyErr_Occurred()) {
        Py_DECREF(value);
        return nullptr;
    }
    const int width = width_of(info->underlying);
    const long long sign = 1LL << (width - 1);
    if (overflow != 0 || number < -sign || number >= 2 * sign) {
        PyObject *count = PyObject_CallMethod(value, "bit_count", nullptr);
        Py_DECREF(value);
        return count;
    }
    Py_DECREF(value);
    unsigned long long bits = static_cast<unsigned long long>(number) & ((1ULL << width) - 1);
    long count = 0;
    for (; bits != 0; bits &= bits - 1) {
        ++count;
    }
    return PyLong_FromLong(count);
}

// Whether the interpreter's IntFlag defines `__len__` (found on the type's
// bases, not on the metaclass, whose own counts the members); -1 with the
// error.
int flag_has_len(PyTypeObject *type) {
    PyObject *bases = type->tp_mro;
    for (Py_ssize_t i = 1; bases != nullptr && i < PyTuple_GET_SIZE(bases); ++i) {
        PyObject *dict = reinterpret_cast<PyTypeObject *>(PyTuple_GET_ITEM(bases, i))->tp_dict;
        PyObject *found = dict != nullptr ? PyDict_GetItemWithError(dict, PyWrpIdObject_Len) : nullptr;
        if (found != nullptr) {
            return 1;
        }
        if (PyErr_Occurred()) {
            return -1;
        }
    }
    return 0;
}

PyMethodDef g_signed_flag_missing = {"_missing_", signed_flag_missing, METH_O, nullptr};
PyMethodDef g_unsigned_flag_missing = {"_missing_", unsigned_flag_missing, METH_O, nullptr};
PyMethodDef g_signed_flag_len = {"__len__", signed_flag_len, METH_NOARGS, nullptr};

// Class methods receive the type, instance methods the member.
PyMethodDef g_builtins[] = {
    {"_type_of", type_of, METH_NOARGS, nullptr},
    {"_cast_to", cast_to, METH_O, nullptr},
    {"_cast_from", cast_from, METH_O, nullptr},
    {"_reinterpret_obj", reinterpret_obj, METH_O, nullptr},
    {"_as_uni_enum", as_uni_enum, METH_NOARGS, nullptr},
    {"_cast_as", cast_as, METH_O, nullptr},
    {"_is_assignable", is_assignable, METH_O, nullptr},
    {"get_type", get_type, METH_NOARGS, nullptr},
    {"_qelsc2p_asserttp", asserttp, METH_NOARGS, nullptr},
};
// The builtins that are instance methods; the others are class methods.
const bool kInstanceMethod[] = {false, false, true, false, true, false, false, true, false};

// "Outer+Name", the short name of a nested enumeration, as the qualified
// name "Outer.Name"; a new reference, or null with the error.
PyObject *qualified_name(const char *short_name) {
    PyObject *name = PyUnicode_FromString(short_name);
    PyObject *plus = name != nullptr ? PyUnicode_FromString("+") : nullptr;
    PyObject *dot = plus != nullptr ? PyUnicode_FromString(".") : nullptr;
    PyObject *qualified = dot != nullptr ? PyUnicode_Replace(name, plus, dot, -1) : nullptr;
    Py_XDECREF(dot);
    Py_XDECREF(plus);
    Py_XDECREF(name);
    return qualified;
}

// `base(name, members, module=..., qualname=...)`: the module and the
// qualified name come from the dotted full name ("package.module.Name", or
// "package.module.Outer+Name" for a nested one), as the static types carry
// theirs.  Left to itself the functional API would take the module of
// whichever frame first reached the namespace.
PyObject *call_functional_api(const EnumDescription &info, PyObject *base, PyObject *members) {
    const char *last_dot = std::strrchr(info.full_name, '.');
    const char *short_name = last_dot != nullptr ? last_dot + 1 : info.full_name;
    PyObject *keywords = PyDict_New();
    if (keywords == nullptr) {
        return nullptr;
    }
    PyObject *module = PyUnicode_FromStringAndSize(info.full_name, last_dot != nullptr ? last_dot - info.full_name : 0);
    PyObject *qualname = module != nullptr ? qualified_name(short_name) : nullptr;
    PyObject *name = qualname != nullptr ? PyUnicode_FromString(info.name) : nullptr;
    PyObject *arguments = name != nullptr ? PyTuple_Pack(2, name, members) : nullptr;
    PyObject *type = nullptr;
    if (arguments != nullptr && PyDict_SetItemString(keywords, "module", module) == 0 &&
        PyDict_SetItemString(keywords, "qualname", qualname) == 0) {
        type = PyObject_Call(base, arguments, keywords);
    }
    Py_XDECREF(arguments);
    Py_XDECREF(name);
    Py_XDECREF(qualname);
    Py_XDECREF(module);
    Py_DECREF(keywords);
    return type;
}

// One of the type's methods put in its dictionary; false with the error.
bool add_method(PyTypeObject *type, const EnumDescription &info, PyMethodDef *definition, bool instance) {
    PyObject *descriptor = instance ? PyDescr_NewMethod(type, definition) : PyDescr_NewClassMethod(type, definition);
    if (descriptor == nullptr) {
        return false;
    }
    int stored = PyDict_SetItemString(type->tp_dict, definition->ml_name, descriptor);
    Py_DECREF(descriptor);
    if (stored < 0) {
        PyShlErr_TypeInitializationInternalError(-1020, info.name, definition->ml_name);
        return false;
    }
    return true;
}

} // namespace

PyObject *fn_make_enumeration(const EnumDescription &info) {
    PyObject *members = PyTuple_New(static_cast<Py_ssize_t>(info.member_count));
    if (members == nullptr) {
        return nullptr;
    }
    for (size_t i = 0; i < info.member_count; ++i) {
        PyObject *value = fn_enum_value_to_long(info.underlying, info.members[i].bits);
        PyObject *pair = value != nullptr ? Py_BuildValue("(sN)", info.members[i].name, value) : nullptr;
        if (pair == nullptr) {
            Py_DECREF(members);
            return nullptr;
        }
        PyTuple_SET_ITEM(members, static_cast<Py_ssize_t>(i), pair);
    }
    PyObject *base =
        PyShImport_ImportType(PyWrpIdModuleName_Enum, info.flags ? PyWrpIdTypeName_IntFlag : PyWrpIdTypeName_IntEnum);
    if (base == nullptr) {
        Py_DECREF(members);
        return nullptr;
    }
    PyObject *type = call_functional_api(info, base, members);
    Py_DECREF(members);
    Py_DECREF(base);
    if (type == nullptr) {
        return nullptr;
    }
    if (!PyType_Check(type)) {
        PyErr_Format(PyExc_TypeError, "enumeration %s is not a type", info.name);
        Py_DECREF(type);
        return nullptr;
    }
    auto *as_type = reinterpret_cast<PyTypeObject *>(type);
    const bool recorded = fn_at_python_boundary(false, [type, &info] {
        made_types()[type] = &info; // the map may have to grow
        return true;
    });
    if (!recorded) {
        Py_DECREF(type);
        return nullptr;
    }
    for (size_t i = 0; i < std::size(g_builtins); ++i) {
        if (!add_method(as_type, info, &g_builtins[i], kInstanceMethod[i])) {
            Py_DECREF(type);
            return nullptr;
        }
    }
    if (info.flags && is_signed(info.underlying) && !add_method(as_type, info, &g_signed_flag_missing, false)) {
        Py_DECREF(type);
        return nullptr;
    }
    if (info.flags && !is_signed(info.underlying) && !add_method(as_type, info, &g_unsigned_flag_missing, false)) {
        Py_DECREF(type);
        return nullptr;
    }
    // The type's length slot, its base's, looks `__len__` up on each call.
    const int has_len = info.flags && is_signed(info.underlying) ? flag_has_len(as_type) : 0;
    if (has_len < 0 || (has_len > 0 && !add_method(as_type, info, &g_signed_flag_len, true))) {
        Py_DECREF(type);
        return nullptr;
    }
    PyType_Modified(as_type);
    return type;
}

} // namespace zorvik
