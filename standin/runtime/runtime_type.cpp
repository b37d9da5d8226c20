#include "standin/runtime/runtime_type.h"

#include <unordered_map>
#include <unordered_set>

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

constexpr const char *kRootTypeName = "System.Object";

using TypeMap = std::unordered_map<std::string, std::shared_ptr<RuntimeType>>;

TypeMap &types_by_name() {
    static TypeMap &instance = never_destroyed<TypeMap>();
    return instance;
}

// Type name -> the interfaces it implements itself.
using InterfaceMap = std::unordered_map<std::string, std::unordered_set<std::string>>;

InterfaceMap &interfaces_by_type() {
    static InterfaceMap &instance = never_destroyed<InterfaceMap>();
    return instance;
}

} // namespace

bool RuntimeType::derives_from(const RuntimeType &other) const {
    for (const RuntimeType *type = this; type != nullptr; type = type->base_.get()) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

bool RuntimeType::implements(const std::string &interface_name) const {
    const InterfaceMap &interfaces = interfaces_by_type();
    for (const RuntimeType *type = this; type != nullptr; type = type->base_.get()) {
        auto found = interfaces.find(type->full_name_);
        if (found != interfaces.end() && found->second.count(interface_name) != 0) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<RuntimeType> RuntimeType::runtime_type() const {
    return runtime_type_named("System.RuntimeType", "System.Type");
}

std::shared_ptr<RuntimeType> runtime_type_named(const std::string &full_name, const std::string &base_name) {
    auto &types = types_by_name();
    auto found = types.find(full_name);
    if (found != types.end()) {
        return found->second;
    }
    std::shared_ptr<RuntimeType> base;
    if (full_name != kRootTypeName) {
        base = runtime_type_named(base_name.empty() ? kRootTypeName : base_name);
    }
    auto type = std::make_shared<RuntimeType>(full_name, std::move(base));
    types.emplace(full_name, type);
    return type;
}

void add_implemented_interface(const std::string &type_name, const std::string &interface_name) {
    interfaces_by_type()[type_name].insert(interface_name);
}

} // namespace zstandin
