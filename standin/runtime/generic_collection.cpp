#include "standin/runtime/generic_collection.h"

#include <cstring>

#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

namespace {

constexpr const char *kEnumerable = "System.Collections.Generic.IEnumerable";
constexpr const char *kEnumerator = "System.Collections.Generic.IEnumerator";
constexpr const char *kSequenceEnumerator = "Zorvik.Standin.GenericEnumerator";

std::string closed(const std::string &family, const GenericCode &code) {
    return family + "`1[" + code.element + "]";
}

// The collection and enumerator types made so far, with their code.
std::map<std::string, const GenericCode *> &collection_types() {
    static auto &types = never_destroyed<std::map<std::string, const GenericCode *>>();
    return types;
}

template <typename T> void put(void *out, T value) { std::memcpy(out, &value, sizeof value); }

// A VariantArg coming back with a Python object whose reference passes to the receiver.
constexpr uint32_t kOwnedObject = 6;

template <typename T> T number(const GenericItem &item) {
    if (const auto *whole = std::get_if<int64_t>(&item.value)) {
        return static_cast<T>(*whole);
    }
    if (const auto *unsigned_whole = std::get_if<uint64_t>(&item.value)) {
        return static_cast<T>(*unsigned_whole);
    }
    const auto *real = std::get_if<double>(&item.value);
    return real != nullptr ? static_cast<T>(*real) : T();
}

// A new handle of the managed object (a copy of a boxed value); null for
// any other item.
void *new_handle(const GenericItem &item) {
    const auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&item.value);
    if (object == nullptr) {
        return nullptr;
    }
    std::shared_ptr<ManagedObject> copy = (*object)->boxed_copy();
    return handles().add(copy ? copy : *object);
}

bool built(PyObject *made, PyObject **out) {
    if (made == nullptr) {
        raise_managed_exception("System.InvalidOperationException", "the module's builder failed");
        return false;
    }
    *out = made;
    return true;
}

bool write_text(const GenericItem &item, PyObject **out) {
    const auto *text = std::get_if<std::u16string>(&item.value);
    py_str_builder_fn build = registrations().str_builder;
    if (text == nullptr || build == nullptr) {
        *out = nullptr;
        return true;
    }
    return built(build(reinterpret_cast<const uint16_t *>(text->data()), static_cast<int32_t>(text->size())), out);
}

bool write_bytes(const GenericItem &item, PyObject **out) {
    const auto *bytes = std::get_if<std::vector<uint8_t>>(&item.value);
    py_bytes_builder_fn build = registrations().bytes_builder;
    if (bytes == nullptr || build == nullptr) {
        *out = nullptr;
        return true;
    }
    return built(build(bytes->data(), static_cast<int32_t>(bytes->size())), out);
}

} // namespace

std::optional<GenericMisreport> GenericCollection::take_misreport(const std::string &method) {
    auto found = misreports.find(method);
    if (found == misreports.end()) {
        return std::nullopt;
    }
    GenericMisreport misreport = found->second;
    misreports.erase(found);
    return misreport;
}

std::shared_ptr<GenericCollection> new_generic_sequence(const GenericCode &code) {
    return std::make_shared<GenericCollection>(code, generic_collection_type(code, "Zorvik.Standin.GenericSequence"));
}

GenericEnumerator::GenericEnumerator(std::shared_ptr<GenericCollection> source)
    : source(std::move(source)), version(this->source->version) {}

std::shared_ptr<RuntimeType> GenericEnumerator::runtime_type() const {
    std::string name = closed(kSequenceEnumerator, source->code);
    collection_types().emplace(name, &source->code);
    return runtime_type_named(name);
}

std::shared_ptr<RuntimeType> generic_interface_type(const GenericCode &code, bool enumerator) {
    return runtime_type_named(closed(enumerator ? kEnumerator : kEnumerable, code));
}

std::shared_ptr<RuntimeType> generic_collection_type(const GenericCode &code, const std::string &family) {
    std::string name = closed(family, code);
    collection_types().emplace(name, &code);
    return runtime_type_named(name);
}

bool implements_generic(const RuntimeType &type, const GenericCode &code, bool enumerator) {
    for (const RuntimeType *level = &type; level != nullptr; level = level->base().get()) {
        auto found = collection_types().find(level->full_name());
        bool is_enumerator = level->full_name().rfind(kSequenceEnumerator, 0) == 0;
        if (found != collection_types().end() && found->second == &code && is_enumerator == enumerator) {
            return true;
        }
    }
    return false;
}

bool write_generic_item(const ManagedCall &, const GenericCode &code, const GenericItem &item, void *out) {
    switch (code.form) {
    case GenericForm::Handle:
        put(out, new_handle(item));
        return true;
    case GenericForm::Variant:
        if (const auto *python = std::get_if<PyRef>(&item.value)) {
            put(out, VariantArg{2, python->get()});
        } else {
            put(out, VariantArg{0, new_handle(item)});
        }
        return true;
    case GenericForm::NullableHandle: {
        void *handle = new_handle(item);
        put(out, NullableHandleOut{handle != nullptr ? 1u : 0u, handle});
        return true;
    }
    case GenericForm::Int8: put(out, number<int8_t>(item)); return true;
    case GenericForm::UInt8: put(out, number<uint8_t>(item)); return true;
    case GenericForm::Int16: put(out, number<int16_t>(item)); return true;
    case GenericForm::UInt16: put(out, number<uint16_t>(item)); return true;
    case GenericForm::Int32: put(out, number<int32_t>(item)); return true;
    case GenericForm::UInt32: put(out, number<uint32_t>(item)); return true;
    case GenericForm::Int64: put(out, number<int64_t>(item)); return true;
    case GenericForm::UInt64: put(out, number<uint64_t>(item)); return true;
    case GenericForm::Single: put(out, number<float>(item)); return true;
    case GenericForm::Double: put(out, number<double>(item)); return true;
    case GenericForm::String:
        return write_text(item, static_cast<PyObject **>(out));
    case GenericForm::Bytes:
        return write_bytes(item, static_cast<PyObject **>(out));
    }
    return false;
}

bool write_owned_generic_item(const ManagedCall &call, const GenericCode &code, GenericItem item, void *out) {
    auto *python = std::get_if<PyRef>(&item.value);
    if (code.form != GenericForm::Variant || python == nullptr) {
        return write_generic_item(call, code, item, out);
    }
    put(out, VariantArg{kOwnedObject, python->release()});
    return true;
}

} // namespace zstandin
