#include "standin/runtime/method_registry.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

using Methods = std::unordered_map<std::string_view, void *>;

struct Registry {
    bool built = false;
    // By assembly, then class, the class's methods by name: views of texts
    // that live as long as the tables, so that a binding allocates nothing.
    std::unordered_map<std::string_view, std::unordered_map<std::string_view, Methods>> classes;
    // The functions of the hand-written entries.
    std::unordered_set<const void *> hand_written;
    // By the function of a hand-written entry, the generated one it replaces.
    std::unordered_map<const void *, void *> replaced;
};

// Every registrar in the order registered; constant-initialised, as the
// registrars of other sources run during static initialisation in no fixed
// order.
const MethodTableRegistrar *g_first_table = nullptr;
const MethodTableRegistrar **g_tables_end = &g_first_table;

// Built at the first binding request.
Registry &registry() {
    static Registry &instance = never_destroyed<Registry>();
    return instance;
}


void add_tables(Registry &r, MethodOrigin origin) {
    for (const MethodTableRegistrar *registrar = g_first_table; registrar != nullptr; registrar = registrar->next) {
        const MethodTable &table = registrar->table;
        if (table.origin != origin) {
            continue;
        }
        auto &assembly_classes = r.classes[table.assembly];
        // The entries of one class stand together: its methods are found once for them.
        const char *class_name = nullptr;
        Methods *methods = nullptr;
        for (size_t i = 0; i < table.count; ++i) {
            const MethodEntry &entry = table.entries[i];
            void *function = entry.function.address;
            if (class_name == nullptr || std::strcmp(class_name, entry.class_name) != 0) {
                class_name = entry.class_name;
                methods = &assembly_classes[class_name];
            }
            void *&kept = (*methods)[entry.method];
            if (origin == MethodOrigin::hand_written) {
                if (kept != nullptr && r.hand_written.count(kept) == 0) {
                    r.replaced[function] = kept;
                }
                r.hand_written.insert(function);
            }
            kept = function;
        }
    }
}

void build(Registry &r) {
    r.classes.clear();
    r.hand_written.clear();
    r.replaced.clear();
    add_tables(r, MethodOrigin::generated);
    add_tables(r, MethodOrigin::hand_written);
    r.built = true;
}

} // namespace

MethodTableRegistrar::MethodTableRegistrar(const MethodTable &table) noexcept : table(table) {
    *g_tables_end = this;
    g_tables_end = &next;
}

int32_t find_managed_method(const char *assembly, const char *class_name, const char *method, void **function) {
    if (assembly == nullptr || class_name == nullptr || method == nullptr || function == nullptr) {
        return kInvalidBindingArgument;
    }
    Registry &r = registry();
    if (!r.built) {
        build(r);
    }
    auto assembly_classes = r.classes.find(assembly);
    if (assembly_classes == r.classes.end()) {
        return kAssemblyNotFound;
    }
    auto methods = assembly_classes->second.find(class_name);
    if (methods == assembly_classes->second.end()) {
        return kClassNotFound;
    }
    auto found = methods->second.find(method);
    if (found == methods->second.end()) {
        return kMethodNotFound;
    }
    *function = found->second;
    return 0;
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
