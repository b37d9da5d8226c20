#include "standin/runtime/model_entries.h"

#include "standin/runtime/list_argument.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/protocol_types.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

namespace {

// The VariantArg kind of a box's handle; the kinds above it are Python objects.
constexpr uint32_t kBoxHandle = 1;
// "get_" and "set_" alike.
constexpr size_t kAccessorPrefix = 4;

} // namespace

std::shared_ptr<ManagedObject> live_instance(const ManagedCall &call, const void *self) {
    std::shared_ptr<ManagedObject> object = call.instance(self);
    if (object && object->is_disposed()) {
        raise_managed_exception("System.ObjectDisposedException", "Cannot access a disposed object.\nObject name: '" +
                                                                      object->runtime_type()->full_name() + "'.");
        return nullptr;
    }
    return object;
}

ModelField *property_field(ManagedObject &object, const char *entry, bool made) {
    auto *model = dynamic_cast<ModelObject *>(&object);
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

bool store_value(const ManagedCall &call, ModelField &field, void *handle) {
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
    return store_value(call, field, value->value);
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

bool store_value(const ManagedCall &, ModelField &field, const PyStringArg *text) {
    if (text != nullptr && text->length >= 0) {
        field.text = utf16_of_view(*text);
    }
    return true;
}

template <> void *field_value<void *>(const ModelField *field) {
    if (field == nullptr || !field->object) {
        return nullptr;
    }
    return handles().add(kept_object(field->object));
}

template <> PyObject *field_value<PyObject *>(const ModelField *field) {
    const Registrations &registered = registrations();
    if (field != nullptr && field->text && registered.str_builder != nullptr) {
        const std::u16string &text = *field->text;
        return registered.str_builder(reinterpret_cast<const uint16_t *>(text.data()),
                                      static_cast<int32_t>(text.size()));
    }
    return default_python_result();
}

void field_record(const ModelField *field, VariantArg *record) {
    record->kind = 0;
    record->value = field_value<void *>(field);
}

void *copied_object(const ManagedCall &call, const ModelClass &owner, const CastSource &source) {
    if (source.failed) {
        return nullptr;
    }
    if (source.python) {
        raise_invalid_cast("Zorvik.Tiblor.Interop.PythonObject", class_type(owner)->full_name());
        return nullptr;
    }
    if (source.null()) {
        raise_managed_exception("System.NullReferenceException",
                                "Object reference not set to an instance of an object.");
        return nullptr;
    }
    if (!accepts(owner, *source.object->runtime_type())) {
        raise_invalid_cast(source.object->runtime_type()->full_name(), class_type(owner)->full_name());
        return nullptr;
    }
    std::shared_ptr<ModelObject> made = new_model_object(owner);
    if (auto *model = dynamic_cast<const ModelObject *>(source.object.get())) {
        made->copy_fields(*model);
    }
    return handles().add(made);
}

} // namespace zstandin
