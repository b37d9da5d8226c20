#include "module/deferred_registration.h"

#include <new>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/deferred_types.h"
#include "core/errors.h"
#include "module/package_tree.h"

namespace {

enum class State : uint8_t { Pending, Running, Done };

// What the last start-up registered and kept for later.  The tree's modules
// are referenced here, so a deferred namespace can still be registered into
// them (and into the modules its dependencies belong to) whatever the caller
// keeps.
struct Registry {
    const TypeRegistration *entries = nullptr;
    size_t count = 0;
    std::vector<PyObject *> modules; // index + 1: the root first
    std::vector<State> states;
    std::vector<bool> namespaces_done; // index + 1
    // Static kinds by their type, the others by their type variable.
    std::unordered_map<const void *, size_t> by_key;
};

Registry &registry() {
    static auto *instance = new Registry(); // used up to exit
    return *instance;
}

// Registration runs Python code (enumerations are made by it), during which
// the interpreter may switch threads: one thread registers at a time, and
// another waits for its turn with the interpreter lock released.  The thread
// holding the turn may come back for more (a conversion inside a
// registration), which its own entries in progress answer.
class RegistryTurn {
  public:
    RegistryTurn() {
        const unsigned long me = PyThread_get_thread_ident();
        while (g_depth != 0 && g_owner != me) {
            Py_BEGIN_ALLOW_THREADS
            std::this_thread::yield();
            Py_END_ALLOW_THREADS
        }
        g_owner = me;
        ++g_depth;
    }
    ~RegistryTurn() { --g_depth; }
    RegistryTurn(const RegistryTurn &) = delete;
    RegistryTurn &operator=(const RegistryTurn &) = delete;

    Registry &state() { return registry(); }

  private:
    static unsigned long g_owner;
    static int g_depth;
};

unsigned long RegistryTurn::g_owner = 0;
int RegistryTurn::g_depth = 0;

bool is_static_kind(const TypeRegistration &entry) {
    return entry.kind == TypeKind::Class || entry.kind == TypeKind::Structure;
}

const void *key_of(const TypeRegistration &entry) {
    return is_static_kind(entry) ? static_cast<const void *>(entry.type) : entry.type_variable;
}

// The registry is emptied first: finalisers the release runs find no
// registry rather than one being torn down.
void release_modules(Registry &state) {
    state.entries = nullptr;
    std::vector<PyObject *> released;
    released.swap(state.modules);
    for (PyObject *module : released) {
        Py_XDECREF(module);
    }
}

int register_at(Registry &state, size_t index);

// The entry registered under `key`, if any, registered first.
int register_key(Registry &state, const void *key) {
    auto found = state.by_key.find(key);
    return found == state.by_key.end() ? 0 : register_at(state, found->second);
}

// A base class, the outer type of a nested enumeration and base interfaces
// must be registered first.
int register_dependencies(Registry &state, const TypeRegistration &entry) {
    switch (entry.kind) {
    case TypeKind::Class:
    case TypeKind::Structure:
        return entry.type->tp_base == nullptr ? 0 : register_key(state, entry.type->tp_base);
    case TypeKind::NestedEnumeration:
        return register_key(state, entry.type);
    case TypeKind::Interface:
        for (PyTypeObject **const *base = entry.bases; base != nullptr && *base != nullptr; ++base) {
            if (register_key(state, *base) != 0) {
                return -1;
            }
        }
        return 0;
    case TypeKind::Enumeration:
        return 0;
    }
    return 0;
}

// An entry already running is one a dependency cycle or a conversion inside
// its own registration reaches: it counts as there.
int register_at(Registry &state, size_t index) {
    if (state.states[index] != State::Pending) {
        return 0;
    }
    const TypeRegistration &entry = state.entries[index];
    state.states[index] = State::Running;
    if (register_dependencies(state, entry) != 0 ||
        fn_register_entry(state.modules[static_cast<size_t>(entry.module + 1)], entry) != 0) {
        state.states[index] = State::Pending;
        return -1;
    }
    state.states[index] = State::Done;
    return 0;
}

// Sets an ImportError when no start-up left a registry: a module of a tree
// whose start-up failed.
bool have_registry(const Registry &state) {
    if (state.entries == nullptr) {
        PyErr_SetString(PyExc_ImportError, "zorvik.imaging did not finish starting: its types are not registered");
        return false;
    }
    return true;
}

PyObject *namespace_getattr(PyObject *module, PyObject *name) {
    if (!PyUnicode_Check(name)) {
        PyErr_Format(PyExc_TypeError, "attribute name must be string, not '%.200s'", Py_TYPE(name)->tp_name);
        return nullptr;
    }
    if (fn_register_namespace(fn_submodule_index_of(module)) != 0) {
        return nullptr;
    }
    PyObject *value = PyDict_GetItemWithError(PyModule_GetDict(module), name);
    if (value != nullptr) {
        Py_INCREF(value);
        return value;
    }
    if (!PyErr_Occurred()) {
        PyErr_Format(PyExc_AttributeError, "module '%s' has no attribute '%U'", PyModule_GetName(module), name);
    }
    return nullptr;
}

PyObject *namespace_dir(PyObject *module, PyObject *) {
    if (fn_register_namespace(fn_submodule_index_of(module)) != 0) {
        return nullptr;
    }
    return PyDict_Keys(PyModule_GetDict(module));
}

} // namespace

PyMethodDef kDeferredNamespaceMethods[] = {
    {"__getattr__", namespace_getattr, METH_O, nullptr},
    {"__dir__", namespace_dir, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

namespace {

// Forgets the last start-up's registry and fills it for this one; false with
// ImportError chained to MemoryError.
bool reset_registry(Registry &state, PyObject *root, PyObject *const *modules, int16_t module_count,
                    const TypeRegistration *entries, size_t count) {
    release_modules(state);
    try {
        state.modules.reserve(static_cast<size_t>(module_count) + 1);
        state.states.assign(count, State::Pending);
        state.namespaces_done.assign(static_cast<size_t>(module_count) + 1, false);
        state.by_key.clear();
        for (size_t i = 0; i < count; ++i) {
            state.by_key.emplace(key_of(entries[i]), i);
        }
    } catch (const std::bad_alloc &) {
        PyErr_NoMemory();
        PyShlErr_ImportError("zorvik.imaging could not make its type registry");
        return false;
    }
    // Reserved: these cannot throw.
    state.modules.push_back(root);
    state.modules.insert(state.modules.end(), modules, modules + module_count);
    for (PyObject *module : state.modules) {
        Py_INCREF(module);
    }
    state.entries = entries;
    state.count = count;
    return true;
}

} // namespace

int fn_register_types(PyObject *root, PyObject *const *modules, int16_t module_count,
                      const TypeRegistration *entries, size_t count, bool (*deferred)(int16_t module)) {
    RegistryTurn turn;
    Registry &state = turn.state();
    if (!reset_registry(state, root, modules, module_count, entries, count)) {
        return -1;
    }
    // An earlier start-up's enumerations and interfaces are made again when
    // their namespace is: none is handed out before.
    for (size_t i = 0; deferred != nullptr && i < count; ++i) {
        if (deferred(entries[i].module) && entries[i].type_variable != nullptr) {
            fn_clear_type_variable(entries[i].type_variable);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if ((deferred == nullptr || !deferred(entries[i].module)) && register_at(state, i) != 0) {
            for (size_t j = 0; j < count; ++j) {
                if (state.states[j] == State::Done && entries[j].type_variable != nullptr) {
                    fn_clear_type_variable(entries[j].type_variable);
                }
            }
            release_modules(state);
            return -1;
        }
    }
    return 0;
}

int fn_register_namespace(int16_t index) {
    RegistryTurn turn;
    Registry &state = turn.state();
    if (!have_registry(state)) {
        return -1;
    }
    const size_t slot = static_cast<size_t>(index + 1);
    if (slot >= state.namespaces_done.size()) {
        PyErr_Format(PyExc_SystemError, "no module %d in the package tree", index);
        return -1;
    }
    if (state.namespaces_done[slot]) {
        return 0;
    }
    for (size_t i = 0; i < state.count; ++i) {
        if (state.entries[i].module == index && register_at(state, i) != 0) {
            return -1;
        }
    }
    state.namespaces_done[slot] = true;
    return 0;
}

int fn_ready_deferred_type(PyTypeObject *type) {
    RegistryTurn turn;
    Registry &state = turn.state();
    auto found = state.entries == nullptr ? state.by_key.end() : state.by_key.find(type);
    if (found == state.by_key.end()) {
        // Not one of the sequence's (a type of the runtime's own): ready it alone.
        return PyType_Ready(type);
    }
    if (register_at(state, found->second) != 0) {
        return -1;
    }
    if (!PyType_HasFeature(type, Py_TPFLAGS_READY)) {
        PyErr_Format(PyExc_ImportError, "the type '%.200s' is being registered", type->tp_name);
        return -1;
    }
    return 0;
}

PyTypeObject *fn_deferred_variable_type(PyTypeObject *const *variable) {
    RegistryTurn turn;
    Registry &state = turn.state();
    if (!have_registry(state)) {
        return nullptr;
    }
    if (register_key(state, variable) != 0) {
        return nullptr;
    }
    if (*variable == nullptr) {
        PyErr_SetString(PyExc_ImportError, "a type of zorvik.imaging is not registered yet");
    }
    return *variable;
}
