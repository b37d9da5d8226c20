#include "standin/runtime/model_object.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "standin/runtime/managed_fault.h"
#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

constexpr const char *kValueTypeName = "System.ValueType";

std::unordered_map<std::string, const ModelClass *> &classes_by_name() {
    static auto &instance = never_destroyed<std::unordered_map<std::string, const ModelClass *>>();
    return instance;
}

struct TagFields {
    std::unordered_map<uint16_t, const char *> by_tag;
    std::unordered_map<std::string, uint16_t> by_field;
};

TagFields &tag_fields() {
    static auto &instance = never_destroyed<TagFields>();
    return instance;
}

PyObject *python_of(const ModelField &field) { return field.python ? field.python->get() : nullptr; }

// The bits of a Single or a Double as its Equals compares it: every NaN as
// one, -0 as 0.
template <typename F> uint64_t real_key(uint64_t bits) {
    F value;
    std::memcpy(&value, &bits, sizeof value);
    value = std::isnan(value) ? std::numeric_limits<F>::quiet_NaN() : value == 0 ? F{} : value;
    uint64_t key = 0;
    std::memcpy(&key, &value, sizeof value);
    return key;
}

// What a number compares and hashes by, so that equal numbers hash alike.
uint64_t number_key(const ModelField &field) {
    switch (field.real_width) {
    case sizeof(float):
        return real_key<float>(field.bits);
    case sizeof(double):
        return real_key<double>(field.bits);
    default:
        return field.bits;
    }
}

// Numbers by their bits (a Single or a Double by its value), objects as
// their holder's Equals compares them, a Python implementation by identity,
// texts and bytes by content (the model keeps copies of them).
bool same_field(const ModelField &a, const ModelField &b) {
    return number_key(a) == number_key(b) && a.has_value == b.has_value &&
           same_object(a.object.get(), b.object.get()) && python_of(a) == python_of(b) && a.text == b.text &&
           a.bytes == b.bytes;
}

bool is_unset(const ModelField &field) { return same_field(field, ModelField{}); }

// Every field of `a` is `b`'s of its name, or unset where `b` has none.
bool fields_within(const std::map<std::string, ModelField> &a, const std::map<std::string, ModelField> &b) {
    for (const auto &[name, field] : a) {
        auto found = b.find(name);
        if (found == b.end() ? !is_unset(field) : !same_field(field, found->second)) {
            return false;
        }
    }
    return true;
}

void mix(uint32_t &hash, uint64_t value) { hash = hash * 31 + static_cast<uint32_t>(value ^ (value >> 32)); }

void add_tags(const PropertyTag *tags) {
    for (; tags != nullptr && tags->field != nullptr; ++tags) {
        tag_fields().by_tag.emplace(tags->tag, tags->field);
        tag_fields().by_field.emplace(tags->field, tags->tag);
    }
}

} // namespace

std::shared_ptr<RuntimeType> class_type(const ModelClass &owner) {
    size_t count = 0;
    while (owner.type_chain[count] != nullptr) {
        ++count;
    }
    std::shared_ptr<RuntimeType> type = runtime_type_named(owner.type_chain[count - 1]);
    for (size_t i = count - 1; i > 0; --i) {
        type = runtime_type_named(owner.type_chain[i - 1], owner.type_chain[i]);
    }
    return type;
}

std::shared_ptr<ManagedObject> ModelObject::boxed_copy() const {
    if (!value_type_) {
        return nullptr;
    }
    auto copy = std::make_shared<ModelObject>(runtime_type(), true);
    copy->copy_fields(*this);
    return copy;
}

bool ModelObject::equals(const ManagedObject &other) const {
    auto *that = dynamic_cast<const ModelObject *>(&other);
    if (!value_type_ || that == nullptr || that->runtime_type() != runtime_type()) {
        return ManagedObject::equals(other);
    }
    return fields_within(fields, that->fields) && fields_within(that->fields, fields);
}

int32_t ModelObject::hash_code() const {
    if (!value_type_) {
        return ManagedObject::hash_code();
    }
    uint32_t hash = 17;
    for (const auto &[name, field] : fields) {
        if (is_unset(field)) {
            continue; // as the field of a box that never set it
        }
        mix(hash, std::hash<std::string>{}(name));
        mix(hash, number_key(field));
        mix(hash, field.has_value);
        mix(hash, static_cast<uint32_t>(object_hash(field.object.get())));
        mix(hash, reinterpret_cast<uintptr_t>(python_of(field)));
        if (field.text) {
            mix(hash, std::hash<std::u16string>{}(*field.text));
        }
        if (field.bytes) {
            mix(hash, std::hash<std::string_view>{}(
                          std::string_view(reinterpret_cast<const char *>(field.bytes->data()), field.bytes->size())));
        }
    }
    return static_cast<int32_t>(hash);
}

void ModelObject::copy_fields(const ModelObject &source) {
    std::map<std::string, ModelField> copied = source.fields;
    for (auto &[name, field] : copied) {
        field.object = kept_object(std::move(field.object));
    }
    // What the fields held goes once the copy is in place: releasing it
    // may run Python code that reads or changes them.
    fields.swap(copied);
}

std::shared_ptr<ModelObject> new_model_object(const ModelClass &owner) {
    std::shared_ptr<RuntimeType> type = class_type(owner);
    return std::make_shared<ModelObject>(type, type->derives_from(*runtime_type_named(kValueTypeName)));
}

std::shared_ptr<ModelObject> new_model_object(const char *wrapper_class) {
    const ModelClass *owner = model_class_named(wrapper_class);
    if (owner == nullptr) {
        throw ManagedFault{"System.InvalidOperationException", std::string("no model class ") + wrapper_class};
    }
    return new_model_object(*owner);
}

std::shared_ptr<ManagedObject> kept_object(std::shared_ptr<ManagedObject> object) {
    if (!object) {
        return object;
    }
    std::shared_ptr<ManagedObject> copy = object->boxed_copy();
    return copy ? copy : object;
}

ModelClassRegistrar::ModelClassRegistrar(const ModelClass *const *classes, size_t count) noexcept
    : classes_(classes), count_(count), step_(&ModelClassRegistrar::add, this) {}

// Each addition leaves what is there, so a run after one that ran out of
// memory completes it.
void ModelClassRegistrar::add(const void *registrar) {
    const auto &self = *static_cast<const ModelClassRegistrar *>(registrar);
    for (size_t i = 0; i < self.count_; ++i) {
        const ModelClass &owner = *self.classes_[i];
        classes_by_name().emplace(owner.name, &owner);
        for (const char *const *interface = owner.interfaces; interface != nullptr && *interface != nullptr;
             ++interface) {
            add_implemented_interface(owner.type_chain[0], *interface);
        }
        add_tags(owner.tags);
    }
}

const ModelClass *model_class_named(const std::string &wrapper_class) {
    auto found = classes_by_name().find(wrapper_class);
    return found == classes_by_name().end() ? nullptr : found->second;
}

const char *tag_field(uint16_t tag) {
    auto found = tag_fields().by_tag.find(tag);
    return found == tag_fields().by_tag.end() ? nullptr : found->second;
}

std::optional<uint16_t> field_tag(const std::string &field) {
    auto found = tag_fields().by_field.find(field);
    return found == tag_fields().by_field.end() ? std::nullopt : std::optional<uint16_t>(found->second);
}

} // namespace zstandin
