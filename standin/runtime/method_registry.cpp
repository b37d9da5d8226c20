#include "standin/runtime/method_registry.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

struct Registry {
    std::vector<MethodTable> tables;
    bool built = false;
    std::unordered_set<std::string> assemblies;
    std::unordered_set<std::string> classes;         // assembly '\n' class
    std::unordered_map<std::string, void *> methods; // assembly '\n' class '\n' method
};

// Built on first use: the registrars of other sources run during static
// initialisation in no fixed order.
Registry &registry() {
    static Registry &instance = never_destroyed<Registry>();
    return instance;
}

std::string class_key(const char *assembly, const char *class_name) {
    return std::string(assembly) + '\n' + class_name;
}

std::string method_key(const char *assembly, const char *class_name, const char *method) {
    return class_key(assembly, class_name) + '\n' + method;
}

void add_tables(Registry &r, MethodOrigin origin) {
    for (const MethodTable &table : r.tables) {
        if (table.origin != origin) {
            continue;
        }
        r.assemblies.insert(table.assembly);
        for (size_t i = 0; i < table.count; ++i) {
            const MethodEntry &entry = table.entries[i];
            r.classes.insert(class_key(table.assembly, entry.class_name));
            r.methods[method_key(table.assembly, entry.class_name, entry.method)] = entry.function;
        }
    }
}

void build(Registry &r) {
    r.assemblies.clear();
    r.classes.clear();
    r.methods.clear();
    add_tables(r, MethodOrigin::generated);
    add_tables(r, MethodOrigin::hand_written);
    r.built = true;
}

} // namespace

MethodTableRegistrar::MethodTableRegistrar(const MethodTable &table) {
    Registry &r = registry();
    r.tables.push_back(table);
    r.built = false;
}

int32_t find_managed_method(const char *assembly, const char *class_name, const char *method, void **function) {
    if (assembly == nullptr || class_name == nullptr || method == nullptr || function == nullptr) {
        return kInvalidBindingArgument;
    }
    Registry &r = registry();
    if (!r.built) {
        build(r);
    }
    auto found = r.methods.find(method_key(assembly, class_name, method));
    if (found != r.methods.end()) {
        *function = found->second;
        return 0;
    }
    if (r.classes.count(class_key(assembly, class_name)) != 0) {
        return kMethodNotFound;
    }
    return r.assemblies.count(assembly) != 0 ? kClassNotFound : kAssemblyNotFound;
}

} // namespace zstandin
