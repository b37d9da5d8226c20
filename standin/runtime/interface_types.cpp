#include "standin/runtime/interface_types.h"

#include <map>
#include <string>
#include <vector>

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

using Implemented = std::map<std::string, std::vector<const ManagedInterface *>>;

Implemented &implemented() {
    static Implemented &instance = never_destroyed<Implemented>();
    return instance;
}

bool derives_from(const ManagedInterface *interface, const ManagedInterface &owner) {
    for (; interface != nullptr; interface = interface->base) {
        if (interface == &owner) {
            return true;
        }
    }
    return false;
}

} // namespace

std::shared_ptr<RuntimeType> class_type(const ManagedInterface &owner) { return runtime_type_named(owner.type_name); }

bool accepts(const ManagedInterface &owner, const RuntimeType &type) {
    for (const RuntimeType *t = &type; t != nullptr; t = t->base().get()) {
        auto found = implemented().find(t->full_name());
        if (found == implemented().end()) {
            continue;
        }
        for (const ManagedInterface *interface : found->second) {
            if (derives_from(interface, owner)) {
                return true;
            }
        }
    }
    return false;
}

std::shared_ptr<RuntimeType> implementing_type(const char *type_name,
                                               std::initializer_list<const ManagedInterface *> interfaces) {
    implemented().emplace(type_name, interfaces);
    return runtime_type_named(type_name);
}

} // namespace zstandin
