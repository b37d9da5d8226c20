#include "standin/runtime/generic_collection.h"

#include "standin/runtime/managed_exception.h"
#include "standin/runtime/protocol_objects.h"

namespace zstandin {

std::string generic_interface_name(const char *interface, const std::string &element_type) {
    return std::string("System.Collections.Generic.") + interface + "`1[" + element_type + "]";
}

std::shared_ptr<RuntimeType> generic_list_type(const std::string &element_type) {
    // Bases first: a type's base is fixed when the type is made.
    runtime_type_named(generic_interface_name("IEnumerable", element_type));
    runtime_type_named(generic_interface_name("ICollection", element_type),
                       generic_interface_name("IEnumerable", element_type));
    runtime_type_named(generic_interface_name("IList", element_type),
                       generic_interface_name("ICollection", element_type));
    return runtime_type_named("System.Collections.Generic.List`1[" + element_type + "]",
                              generic_interface_name("IList", element_type));
}

void GenericCollectionBase::record(const char *method, std::initializer_list<int64_t> arguments) {
    calls.push_back(call_line(method, arguments));
}

std::string element_text_of(int32_t value) { return std::to_string(value); }
std::string element_text_of(const std::shared_ptr<ManagedObject> &value) {
    return value ? value->to_string() : "null";
}
std::string element_text_of(const std::optional<std::string> &value) { return value ? *value : "null"; }

void raise_generic_index_out_of_range() {
    raise_managed_exception("System.ArgumentOutOfRangeException",
                            "Index was out of range. Must be non-negative and less than the size of the collection.");
}

void raise_generic_unordered() {
    raise_managed_exception("System.InvalidOperationException", "Failed to compare two elements in the array.");
}

void NullableElement::raise_missing_value() {
    raise_managed_exception("System.ArgumentNullException", "Value cannot be null.");
}

PyObject *StringElement::direct(const Value &value) {
    if (!value) {
        return nullptr;
    }
    PyObject *text = new_py_str(*value);
    if (text == nullptr) {
        raise_managed_exception("System.InvalidOperationException", "no str could be made");
    }
    return text;
}

} // namespace zstandin
