// The entries of the generated object model (runtime/model_object.h), one
// template per form of entry; the generator picks the form and hand-written
// tables replace any entry by name.
//
// - A constructor makes an object of its class, whatever its arguments; the
//   copy form (one argument of the class's own type) copies the fields of an
//   assignable source.
// - A property getter or setter reads or stores the field of the property's
//   name: numbers and enumeration values at their native width, handles by
//   identity, boxes by copy (a Python object is refused), texts copied
//   during the call, lists read during the call into a list of the
//   runtime's own.  A field never set reads as zero or null.
// - Every other instance entry checks its object and answers as a default.
// An instance entry on a disposed object raises
// System.ObjectDisposedException; on an object the model does not keep
// (a hand-written one) a getter reads zero and a setter stores nothing.
#ifndef ZORVIK_STANDIN_RUNTIME_MODEL_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_MODEL_ENTRIES_H

#include <cstring>
#include <type_traits>

#include "standin/runtime/cast_source.h"
#include "standin/runtime/class_builtins.h"
#include "standin/runtime/default_entries.h"
#include "standin/runtime/model_object.h"

namespace zstandin {

// The live object behind an instance handle; null when the call was
// intercepted or after raising (a bad handle, a disposed object).
std::shared_ptr<ManagedObject> live_instance(const ManagedCall &call, const void *self);
// The field an accessor entry ("get_Name", "set_Name") reads or stores;
// null for an object the model does not keep, or a field never set when
// not `made`.
ModelField *property_field(ManagedObject &object, const char *entry, bool made);

// Storing a value into a field (a number or an enumeration value at its
// width, ...); false after raising.
template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
bool store_value(const ManagedCall &, ModelField &field, T value) {
    field.bits = 0;
    std::memcpy(&field.bits, &value, sizeof value);
    return true;
}
bool store_value(const ManagedCall &call, ModelField &field, void *handle);
bool store_value(const ManagedCall &call, ModelField &field, const VariantArg *value);
bool store_value(const ManagedCall &call, ModelField &field, const PyStringArg *text);
bool store_list(const ManagedCall &call, ModelField &field, const VariantArg *list);

// What a getter hands out (field null: never set).
template <typename R> R field_value(const ModelField *field) {
    static_assert(std::is_arithmetic_v<R>, "a number or an enumeration value");
    R value{};
    if (field != nullptr) {
        std::memcpy(&value, &field->bits, sizeof value);
    }
    return value;
}
template <> void *field_value<void *>(const ModelField *field);
template <> PyObject *field_value<PyObject *>(const ModelField *field);
void field_record(const ModelField *field, VariantArg *record);

// A new object of `owner` with the fields of the source; null after raising.
void *copied_object(const ManagedCall &call, const ModelClass &owner, const CastSource &source);

template <const ModelClass &C, const EntryName &Name, typename... Args> void *model_constructor(Args...) {
    ManagedCall call(Name.class_name, Name.method);
    return call.intercepted() ? nullptr : handles().add(new_model_object(C));
}

template <const ModelClass &C, const EntryName &Name, typename T> void *model_copy_constructor(T source) {
    ManagedCall call(Name.class_name, Name.method);
    if (call.intercepted()) {
        return nullptr;
    }
    return copied_object(call, C, cast_source(call, source));
}

template <const EntryName &Name, typename R> R model_getter(void *self) {
    ManagedCall call(Name.class_name, Name.method);
    std::shared_ptr<ManagedObject> object = live_instance(call, self);
    if (!object) {
        return R{};
    }
    return field_value<R>(property_field(*object, Name.method, false));
}

// A getter whose value the entry hands out in a record.
template <const EntryName &Name> void model_record_getter(void *self, VariantArg *record) {
    ManagedCall call(Name.class_name, Name.method);
    std::shared_ptr<ManagedObject> object = live_instance(call, self);
    if (object) {
        field_record(property_field(*object, Name.method, false), record);
    }
}

// store(stored) into the field of the setter's property, which stays as it
// was when storing raises.
template <typename Store> void set_property(const ManagedCall &call, void *self, const char *entry, Store store) {
    std::shared_ptr<ManagedObject> object = live_instance(call, self);
    ModelField *field = object ? property_field(*object, entry, true) : nullptr;
    ModelField stored;
    if (field != nullptr && store(stored)) {
        *field = std::move(stored);
    }
}

template <const EntryName &Name, typename T> void model_setter(void *self, T value) {
    ManagedCall call(Name.class_name, Name.method);
    set_property(call, self, Name.method, [&](ModelField &stored) { return store_value(call, stored, value); });
}

// A setter of a list: the items are read during the call into a list of
// the managed side's own.
template <const EntryName &Name> void model_list_setter(void *self, const VariantArg *list) {
    ManagedCall call(Name.class_name, Name.method);
    set_property(call, self, Name.method, [&](ModelField &stored) { return store_list(call, stored, list); });
}

template <const EntryName &Name, typename R, typename... Args> R model_instance_entry(void *self, Args...) {
    ManagedCall call(Name.class_name, Name.method);
    return default_answer<R>(!live_instance(call, self));
}

} // namespace zstandin

#endif
