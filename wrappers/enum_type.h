// The enumeration template: every managed enumeration is an enum.IntEnum or
// enum.IntFlag type made at start-up from its generated EnumDescription, with nine
// builtins answered by the enumeration's host table.  Members are plain
// Python integers of the type: they cross the managed boundary as their
// value, so converters never touch the managed side.
//
// Per enumeration the generator emits the description, the host table, the type
// reference `wrpPy_tyds_<CODE>_<Name>` and thin named functions (the
// post-initialiser, the validity guard and the converters) over the
// functions below; nothing else is instantiated per enumeration.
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

struct EnumDescription {
    const char *name;      // short name, the Python type's name
    const char *full_name; // dotted, for start-up failure texts
    bool flags;            // IntFlag, else IntEnum
    EnumUnderlying underlying;
    const EnumMember *members;
    size_t member_count;
    PyTypeObject **type;                 // the type reference, written by registration
    LazyHostTable *table;                // binds on first use
    bool (*guard)();                     // the validity guard
};

// A member's value as a Python int of its underlying type; null with the
// error.
PyObject *fn_enum_value_to_long(EnumUnderlying underlying, uint64_t bits);
// What calling the enumeration type with the value gives: the member the
// type's own member map holds for it, found from C; only a value the map
// lacks calls the type (a flag type makes a combination of any value, an
// IntEnum raises its ValueError for others).  The one place a value is made
// from managed bits, the integer of the underlying type's width
// (sign-extended for a signed one).
PyObject *fn_enum_member_from_bits(const EnumDescription &info, uint64_t bits);
// The value of a member (or of an int) as the underlying type's bits; false
// with the error (an unsigned type refuses negatives with the interpreter's
// OverflowError, and a value wider than the type with OverflowError).  A flag
// type of a signed width makes either integer of the same bits the signed one.
bool fn_enum_bits_of(const EnumDescription &info, PyObject *obj, uint64_t *bits);

// The post-initialiser: a new enumeration type with the nine builtins in its
// dictionary, or null with the error.  A flag type gets its `_missing_`: of
// a signed width one that makes a value of either integer of the same bits
// the signed one (and, where Flag has `len()`, a `__len__` that counts the
// bits of the width), of an unsigned width one that keeps a negative integer
// as given.  These are shared by every enumeration and find its description
// through the type they are bound to.
PyObject *fn_make_enumeration(const EnumDescription &info);

// Python-to-managed: an instance of the type (or a subtype) narrowed to T; 0
// with TypeError "can't build <Name> value from '%s'" for anything else.
int fn_enum_to_managed(const EnumDescription &info, PyObject *obj, uint64_t *bits);

template <typename T> int enum_to_managed(const EnumDescription &info, PyObject *obj, void *out) {
    uint64_t bits;
    if (!fn_enum_to_managed(info, obj, &bits)) {
        return 0;
    }
    *static_cast<T *>(out) = static_cast<T>(bits);
    return 1;
}

template <typename T> PyObject *enum_to_python(const EnumDescription &info, T value) {
    using Unsigned = std::make_unsigned_t<T>;
    return fn_enum_member_from_bits(info, static_cast<uint64_t>(static_cast<Unsigned>(value)));
}

} // namespace zorvik

#endif
