#include "standin/runtime/method_registry.h"

#include <cstring>
#include <string>
#include <string_view>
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
    // By assembly '\n' class, the class's methods by name (texts that live
    // as long as the tables).
    std::unordered_map<std::string, std::unordered_map<std::string_view, void *>> classes;
    // The functions of the hand-written entries.
    std::unordered_set<const void *> hand_written;
    // By the function of a hand-written entry, the generated one it replaces.
    std::unordered_map<const void *, void *> replaced;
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

void add_tables(Registry &r, MethodOrigin origin) {
    for (const MethodTable &table : r.tables) {
        if (table.origin != origin) {
            continue;
        }
        r.assemblies.insert(table.assembly);
        // The entries of one class stand together: its methods are found once for them.
        const char *class_name = nullptr;
        std::unordered_map<std::string_view, void *> *methods = nullptr;
        for (size_t i = 0; i < table.count; ++i) {
            const MethodEntry &entry = table.entries[i];
            if (class_name == nullptr || std::strcmp(class_name, entry.class_name) != 0) {
                class_name = entry.class_name;
                methods = &r.classes[class_key(table.assembly, class_name)];
            }
            void *&kept = (*methods)[entry.method];
            if (origin == MethodOrigin::hand_written) {
                if (kept != nullptr && r.hand_written.count(kept) == 0) {
                    r.replaced[entry.function] = kept;
                }
                r.hand_written.insert(entry.function);
            }
            kept = entry.function;
        }
    }
}

void build(Registry &r) {
    r.assemblies.clear();
    r.classes.clear();
    r.hand_written.clear();
    r.replaced.clear();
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
    auto methods = r.classes.find(class_key(assembly, class_name));
    if (methods != r.classes.end()) {
        auto found = methods->second.find(method);
        if (found == methods->second.end()) {
            return kMethodNotFound;
        }
        *function = found->second;
        return 0;
    }
    return r.assemblies.count(assembly) != 0 ? kClassNotFound : kAssemblyNotFound;
}

int32_t find_hand_written_method(const char *assembly, const char *class_name, const char *method, void **function) {
    void *found = nullptr;
    int32_t status = find_managed_method(assembly, class_name, method, &found);
    if (status != 0) {
        return status;
    }
    if (registry().hand_written.count(found) == 0) {
        return kMethodNotFound;
    }
    *function = found;
    return 0;
}

void *replaced_generated_method(const void *function) {
    Registry &r = registry();
    if (!r.built) {
        build(r);
    }
    auto found = r.replaced.find(function);
    return found != r.replaced.end() ? found->second : nullptr;
}

} // namespace zstandin
