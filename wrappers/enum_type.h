// The enumeration template: every managed enumeration is an enum.IntEnum or
// enum.IntFlag type made at start-up from its generated EnumSpec, with nine
// builtins answered by the enumeration's host table.  Members are plain
// Python integers of the type: they cross the managed boundary as their
// value, so converters never touch the managed side.
//
// Per enumeration the generator emits the spec, the host table, the type
// reference `wrpPy_tyds_<CODE>_<Name>` and thin named functions (the
// post-initialiser, the validity guard and the converters) over the
// templates below.
#ifndef ZORVIK_WRAPPERS_ENUM_TYPE_H
#define ZORVIK_WRAPPERS_ENUM_TYPE_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/host_state.h"
#include "core/python.h"

namespace zorvik {

// Entry names of every enumeration's wrapper class, in binding order.
extern const char *const kEnumerationEntries[7];
enum EnumerationEntry : size_t { kTypeOf, kCastTo, kReInterpretObj, kAsUniEnum, kCastAs, kIsAssignable, kGetType };

struct EnumMember {
    const char *name;
    uint64_t bits; // the value as its underlying type's bit pattern
};

enum class EnumUnderlying : uint8_t { Int32, Int16, Byte, UInt16, UInt32, UInt64 };

struct EnumSpec {
    const char *name;      // short name, the Python type's name
    const char *full_name; // dotted, for start-up failure texts
    bool flags;            // IntFlag, else IntEnum
    EnumUnderlying underlying;
    const EnumMember *members;
    size_t member_count;
    PyTypeObject **type;                 // the type reference, written by registration
    const HostTableState &(*table)();    // binds on first use
};

// A member's value as a Python int of its underlying type; null with the
// error.
PyObject *fn_enum_value_to_long(EnumUnderlying underlying, uint64_t bits);
// Calls the enumeration type with the value: the member (a flag type makes a
// combination of any value, an IntEnum raises its ValueError for others).
PyObject *fn_enum_member_from_bits(const EnumSpec &spec, uint64_t bits);
// The value of a member (or of an int) as the underlying type's bits; false
// with the error (an unsigned type refuses negatives with the interpreter's
// OverflowError, and a value wider than the type with OverflowError).
bool fn_enum_bits_of(EnumUnderlying underlying, PyObject *obj, uint64_t *bits);

// The post-initialiser: a new enumeration type with the builtins in its
// dictionary, or null with the error.
PyObject *fn_make_enumeration(const EnumSpec &spec, PyMethodDef *builtins, size_t builtin_count);

// Python-to-managed: an instance of the type (or a subtype) narrowed to T; 0
// with TypeError "can't build <Name> value from '%s'" for anything else.
int fn_enum_to_managed(const EnumSpec &spec, PyObject *obj, uint64_t *bits);

template <typename T> int enum_to_managed(const EnumSpec &spec, PyObject *obj, void *out) {
    uint64_t bits;
    if (!fn_enum_to_managed(spec, obj, &bits)) {
        return 0;
    }
    *static_cast<T *>(out) = static_cast<T>(bits);
    return 1;
}

template <typename T> PyObject *enum_to_python(const EnumSpec &spec, T value) {
    using Unsigned = std::make_unsigned_t<T>;
    return fn_enum_member_from_bits(spec, static_cast<uint64_t>(static_cast<Unsigned>(value)));
}

// The builtins that call the managed side, shared by every enumeration; `T`
// is the underlying integer and `guard` the type's validity guard.
struct EnumBuiltinContext {
    const EnumSpec &spec;
    bool (*guard)();
};

// The validity state of one enumeration, built on first use.
template <const EnumSpec &Spec> bool enum_invalidate() {
    static const PyHostState state = fn_build_host_state(Spec.table(), {});
    return fn_host_state_guard(state);
}

PyObject *fn_enum_type_of(const EnumBuiltinContext &context);
PyObject *fn_enum_cast_to(const EnumBuiltinContext &context, PyObject *obj);
PyObject *fn_enum_cast_from(PyObject *self, PyObject *obj);
PyObject *fn_enum_reinterpret_obj(const EnumBuiltinContext &context, PyObject *obj);
PyObject *fn_enum_as_uni_enum(const EnumBuiltinContext &context, PyObject *self);
PyObject *fn_enum_cast_as(const EnumBuiltinContext &context, PyObject *obj);
PyObject *fn_enum_is_assignable(const EnumBuiltinContext &context, PyObject *obj);
PyObject *fn_enum_get_type(const EnumBuiltinContext &context, PyObject *self);
PyObject *fn_enum_asserttp(const EnumSpec &spec, PyObject *cls);

// The nine builtins of one enumeration, in dictionary order.
template <const EnumSpec &Spec> struct EnumBuiltins {
    static constexpr EnumBuiltinContext kContext{Spec, enum_invalidate<Spec>};
    static PyObject *type_of(PyObject *, PyObject *) { return fn_enum_type_of(kContext); }
    static PyObject *cast_to(PyObject *, PyObject *obj) { return fn_enum_cast_to(kContext, obj); }
    static PyObject *reinterpret_obj(PyObject *, PyObject *obj) { return fn_enum_reinterpret_obj(kContext, obj); }
    static PyObject *as_uni_enum(PyObject *self, PyObject *) { return fn_enum_as_uni_enum(kContext, self); }
    static PyObject *cast_as(PyObject *, PyObject *obj) { return fn_enum_cast_as(kContext, obj); }
    static PyObject *is_assignable(PyObject *, PyObject *obj) { return fn_enum_is_assignable(kContext, obj); }
    static PyObject *get_type(PyObject *self, PyObject *) { return fn_enum_get_type(kContext, self); }
    static PyObject *asserttp(PyObject *cls, PyObject *) { return fn_enum_asserttp(Spec, cls); }

    static inline PyMethodDef methods[9] = {
        {"_type_of", type_of, METH_NOARGS | METH_STATIC, nullptr},
        {"_cast_to", cast_to, METH_O | METH_STATIC, nullptr},
        {"_cast_from", fn_enum_cast_from, METH_O, nullptr},
        {"_reinterpret_obj", reinterpret_obj, METH_O | METH_STATIC, nullptr},
        {"_as_uni_enum", as_uni_enum, METH_NOARGS, nullptr},
        {"_cast_as", cast_as, METH_O | METH_STATIC, nullptr},
        {"_is_assignable", is_assignable, METH_O | METH_STATIC, nullptr},
        {"get_type", get_type, METH_NOARGS, nullptr},
        {"_qelsc2p_asserttp", asserttp, METH_NOARGS | METH_CLASS, nullptr},
    };

    static PyObject *make() { return fn_make_enumeration(Spec, methods, 9); }
};

} // namespace zorvik

#endif
