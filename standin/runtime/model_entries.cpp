#include "standin/runtime/model_entries.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/cast_source.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/list_argument.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/protocol_items.h"
#include "standin/runtime/protocol_types.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/python_typed_items.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

namespace {

// The VariantArg kind of a box's handle; the kinds above it are Python objects.
constexpr uint32_t kBoxHandle = 1;
// A Python object lent for the call (the way back hands it out lent too).
constexpr uint32_t kLentObject = 2;
// "get_" and "set_" alike.
constexpr size_t kAccessorPrefix = 4;
// The last kind of a Python value the module tags (a tuple).
constexpr uint32_t kLastPythonKind = 15;
// Positions in the module's write table.
enum : int { kWriteDateTime = 8, kWriteTimeSpan = 10, kWriteGuid = 12, kWriteChar = 13 };
constexpr size_t kGuidSize = 16;

// Storing a value into a field; false after raising.
template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
bool store_value(const ManagedCall &, ModelField &field, T value) {
    store_number(field, value);
    return true;
}

bool store_value(const ManagedCall &call, ModelField &field, const void *handle) {
    if (handle == nullptr) {
        return true;
    }
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    field.object = kept_object(object);
    return static_cast<bool>(object);
}

bool store_value(const ManagedCall &call, ModelField &field, const VariantArg *value) {
    if (value->kind > kBoxHandle) {
        raise_invalid_cast("Zorvik.Tiblor.Interop.PythonObject", "System.ValueType");
        return false;
    }
    return store_value(call, field, static_cast<const void *>(value->value));
}

// A Python object lent for the call, kept with a reference of the field's own.
bool store_python(ModelField &field, PyObject *obj) {
    std::optional<PyRef> kept = PyRef::take(obj);
    if (!kept) {
        raise_managed_exception("System.InvalidOperationException", "no Python object services registered");
        return false;
    }
    field.python = std::make_shared<PyRef>(std::move(*kept));
    return true;
}

// An Object: a handle as store_value keeps it, a Python value of any kind.
bool store_any(const ManagedCall &call, ModelField &field, const VariantArg *value) {
    if (value->kind <= kBoxHandle) {
        return store_value(call, field, static_cast<const void *>(value->value));
    }
    if (value->kind > kLastPythonKind) {
        raise_managed_exception("System.ArgumentException", "Value does not fall within the expected range.");
        return false;
    }
    return store_python(field, static_cast<PyObject *>(value->value));
}

bool store_value(const ManagedCall &, ModelField &field, const PyStringArg *text) {
    if (text != nullptr && text->length >= 0) {
        field.text = utf16_of_view(*text);
    }
    return true;
}

// A byte array is copied during the call: the module holds the caller's
// buffer for the call only.
bool store_bytes(ModelField &field, const BytesArg *bytes) {
    if (bytes == nullptr || bytes->data == nullptr) {
        field.bytes.reset();
        return true;
    }
    const auto *data = static_cast<const uint8_t *>(bytes->data);
    field.bytes.emplace(data, data + bytes->length);
    return true;
}

bool store_list(const ManagedCall &call, ModelField &field, const VariantArg *list) {
    std::optional<std::vector<ProtocolItem>> items = list_argument_items(call, list);
    if (!items) {
        return false;
    }
    auto kept = std::make_shared<ItemCollection>(flavour_type("arraylist"), false);
    kept->items = std::move(*items);
    field.object = std::move(kept);
    return true;
}

// A managed item a list of that element type holds: an object of the
// type, of a type derived from it, or of one implementing it.
bool is_element(const ManagedObject &object, const std::string &element) {
    std::shared_ptr<RuntimeType> type = object.runtime_type();
    if (type->implements(element)) {
        return true;
    }
    for (; type; type = type->base()) {
        if (type->full_name() == element) {
            return true;
        }
    }
    return false;
}

// The items of a Python list or sequence as the generic list's; nullopt
// after raising System.InvalidCastException for an item of another type.
std::optional<std::vector<GenericItem>> generic_items(const ManagedCall &call, const GenericCode &code,
                                                      const VariantArg *list) {
    std::optional<std::vector<ProtocolItem>> items = list_argument_items(call, list);
    if (!items) {
        return std::nullopt;
    }
    std::vector<GenericItem> kept;
    for (const ProtocolItem &item : *items) {
        std::shared_ptr<ManagedObject> object = item.shared_object();
        if (item.is_null()) {
            kept.push_back(GenericItem{});
        } else if (code.form == GenericForm::Handle && object && is_element(*object, code.element)) {
            kept.push_back(GenericItem{std::move(object)});
        } else {
            raise_invalid_cast(object ? object->runtime_type()->full_name() : "Zorvik.Tiblor.Interop.PythonObject",
                               code.element);
            return std::nullopt;
        }
    }
    return kept;
}

// A generic collection argument as the managed property keeps it: a managed
// one of the property's kind and code (`same`) by identity, or `made` with
// the items `read` takes from a Python list or sequence.
template <typename Same, typename Read>
bool store_collection(const ManagedCall &call, ModelField &field, const VariantArg *source,
                      std::shared_ptr<GenericCollection> made, Same same, Read read) {
    if (source->kind > kBoxHandle) {
        std::optional<std::vector<GenericItem>> items = read();
        if (!items) {
            return false;
        }
        made->items = std::move(*items);
        field.object = std::move(made);
        return true;
    }
    if (source->value == nullptr) {
        return true;
    }
    std::shared_ptr<ManagedObject> object = call.instance(source->value);
    if (object && !same(*object)) {
        raise_invalid_cast(object->runtime_type()->full_name(), made->runtime_type()->full_name());
        return false;
    }
    field.object = std::move(object);
    return static_cast<bool>(field.object);
}

bool refuse_code(const char *what, const char *code) {
    raise_managed_exception("System.NotSupportedException",
                            std::string("The stand-in serves no generic ") + what + " of code " + code + ".");
    return false;
}

// A generic list: its items must be of the element type; a Python list's or
// sequence's numbers are read through the typed callbacks of their code, as
// the element's converter takes them.
bool store_generic_list(const ManagedCall &call, ModelField &field, const VariantArg *list, const char *code_name) {
    const GenericCode *code = find_generic_code(code_name);
    if (code == nullptr) {
        return refuse_code("list", code_name);
    }
    return store_collection(
        call, field, list, std::make_shared<GenericList>(*code),
        [&](const ManagedObject &object) {
            auto *given = dynamic_cast<const GenericList *>(&object);
            return given != nullptr && &given->code == code;
        },
        [&] {
            return code->form != GenericForm::Handle && code->list_table >= 0 ? typed_python_items(call, *code, *list) : generic_items(call, *code, list);
        });
}

// An array: a Python list's items read through the typed callbacks of its code.
bool store_generic_array(const ManagedCall &call, ModelField &field, const VariantArg *source, const char *code_name) {
    const GenericCode *code = find_generic_code(code_name);
    std::shared_ptr<GenericArray> made = code != nullptr ? new_generic_array(code_name, 0) : nullptr;
    if (!made) {
        return refuse_code("array", code_name);
    }
    const GenericArrayClass &owner = made->owner;
    return store_collection(
        call, field, source, std::move(made),
        [&](const ManagedObject &object) {
            auto *given = dynamic_cast<const GenericArray *>(&object);
            return given != nullptr && &given->owner == &owner;
        },
        [&] { return typed_python_items(call, *code, *source); });
}

// store(stored) into the field of the setter's property, which stays as it
// was when storing raises.  The value is read whole before the field is
// looked up: reading a Python list or sequence runs Python code, which may
// remove that field or dispose the object.  The value the field held is
// released once the new one is in place, as releasing it may run Python
// code too.
template <typename Store> void store_property(const EntryName &entry, void *self, Store store) {
    ManagedCall call(entry.class_name, entry.method);
    std::shared_ptr<ManagedObject> object = call.live_instance(self);
    ModelField stored;
    if (!object || dynamic_cast<FieldKeeper *>(object.get()) == nullptr || !store(call, stored) ||
        refuse_disposed(*object)) {
        return;
    }
    ModelField released = std::exchange(*property_field(*object, entry.method, true), std::move(stored));
}

// What a getter hands out (field null: never set).
template <typename R> R value_of(const ModelField *field) { return number_of<R>(field); }

template <> void *value_of<void *>(const ModelField *field) {
    if (field == nullptr || !field->object) {
        return nullptr;
    }
    return handles().add(kept_object(field->object));
}

// A kept Python value itself, a managed object as a zorvik.lumiret Object,
// else the text or bytes.
template <> PyObject *value_of<PyObject *>(const ModelField *field) {
    if (field != nullptr && field->python) {
        std::optional<PyRef> handed = PyRef::take(field->python->get()); // the module's own reference
        return handed ? handed->release() : nullptr;
    }
    if (field != nullptr && field->object) {
        return python_object_of(kept_object(field->object));
    }
    return text_of(field);
}

} // namespace

bool store_object(const ManagedCall &call, ModelField &field, const VariantArg *value) {
    if (value->kind != kLentObject) {
        return store_value(call, field, static_cast<const void *>(value->value));
    }
    return store_python(field, static_cast<PyObject *>(value->value));
}

PyObject *text_of(const ModelField *field) {
    if (field != nullptr && field->bytes) {
        py_bytes_builder_fn build_bytes = registrations().bytes_builder;
        return build_bytes != nullptr ? build_bytes(field->bytes->data(), static_cast<int32_t>(field->bytes->size()))
                                      : default_python_result();
    }
    py_str_builder_fn build = registrations().str_builder;
    if (field != nullptr && field->text && build != nullptr) {
        const std::u16string &text = *field->text;
        return build(reinterpret_cast<const uint16_t *>(text.data()), static_cast<int32_t>(text.size()));
    }
    return default_python_result();
}

namespace {

// The property's field of the live object behind `self`, null when it has
// none; false after raising.
bool read_field(const ManagedCall &call, const EntryName &entry, void *self, const ModelField *&field) {
    std::shared_ptr<ManagedObject> object = call.live_instance(self);
    field = object ? property_field(*object, entry.method, false) : nullptr;
    return static_cast<bool>(object);
}

// The datetime of a DateTime word: its record is the word, then the offset
// of a local kind (none kept).
PyObject *date_time_object(int64_t word) {
    const int64_t record[2] = {word, 0};
    auto write = static_table_entry<PyObject *(*)(const int64_t *)>(ZORVIK_STATIC_WRITE, kWriteDateTime);
    return write != nullptr ? write(record) : nullptr;
}

} // namespace

ModelField *property_field(ManagedObject &object, const char *entry, bool made) {
    auto *model = dynamic_cast<FieldKeeper *>(&object);
    if (model == nullptr) {
        return nullptr;
    }
    std::string name(entry + kAccessorPrefix);
    if (made) {
        return &model->fields[name];
    }
    auto found = model->fields.find(name);
    return found == model->fields.end() ? nullptr : &found->second;
}

void store_property_field(ManagedObject &object, const char *entry, ModelField value) {
    if (ModelField *field = property_field(object, entry, true)) {
        ModelField released = std::exchange(*field, std::move(value));
    }
}

bool keep_field(const ManagedCall &call, FieldKeeper &object, const KeptField &kept, void *value) {
    if (kept.field == nullptr) {
        return true;
    }
    ModelField stored;
    if (!(kept.form == KeptForm::bytes ? store_bytes(stored, static_cast<const BytesArg *>(value))
                                       : store_value(call, stored, static_cast<const void *>(value)))) {
        return false;
    }
    object.fields[kept.field] = std::move(stored);
    return true;
}

bool keep_field(const ManagedCall &call, FieldKeeper &object, const KeptField &kept, VariantArg *value) {
    if (kept.field == nullptr) {
        return true;
    }
    ModelField stored;
    const bool done = kept.form == KeptForm::object  ? store_object(call, stored, value)
                      : kept.form == KeptForm::array ? store_generic_array(call, stored, value, kept.code)
                                                     : store_value(call, stored, value);
    if (done) {
        object.fields[kept.field] = std::move(stored);
    }
    return done;
}

bool keep_field(const ManagedCall &call, FieldKeeper &object, const KeptField &kept, PyStringArg *value) {
    if (kept.field != nullptr) {
        store_value(call, object.fields[kept.field], value);
    }
    return true;
}

void *construct(const EntryName &entry, const ModelClass &owner) {
    ManagedCall call(entry.class_name, entry.method);
    return call.intercepted() ? nullptr : handles().add(new_model_object(owner));
}

namespace {

// The type `bases` bases up the chain of `owner`.
std::shared_ptr<RuntimeType> base_type(const ModelClass &owner, unsigned bases) {
    std::shared_ptr<RuntimeType> type = class_type(owner);
    for (; bases > 0 && type->base(); --bases) {
        type = type->base();
    }
    return type;
}

// A new object of `owner` with the fields of a source of `accepted`; null
// after raising.
void *copied_object(const ModelClass &owner, const RuntimeType &accepted, const CastSource &source) {
    if (source.failed) {
        return nullptr;
    }
    if (source.python) {
        raise_invalid_cast("Zorvik.Tiblor.Interop.PythonObject", accepted.full_name());
        return nullptr;
    }
    if (source.null()) {
        raise_managed_exception("System.NullReferenceException",
                                "Object reference not set to an instance of an object.");
        return nullptr;
    }
    if (!source.object->runtime_type()->derives_from(accepted)) {
        raise_invalid_cast(source.object->runtime_type()->full_name(), accepted.full_name());
        return nullptr;
    }
    std::shared_ptr<ModelObject> made = new_model_object(owner);
    if (auto *model = dynamic_cast<const ModelObject *>(source.object.get())) {
        made->copy_fields(*model);
    }
    return handles().add(made);
}

template <typename T>
void *copy_construct(const EntryName &entry, const ModelClass &owner, unsigned bases, T source) {
    ManagedCall call(entry.class_name, entry.method);
    return call.intercepted() ? nullptr : copied_object(owner, *base_type(owner, bases), cast_source(call, source));
}

} // namespace

void *construct_copy(const EntryName &entry, const ModelClass &owner, unsigned bases, const void *source) {
    return copy_construct(entry, owner, bases, source);
}

void *construct_copy(const EntryName &entry, const ModelClass &owner, unsigned bases, const VariantArg *source) {
    return copy_construct(entry, owner, bases, source);
}

template <typename R> R get_property(const EntryName &entry, void *self) {
    ManagedCall call(entry.class_name, entry.method);
    const ModelField *field = nullptr;
    return read_field(call, entry, self, field) ? value_of<R>(field) : R{};
}

template <typename R> R get_property_as(const EntryName &entry, void *self, const char *source) {
    ManagedCall call(entry.class_name, entry.method);
    const ModelField *field = nullptr;
    return read_field(call, EntryName{entry.class_name, source}, self, field) ? value_of<R>(field) : R{};
}

PyObject *object_value_of(const ModelField *field) { return value_of<PyObject *>(field); }

void get_property_record(const EntryName &entry, void *self, VariantArg *record) {
    ManagedCall call(entry.class_name, entry.method);
    const ModelField *field = nullptr;
    if (!read_field(call, entry, self, field)) {
        return;
    }
    if (field != nullptr && field->python) {
        record->kind = kLentObject;
        record->value = field->python->get();
        return;
    }
    record->kind = 0;
    record->value = value_of<void *>(field);
}

template <typename T> void set_property(const EntryName &entry, void *self, T value) {
    store_property(entry, self, [&](const ManagedCall &call, ModelField &stored) {
        return store_value(call, stored, value);
    });
}

void set_list_property(const EntryName &entry, void *self, const VariantArg *list) {
    store_property(entry, self,
                   [&](const ManagedCall &call, ModelField &stored) { return store_list(call, stored, list); });
}

void set_generic_list_property(const EntryName &entry, void *self, const VariantArg *list, const char *code) {
    store_property(entry, self, [&](const ManagedCall &call, ModelField &stored) {
        return store_generic_list(call, stored, list, code);
    });
}

void set_generic_array_property(const EntryName &entry, void *self, const VariantArg *array, const char *code) {
    store_property(entry, self, [&](const ManagedCall &call, ModelField &stored) {
        return store_generic_array(call, stored, array, code);
    });
}

std::optional<std::shared_ptr<ManagedObject>> generic_array_value(const ManagedCall &call, const VariantArg *array,
                                                                  const char *code) {
    ModelField read;
    if (!store_generic_array(call, read, array, code)) {
        return std::nullopt;
    }
    return read.object;
}

void set_bytes_property(const EntryName &entry, void *self, const void *bytes) {
    store_property(entry, self, [&](const ManagedCall &, ModelField &stored) {
        return store_bytes(stored, static_cast<const BytesArg *>(bytes));
    });
}

void set_object_property(const EntryName &entry, void *self, const VariantArg *value) {
    store_property(entry, self,
                   [&](const ManagedCall &call, ModelField &stored) { return store_object(call, stored, value); });
}

void set_any_property(const EntryName &entry, void *self, const VariantArg *value) {
    store_property(entry, self,
                   [&](const ManagedCall &call, ModelField &stored) { return store_any(call, stored, value); });
}

void set_guid(const EntryName &entry, void *self, const uint8_t *guid) {
    store_property(entry, self, [&](const ManagedCall &, ModelField &stored) {
        if (guid != nullptr) {
            stored.bytes.emplace(guid, guid + kGuidSize);
        }
        return true;
    });
}

void get_nullable(const EntryName &entry, void *self, NullableWord *record) {
    ManagedCall call(entry.class_name, entry.method);
    const ModelField *field = nullptr;
    if (read_field(call, entry, self, field)) {
        const uint64_t bits = number_of<uint64_t>(field);
        *record = NullableWord{static_cast<uint32_t>(bits >> 32), static_cast<int32_t>(bits & 0xFFFFFFFFu)};
    }
}

void get_nullable(const EntryName &entry, void *self, NullableRecord *record) {
    ManagedCall call(entry.class_name, entry.method);
    const ModelField *field = nullptr;
    if (read_field(call, entry, self, field) && field != nullptr && field->object) {
        // A new handle to a copy of the box, owned by the receiver.
        record->has_value = 1;
        record->value = reinterpret_cast<uintptr_t>(value_of<void *>(field));
    }
}

void set_nullable(const EntryName &entry, void *self, NullableWord value) {
    const uint64_t bits = value.has_value ? (uint64_t{1} << 32) | static_cast<uint32_t>(value.value) : 0;
    set_property<uint64_t>(entry, self, bits);
}

void set_nullable(const EntryName &entry, void *self, NullableRecord value) {
    const auto *boxed = reinterpret_cast<const VariantArg *>(static_cast<uintptr_t>(value.value));
    const VariantArg empty{0, nullptr};
    set_property<VariantArg *>(entry, self, const_cast<VariantArg *>(value.has_value ? boxed : &empty));
}

void set_nullable(const EntryName &entry, void *self, NullableValue value) {
    store_property(entry, self, [&](const ManagedCall &, ModelField &stored) {
        stored.has_value = value.has_value != 0;
        store_number(stored, stored.has_value ? value.value : int64_t{0});
        return true;
    });
}

void get_nullable_object(const EntryName &entry, void *self, NullableObject kind, NullableRecord *record) {
    ManagedCall call(entry.class_name, entry.method);
    const ModelField *field = nullptr;
    if (!read_field(call, entry, self, field) || field == nullptr || !field->has_value) {
        return;
    }
    const int64_t value = number_of<int64_t>(field);
    PyObject *made = nullptr;
    if (kind == NullableObject::DateTime) {
        made = date_time_object(value);
    } else {
        auto write = static_table_entry<PyObject *(*)(int64_t)>(ZORVIK_STATIC_WRITE, kWriteTimeSpan);
        made = write != nullptr ? write(value) : nullptr;
    }
    if (made != nullptr) {
        record->has_value = 1;
        record->value = reinterpret_cast<uintptr_t>(made);
    }
}

PyObject *get_date_time(const EntryName &entry, void *self) {
    ManagedCall call(entry.class_name, entry.method);
    const ModelField *field = nullptr;
    return read_field(call, entry, self, field) ? date_time_object(number_of<int64_t>(field)) : nullptr;
}

PyObject *get_guid(const EntryName &entry, void *self) {
    ManagedCall call(entry.class_name, entry.method);
    const ModelField *field = nullptr;
    if (!read_field(call, entry, self, field)) {
        return nullptr;
    }
    uint8_t guid[kGuidSize] = {};
    if (field != nullptr && field->bytes && field->bytes->size() == kGuidSize) {
        std::memcpy(guid, field->bytes->data(), kGuidSize);
    }
    auto write = static_table_entry<PyObject *(*)(const uint8_t *)>(ZORVIK_STATIC_WRITE, kWriteGuid);
    return write != nullptr ? write(guid) : nullptr;
}

PyObject *get_char(const EntryName &entry, void *self) {
    ManagedCall call(entry.class_name, entry.method);
    const ModelField *field = nullptr;
    if (!read_field(call, entry, self, field)) {
        return nullptr;
    }
    auto write = static_table_entry<PyObject *(*)(uint16_t)>(ZORVIK_STATIC_WRITE, kWriteChar);
    return write != nullptr ? write(number_of<uint16_t>(field)) : nullptr;
}

namespace {

std::unordered_map<std::string, InstanceObserver> &instance_observers() {
    static auto *observers = new std::unordered_map<std::string, InstanceObserver>(); // used up to exit
    return *observers;
}

} // namespace

void add_instance_observer(const char *wrapper_class, InstanceObserver observer) {
    instance_observers().emplace(wrapper_class, observer);
}

template <typename R> R answer_instance(const EntryName &entry, void *self) {
    ManagedCall call(entry.class_name, entry.method);
    std::shared_ptr<ManagedObject> object = call.live_instance(self);
    if constexpr (std::is_void_v<R>) {
        auto found = object ? instance_observers().find(entry.class_name) : instance_observers().end();
        if (found != instance_observers().end()) {
            guarded([&] { found->second(entry, *object); });
        }
    }
    return default_answer<R>(!object);
}

// Every native type an entry of the model reads, stores or answers.
#define ZSTANDIN_MODEL_NUMBER(T)                                                                                      \
    template T get_property<T>(const EntryName &, void *);                                                            \
    template T get_property_as<T>(const EntryName &, void *, const char *);                                           \
    template void set_property<T>(const EntryName &, void *, T);                                                      \
    template T answer_instance<T>(const EntryName &, void *);
ZSTANDIN_MODEL_NUMBER(int32_t)
ZSTANDIN_MODEL_NUMBER(int64_t)
ZSTANDIN_MODEL_NUMBER(float)
ZSTANDIN_MODEL_NUMBER(double)
ZSTANDIN_MODEL_NUMBER(int8_t)
ZSTANDIN_MODEL_NUMBER(uint8_t)
ZSTANDIN_MODEL_NUMBER(int16_t)
ZSTANDIN_MODEL_NUMBER(uint16_t)
ZSTANDIN_MODEL_NUMBER(uint32_t)
ZSTANDIN_MODEL_NUMBER(uint64_t)
#undef ZSTANDIN_MODEL_NUMBER
template void *get_property<void *>(const EntryName &, void *);
template PyObject *get_property<PyObject *>(const EntryName &, void *);
template void set_property<void *>(const EntryName &, void *, void *);
template void set_property<VariantArg *>(const EntryName &, void *, VariantArg *);
template void set_property<PyStringArg *>(const EntryName &, void *, PyStringArg *);
template void answer_instance<void>(const EntryName &, void *);
template void *answer_instance<void *>(const EntryName &, void *);
template PyObject *answer_instance<PyObject *>(const EntryName &, void *);

} // namespace zstandin
