// The entries of the generated object model (runtime/model_object.h), one
// template per form of entry; the generator picks the form and hand-written
// tables replace any entry by name.
//
// - A constructor makes an object of its class, keeping each argument whose
//   keyword names a property as that property (KeptField); the copy form
//   (one argument of the class's own type or a base's) copies the fields of
//   a source assignable to the argument's type.
// - A property getter or setter reads or stores the field of the property's
//   name: numbers and enumeration values at their native width, handles by
//   identity, boxes by copy (a Python object is refused), texts copied
//   during the call, lists read during the call into a list of the
//   runtime's own (a generic list: the list given, or one of its code
//   holding a Python list's items); an interface-valued one keeps a Python implementation
//   with a reference of its own, an Object any Python value so; a DateTime
//   and a Guid come back as the module's datetime and UUID; a nullable one
//   keeps its flag with the value.  A field never set reads as zero, null or empty; a setter that
//   raises leaves its field as it was.  A setter reads its value whole
//   (Python code may run) before it finds the field and stores it.  A byte
//   array is copied during the call, and comes back as a new bytearray.
// - Every other instance entry checks its object and answers as a default.
// An instance entry on a disposed object raises
// System.ObjectDisposedException; on an object the model does not keep
// (a hand-written one) a getter reads zero and a setter stores nothing.
//
// An entry is a template over its name that forwards to what its form does,
// compiled once per native type in model_entries.cpp, so that thousands of
// entries cost little to build.
#ifndef ZORVIK_STANDIN_RUNTIME_MODEL_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_MODEL_ENTRIES_H

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "standin/runtime/byte_result.h"
#include "standin/runtime/class_builtins.h"
#include "standin/runtime/default_entries.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/model_object.h"

namespace zstandin {

// Stores an object argument: a managed object by identity, or a Python
// implementation, which the field keeps alive (the caller only lends it);
// false after raising.
bool store_object(const ManagedCall &call, ModelField &field, const VariantArg *value);

// The field an accessor entry ("get_Name", "set_Name") reads or stores;
// null for an object the model does not keep, or a field never set when
// not `made`.
ModelField *property_field(ManagedObject &object, const char *entry, bool made);

// Stores `value` in the field of the property whose accessor entry is
// `entry` ("set_Name"), as that setter does: what the field held is released
// once the new value is in place.  Nothing for an object the model does not
// keep.
void store_property_field(ManagedObject &object, const char *entry, ModelField value);

// The object a text or byte-array getter hands out: the field's text as a
// str, its bytes as a new bytearray, None for none.
PyObject *text_of(const ModelField *field);
// What an Object getter hands out of a field: a kept Python value itself, a
// managed object as a zorvik.lumiret Object, else its text or bytes (None
// for none).
PyObject *object_value_of(const ModelField *field);

// A number or an enumeration value in a field, at its width (a field never
// set reads zero).
template <typename T> void store_number(ModelField &field, T value) {
    static_assert(std::is_arithmetic_v<T>, "a number or an enumeration value");
    field.bits = 0;
    std::memcpy(&field.bits, &value, sizeof value);
    field.real_width = std::is_floating_point_v<T> ? sizeof value : 0;
}
template <typename T> T number_of(const ModelField *field) {
    static_assert(std::is_arithmetic_v<T>, "a number or an enumeration value");
    T value{};
    if (field != nullptr) {
        std::memcpy(&value, &field->bits, sizeof value);
    }
    return value;
}

// An array value as an array property keeps it: a managed array of the code
// itself, or a Python list's or sequence's items read into a new one; null
// for a null array, nullopt after raising.
std::optional<std::shared_ptr<ManagedObject>> generic_array_value(const ManagedCall &call, const VariantArg *array,
                                                                  const char *code);

// How a constructor keeps an argument: in the field of the property its
// keyword names, as that property's setter stores a value (`field` null:
// not kept).  A number at its width, a handle by identity and a box by copy
// (`value`), an interface value (`object`, a Python implementation by a
// reference of the field's own), an array of `code` (`array`, a Python list
// or sequence read into one of its own), a text or a byte array copied
// during the call.
enum class KeptForm : uint8_t { value, object, array, text, bytes };
struct KeptField {
    const char *field;
    KeptForm form;
    const char *code;
};
// Keeps one argument as `kept` says; false after raising.  Of the other
// forms an argument may take, none is kept.
template <typename T> bool keep_field(const ManagedCall &, FieldKeeper &object, const KeptField &kept, T value) {
    if constexpr (std::is_arithmetic_v<T>) {
        if (kept.field != nullptr) {
            store_number(object.fields[kept.field], value);
        }
    }
    return true;
}
bool keep_field(const ManagedCall &call, FieldKeeper &object, const KeptField &kept, void *value);
bool keep_field(const ManagedCall &call, FieldKeeper &object, const KeptField &kept, VariantArg *value);
bool keep_field(const ManagedCall &call, FieldKeeper &object, const KeptField &kept, PyStringArg *value);
// Every argument of a constructor, `kept` one entry per argument.
template <typename... Args>
bool keep_fields(const ManagedCall &call, FieldKeeper &object, const KeptField *kept, Args... args) {
    size_t at = 0;
    return (keep_field(call, object, kept[at++], args) && ...);
}

void *construct(const EntryName &entry, const ModelClass &owner);
// A new object of `owner` keeping the arguments as `kept` says; null after
// raising.
template <typename... Args>
void *construct_keeping(const EntryName &entry, const ModelClass &owner, const KeptField *kept, Args... args) {
    ManagedCall call(entry.class_name, entry.method);
    if (call.intercepted()) {
        return nullptr;
    }
    std::shared_ptr<ModelObject> made = new_model_object(owner);
    return keep_fields(call, *made, kept, args...) ? handles().add(made) : nullptr;
}
// A new object of `owner` with the fields of a source of the type `bases`
// bases up its chain (0: its own).
void *construct_copy(const EntryName &entry, const ModelClass &owner, unsigned bases, const void *source);
void *construct_copy(const EntryName &entry, const ModelClass &owner, unsigned bases, const VariantArg *source);
template <typename R> R get_property(const EntryName &entry, void *self);
void get_property_record(const EntryName &entry, void *self, VariantArg *record);
template <typename T> void set_property(const EntryName &entry, void *self, T value);
void set_list_property(const EntryName &entry, void *self, const VariantArg *list);
void set_generic_list_property(const EntryName &entry, void *self, const VariantArg *list, const char *code);
void set_generic_array_property(const EntryName &entry, void *self, const VariantArg *array, const char *code);
void set_object_property(const EntryName &entry, void *self, const VariantArg *value);
void set_bytes_property(const EntryName &entry, void *self, const void *bytes);
template <typename R> R answer_instance(const EntryName &entry, void *self);
// What a hand-written class does besides answering the model's default for
// its instance entries without a result (the recorder graphics append a
// record); one observer per wrapper class.
using InstanceObserver = void (*)(const EntryName &entry, ManagedObject &object);
void add_instance_observer(const char *wrapper_class, InstanceObserver observer);
using InstanceObserverRegistrar = NamedLoadStep<InstanceObserver, &add_instance_observer>;

template <const ModelClass &C, const EntryName &Name, typename... Args> void *model_constructor(Args...) {
    return construct(Name, C);
}

// A constructor whose arguments of the keyword of a property the object
// keeps as that property (`Kept`, one entry per argument).
template <const ModelClass &C, const EntryName &Name, const KeptField *Kept, typename... Args>
void *model_keeping_constructor(Args... args) {
    return construct_keeping(Name, C, Kept, args...);
}

template <const ModelClass &C, const EntryName &Name, typename T, unsigned Bases>
void *model_copy_constructor(T source) {
    return construct_copy(Name, C, Bases, source);
}

// A one-byte or two-byte number answers in a whole register whose upper bits
// are set, as a managed result of that width may: a caller reading more than
// the value's width reads a wrong value.
template <typename R> auto in_whole_register(R value) {
    if constexpr (std::is_integral_v<R> && sizeof(R) == 1) {
        return byte_result(static_cast<uint8_t>(value));
    } else if constexpr (std::is_integral_v<R> && sizeof(R) == 2) {
        return word_result(static_cast<uint16_t>(value));
    } else {
        return value;
    }
}

template <const EntryName &Name, typename R> auto model_getter(void *self) {
    return in_whole_register(get_property<R>(Name, self));
}

// A read-only property whose value another property of the object keeps
// (a frame's FrameLeft is the Left its setter or constructor stored): the
// field of the accessor `Source` read at its own width, answered at the
// getter's, as the model's getter of that field reads it (zero on an object
// that keeps no fields).
template <typename R> R get_property_as(const EntryName &entry, void *self, const char *source);
template <const EntryName &Name, const char *Source, typename Stored, typename R> auto kept_view_getter(void *self) {
    return in_whole_register(static_cast<R>(get_property_as<Stored>(Name, self, Source)));
}

// A getter whose value the entry hands out in a record; a result it has
// besides is not read.
template <const EntryName &Name, typename R> R model_record_getter(void *self, VariantArg *record) {
    get_property_record(Name, self, record);
    return R();
}

template <const EntryName &Name, typename T> void model_setter(void *self, T value) {
    set_property<T>(Name, self, value);
}

// The setter of an interface-valued property: a managed object or a Python
// implementation.
template <const EntryName &Name> void model_object_setter(void *self, const VariantArg *value) {
    set_object_property(Name, self, value);
}

// The setter of a generic list (`Code` its generic code): the list kept, or
// a Python list's or sequence's items read into one of its own.
template <const EntryName &Name, const char *Code> void model_generic_list_setter(void *self, const VariantArg *list) {
    set_generic_list_property(Name, self, list, Code);
}

// The setter of an array (`Code` its generic code): the array kept, or a
// Python list's or sequence's items, read through the module's typed
// callbacks of the code, in an array of its own.
template <const EntryName &Name, const char *Code>
void model_generic_array_setter(void *self, const VariantArg *array) {
    set_generic_array_property(Name, self, array, Code);
}

// The setter of a byte array: its bytes copied during the call.
template <const EntryName &Name> void model_bytes_setter(void *self, void *bytes) {
    set_bytes_property(Name, self, bytes);
}

template <const EntryName &Name> void model_list_setter(void *self, const VariantArg *list) {
    set_list_property(Name, self, list);
}

// A nullable property: a word (flag and Int32 or Boolean) kept in the
// field's bits, a structure as its box; a field never set is empty.
void get_nullable(const EntryName &entry, void *self, NullableWord *record);
void get_nullable(const EntryName &entry, void *self, NullableRecord *record);
void set_nullable(const EntryName &entry, void *self, NullableWord value);
void set_nullable(const EntryName &entry, void *self, NullableRecord value);
// A DateTime or TimeSpan: the flag and the 64-bit value kept whole, handed
// back as the Python object the module's write table makes of it.
enum class NullableObject { DateTime, TimeSpan };
void set_nullable(const EntryName &entry, void *self, NullableValue value);
void get_nullable_object(const EntryName &entry, void *self, NullableObject kind, NullableRecord *record);

template <const EntryName &Name, NullableObject Kind>
void model_nullable_object_getter(void *self, NullableRecord *record) {
    get_nullable_object(Name, self, Kind, record);
}

// A Char is kept as its code unit and handed back as a one-character str.
PyObject *get_char(const EntryName &entry, void *self);
template <const EntryName &Name> PyObject *model_char_getter(void *self) { return get_char(Name, self); }

// A DateTime is kept as its word (its setter stores it as a number) and a
// Guid as its 16 bytes, handed back as the datetime and the UUID the module's
// write table makes; a field never set reads 0001-01-01 and the empty Guid.
PyObject *get_date_time(const EntryName &entry, void *self);
PyObject *get_guid(const EntryName &entry, void *self);
void set_guid(const EntryName &entry, void *self, const uint8_t *guid);
template <const EntryName &Name> PyObject *model_date_time_getter(void *self) { return get_date_time(Name, self); }
template <const EntryName &Name> PyObject *model_guid_getter(void *self) { return get_guid(Name, self); }
template <const EntryName &Name> void model_guid_setter(void *self, uint8_t *guid) { set_guid(Name, self, guid); }

// An Object keeps what it is given: a managed object by identity (a box by
// copy), any Python value with a reference of its own.  Its getter (the
// text getter's form) hands back the Python value itself, a managed one as
// a zorvik.lumiret Object.
void set_any_property(const EntryName &entry, void *self, const VariantArg *value);
template <const EntryName &Name> void model_any_setter(void *self, const VariantArg *value) {
    set_any_property(Name, self, value);
}

template <const EntryName &Name, typename Record> void model_nullable_getter(void *self, Record *record) {
    get_nullable(Name, self, record);
}

template <const EntryName &Name, typename Record> void model_nullable_setter(void *self, Record value) {
    set_nullable(Name, self, value);
}

template <const EntryName &Name, typename R, typename... Args> R model_instance_entry(void *self, Args...) {
    return answer_instance<R>(Name, self);
}

} // namespace zstandin

#endif
