#include "standin/runtime/generic_entries.h"

#include "standin/runtime/image_entries.h"

namespace zstandin {

namespace {

constexpr const char *kModified = "Collection was modified; enumeration operation may not execute.";

// The collection of the code behind a handle; null after raising.
std::shared_ptr<GenericCollection> collection_of(const ManagedCall &call, const void *handle,
                                                 const GenericCode &code) {
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    auto collection = std::dynamic_pointer_cast<GenericCollection>(object);
    if (object && (!collection || &collection->code != &code)) {
        raise_invalid_cast(object->runtime_type()->full_name(), generic_interface_type(code, false)->full_name());
        return nullptr;
    }
    if (collection && collection->is_disposed()) { // a masking result disposed of
        const ManagedFault fault = disposed_fault(*collection);
        raise_managed_exception(fault.exception_type, fault.message);
        return nullptr;
    }
    return collection;
}

std::shared_ptr<GenericEnumerator> enumerator_of(const ManagedCall &call, const void *handle,
                                                 const GenericCode &code) {
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    auto enumerator = std::dynamic_pointer_cast<GenericEnumerator>(object);
    if (object && (!enumerator || &enumerator->source->code != &code)) {
        raise_invalid_cast(object->runtime_type()->full_name(), generic_interface_type(code, true)->full_name());
        return nullptr;
    }
    return enumerator;
}

// The misreported status of a MoveNext, after delivering the next element
// when asked.
int32_t misreport(const ManagedCall &call, GenericEnumerator &self, const GenericMisreport &armed, void *element) {
    GenericCollection &source = *self.source;
    if (armed.deliver && self.position < source.items.size()) {
        if (!write_generic_item(call, source.code, source.items[self.position], element)) {
            return 2;
        }
        ++self.position;
    }
    if (armed.raise) {
        raise_managed_exception("System.InvalidOperationException", "misreported status");
    }
    return armed.status;
}

} // namespace

bool generic_cast_misreport(const VariantArg *value, const char *method, void **cast, int32_t *status) {
    if (value == nullptr || value->kind > 1 || value->value == nullptr) {
        return false;
    }
    zstandin::HandleState state;
    auto source = std::dynamic_pointer_cast<GenericCollection>(handles().find(value->value, state));
    std::optional<GenericMisreport> armed = source ? source->take_misreport(method) : std::nullopt;
    if (!armed) {
        return false;
    }
    if (armed->deliver) {
        *cast = handles().add(source);
    }
    if (armed->raise) {
        raise_managed_exception("System.InvalidOperationException", "misreported status");
    }
    *status = armed->status;
    return true;
}

int32_t generic_get_enumerator(const GenericClass &owner, void *handle, VariantArg *enumerator) {
    ManagedCall call(owner.name, "GetEnumerator");
    std::shared_ptr<GenericCollection> self = collection_of(call, handle, owner.code);
    if (!self) {
        return -1;
    }
    if (std::optional<GenericMisreport> armed = self->take_misreport("GetEnumerator")) {
        if (armed->deliver) {
            *enumerator = {0, handles().add(std::make_shared<GenericEnumerator>(self))};
        }
        if (armed->raise) {
            raise_managed_exception("System.InvalidOperationException", "misreported status");
        }
        return armed->status;
    }
    switch (self->enumeration) {
    case GenericEnumeration::Items:
        *enumerator = {0, handles().add(std::make_shared<GenericEnumerator>(self))};
        break;
    case GenericEnumeration::PythonIterator:
        *enumerator = {2, self->python_iterator ? self->python_iterator->get() : nullptr};
        break;
    case GenericEnumeration::Null:
        *enumerator = {0, nullptr};
        break;
    }
    return 0;
}

int32_t generic_move_next(const GenericClass &owner, void *handle, void *element) {
    ManagedCall call(owner.name, "MoveNext");
    std::shared_ptr<GenericEnumerator> self = enumerator_of(call, handle, owner.code);
    if (!self) {
        return 2;
    }
    GenericCollection &source = *self->source;
    if (std::optional<GenericMisreport> armed = source.take_misreport("MoveNext")) {
        return misreport(call, *self, *armed, element);
    }
    if (self->version != source.version || static_cast<int64_t>(self->position) == source.fail_at) {
        raise_managed_exception("System.InvalidOperationException", kModified);
        return 2;
    }
    if (self->position >= source.items.size()) {
        return 1;
    }
    if (!write_generic_item(call, source.code, source.items[self->position], element)) {
        return 2;
    }
    ++self->position;
    return 0;
}

} // namespace zstandin
