#include "standin/runtime/runtime_type.h"

#include <unordered_map>

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

constexpr const char *kRootTypeName = "System.Object";

using TypeMap = std::unordered_map<std::string, std::shared_ptr<RuntimeType>>;

TypeMap &types_by_name() {
    static TypeMap &instance = never_destroyed<TypeMap>();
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

} // namespace zstandin
