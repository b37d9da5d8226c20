#include "standin/runtime/interface_types.h"

namespace zstandin {

std::shared_ptr<RuntimeType> class_type(const ManagedInterface &owner) { return runtime_type_named(owner.type_name); }

bool accepts(const ManagedInterface &owner, const RuntimeType &type) { return type.implements(owner.type_name); }

std::shared_ptr<RuntimeType> implementing_type(const char *type_name,
                                               std::initializer_list<const ManagedInterface *> interfaces) {
    for (const ManagedInterface *interface : interfaces) {
        for (; interface != nullptr; interface = interface->base) {
            add_implemented_interface(type_name, interface->type_name);
        }
    }
    return runtime_type_named(type_name);
}

} // namespace zstandin
