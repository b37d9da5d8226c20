// The generic array classes' shared behaviour: their run-time types, the
// generic code an array belongs to, and their control functions (the classes
// themselves are generated: standin_arrays.cpp).
#include <string>

#include "standin/runtime/generic_array_classes.h"
#include "standin/runtime/generic_array_control.h"
#include "standin/runtime/managed_fault.h"

namespace zstandin {

std::shared_ptr<RuntimeType> class_type(const GenericArrayClass &owner) {
    return runtime_type_named(owner.type_name, "System.Array");
}
bool accepts(const GenericArrayClass &owner, const RuntimeType &type) { return type.derives_from(*class_type(owner)); }

namespace {

constexpr const char *kArrayPrefix = "Zorvik.Tiblor.Generic.SiApiArray_";

// The generic code an array of `owner` belongs to.  An input-only array's
// code has no enumerable: its arrays, only ever passed in, are never
// enumerated.  Null for a class of no code (the generator makes none).
const GenericCode *code_of(const GenericArrayClass &owner) {
    const char *code = owner.name + std::char_traits<char>::length(kArrayPrefix);
    if (const GenericCode *served = find_generic_code(code)) {
        return served;
    }
    return find_input_only_code(code);
}

} // namespace

std::shared_ptr<GenericArray> new_generic_array(const std::string &code, size_t length) {
    const GenericArrayClass *owner = find_generic_array_class(code);
    const GenericCode *served = owner != nullptr ? code_of(*owner) : nullptr;
    return served != nullptr ? std::make_shared<GenericArray>(*owner, *served, length) : nullptr;
}

} // namespace zstandin

using zstandin::GenericArray;

void *zstandin_generic_array_new(const char *code, int64_t length) {
    if (code == nullptr || length < 0) {
        return nullptr;
    }
    return zstandin::guarded([&]() -> void * {
               std::shared_ptr<GenericArray> array = zstandin::new_generic_array(code, size_t(length));
               return array ? zstandin::handles().add(array) : nullptr;
           })
        .value_or(nullptr);
}

int32_t zstandin_generic_array_decline_after(const void *array, int32_t count) {
    zstandin::HandleState state;
    auto self = std::dynamic_pointer_cast<GenericArray>(zstandin::handles().find(array, state));
    if (!self) {
        return -1;
    }
    self->decline_after = count;
    return 0;
}
