#include "module/deferred_registration.h"

#include <new>
#include <unordered_map>
#include <vector>

#include "core/deferred_types.h"
#include "core/errors.h"
#include "core/object_api.h"
#include "module/package_tree.h"
#include "module/registry_turn.h"

size_t g_unsettled_static_types = 0;

namespace {

enum class State : uint8_t { Pending, Running, Done };

// What registering an entry came to: kBusy when it, or something it needs,
// is being registered further up this thread's own stack (Python code that
// runs inside a registration asked for it); no error is set then.
enum Outcome : int { kFailed = -1, kRegistered = 0, kBusy = 1 };

// What the last start-up registered and kept for later.  The tree's modules
// are referenced here, so a deferred namespace can still be registered into
// them (and into the modules its dependencies belong to) whatever the caller
// keeps.
struct Registry {
    const TypeRegistration *entries = nullptr;
    size_t count = 0;
    std::vector<PyObject *> modules; // index + 1: the root first
    std::vector<State> states;
    std::vector<bool> namespaces_done;    // index + 1: every entry registered
    // Namespaces an entry of which the operations under way registered, to
    // be completed by the operation that reached them (each once: `queued`,
    // index + 1); its capacity is reserved, so queueing cannot throw.
    std::vector<size_t> to_complete;
    std::vector<bool> queued;
    // Static kinds readied but not registered whole (counted in
    // g_unsettled_static_types).
    std::vector<bool> unsettled;
    // Static kinds by their type, the others by their type variable.
    std::unordered_map<const void *, size_t> by_key;
};

Registry &registry() {
    static auto *instance = new Registry(); // used up to exit
    return *instance;
}

bool is_static_kind(const TypeRegistration &entry) {
    return entry.kind == TypeKind::Class || entry.kind == TypeKind::Structure;
}

const void *key_of(const TypeRegistration &entry) {
    return is_static_kind(entry) ? static_cast<const void *>(entry.type) : entry.type_variable;
}

size_t slot_of(const TypeRegistration &entry) { return static_cast<size_t>(entry.module + 1); }

// The dotted name of the type an entry makes, for error texts.
const char *entry_name(const TypeRegistration &entry) {
    switch (entry.kind) {
    case TypeKind::Class:
    case TypeKind::Structure:
        return entry.type->tp_name;
    case TypeKind::Interface:
        return entry.spec->name;
    case TypeKind::Enumeration:
    case TypeKind::NestedEnumeration:
        break;
    }
    return entry.full_name;
}

// A static type is handed out on its ready flag alone only while no static
// type of the registry is readied but incomplete: one readied by a
// registration still running, or left so by a failed one.
void set_unsettled(Registry &state, size_t index, bool unsettled) {
    if (!is_static_kind(state.entries[index]) || state.unsettled[index] == unsettled) {
        return;
    }
    state.unsettled[index] = unsettled;
    if (unsettled) {
        ++g_unsettled_static_types;
    } else {
        --g_unsettled_static_types;
    }
}

void report_being_registered(const TypeRegistration &entry) {
    PyErr_Format(PyExc_ImportError, "the type '%.200s' is being registered", entry_name(entry));
}

// The registry is emptied first: finalisers the release runs find no
// registry rather than one being torn down.
void release_modules(Registry &state) {
    for (size_t i = 0; state.entries != nullptr && i < state.count; ++i) {
        set_unsettled(state, i, false);
    }
    state.entries = nullptr;
    std::vector<PyObject *> released;
    released.swap(state.modules);
    for (PyObject *module : released) {
        Py_XDECREF(module);
    }
}

int register_at(Registry &state, size_t index);

void queue_namespace(Registry &state, size_t slot) {
    if (!state.namespaces_done[slot] && !state.queued[slot]) {
        state.queued[slot] = true;
        state.to_complete.push_back(slot);
    }
}

// The entry registered under `key`, if any, registered first.
int register_key(Registry &state, const void *key) {
    auto found = state.by_key.find(key);
    return found == state.by_key.end() ? kRegistered : register_at(state, found->second);
}

// A base class, the outer type of a nested enumeration and base interfaces
// must be registered first.
int register_dependencies(Registry &state, const TypeRegistration &entry) {
    switch (entry.kind) {
    case TypeKind::Class:
    case TypeKind::Structure:
        return entry.type->tp_base == nullptr ? kRegistered : register_key(state, entry.type->tp_base);
    case TypeKind::NestedEnumeration:
        return register_key(state, entry.type);
    case TypeKind::Interface:
        for (PyTypeObject **const *base = entry.bases; base != nullptr && *base != nullptr; ++base) {
            const int outcome = register_key(state, *base);
            if (outcome != kRegistered) {
                return outcome;
            }
        }
        return kRegistered;
    case TypeKind::Enumeration:
        return kRegistered;
    }
    return kRegistered;
}

// An entry is published (its type variable set, its static type settled)
// only once registered whole; a failure leaves it pending, and the next use
// registers it again.  Its namespace is left for complete_reached.
int register_at(Registry &state, size_t index) {
    if (state.states[index] == State::Done) {
        return kRegistered;
    }
    if (state.states[index] == State::Running) {
        return kBusy;
    }
    const TypeRegistration &entry = state.entries[index];
    state.states[index] = State::Running;
    set_unsettled(state, index, true);
    int outcome = register_dependencies(state, entry);
    if (outcome == kRegistered && fn_register_entry(state.modules[slot_of(entry)], entry) != 0) {
        outcome = kFailed;
    }
    if (outcome != kRegistered) {
        state.states[index] = State::Pending;
        // Left readied, a static type waits unsettled for its next registration.
        set_unsettled(state, index, is_static_kind(entry) && PyType_HasFeature(entry.type, Py_TPFLAGS_READY));
        return outcome;
    }
    state.states[index] = State::Done;
    set_unsettled(state, index, false);
    queue_namespace(state, slot_of(entry));
    return kRegistered;
}

// An interpreter's attribute cache is keyed by the version tag a type is
// given on its first lookup, numbered from the looking interpreter's own
// counter.  Numbered here, in the interpreter that made them, no
// subinterpreter's first look (at a copy of the module's attributes) gives a
// type a number this interpreter's cache holds for another type.  Every type
// done so far, since adding a namespace's nested types resets its owners'.
void number_registered_types(const Registry &state) {
#if PY_VERSION_HEX >= 0x030C0000
    for (size_t i = 0; i < state.count; ++i) {
        const TypeRegistration &entry = state.entries[i];
        PyTypeObject *type = entry.type_variable != nullptr ? *entry.type_variable : entry.type;
        if (state.states[i] == State::Done && type != nullptr) {
            PyUnstable_Type_AssignVersionTag(type);
        }
    }
#else
    (void)state;
#endif
}

// Registers what is left of namespace `slot`: done once every entry is.
int complete_namespace(Registry &state, size_t slot) {
    bool busy = false;
    for (size_t i = 0; i < state.count; ++i) {
        if (slot_of(state.entries[i]) != slot) {
            continue;
        }
        const int outcome = register_at(state, i);
        if (outcome == kFailed) {
            return kFailed;
        }
        busy = busy || outcome == kBusy;
    }
    if (busy) {
        return kBusy;
    }
    state.namespaces_done[slot] = true;
    number_registered_types(state);
    return kRegistered;
}

// A namespace's types are made together: every namespace the current
// operation reached (asked for, or an entry of which it registered: the type
// a conversion needs, a base another namespace's type needs), queued from
// `mark` on, is completed, which may reach further ones.  Entries being
// registered further up the stack are left to the registration that runs
// them, and a namespace left so, or after a failure, to its next use: an
// operation never retries what an earlier one reached.  `outcome` is what the
// operation came to so far: after a failure nothing more is registered.
int complete_reached(Registry &state, size_t mark, int outcome) {
    for (size_t i = mark; outcome != kFailed && i < state.to_complete.size(); ++i) {
        const int completed = complete_namespace(state, state.to_complete[i]);
        outcome = completed == kRegistered ? outcome : completed;
    }
    while (state.to_complete.size() > mark) {
        state.queued[state.to_complete.back()] = false;
        state.to_complete.pop_back();
    }
    return outcome;
}

// Registers entry `index` with the rest of its namespace; 0, or -1 with the
// error (ImportError when it is being registered further up the stack).
int register_with_namespace(Registry &state, size_t index) {
    const size_t mark = state.to_complete.size();
    const int outcome = register_at(state, index);
    if (complete_reached(state, mark, outcome) == kFailed) {
        return -1;
    }
    if (outcome == kBusy) {
        report_being_registered(state.entries[index]);
        return -1;
    }
    return 0;
}

// What the thread that held the turn was registering is pending again: that
// thread (one a forked child lacks, or one the finalisation ended) is not
// there to finish it, and a type it left half-readied is readied afresh.
void forget_abandoned_registrations() {
    fn_forget_abandoned_readyings();
    Registry &state = registry();
    for (size_t i = 0; state.entries != nullptr && i < state.count; ++i) {
        if (state.states[i] == State::Running) {
            state.states[i] = State::Pending;
        }
    }
    for (size_t slot : state.to_complete) {
        state.queued[slot] = false;
    }
    state.to_complete.clear();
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

// A name the namespace still lacks after its registration: one of its
// entries that Python code running inside that registration asks for is
// reported as being registered, not as missing.
void report_missing(PyObject *module, int16_t index, PyObject *name) {
    RegistryTurn turn;
    if (!turn.taken()) {
        return;
    }
    Registry &state = registry();
    for (size_t i = 0; state.entries != nullptr && i < state.count; ++i) {
        const TypeRegistration &entry = state.entries[i];
        if (entry.module == index && entry.kind != TypeKind::NestedEnumeration && state.states[i] != State::Done &&
            PyUnicode_CompareWithASCIIString(name, entry.name) == 0) {
            report_being_registered(entry);
            return;
        }
    }
    PyErr_Format(PyExc_AttributeError, "module '%s' has no attribute '%U'", PyModule_GetName(module), name);
}

PyObject *namespace_getattr(PyObject *module, PyObject *name) {
    if (!PyUnicode_Check(name)) {
        PyErr_Format(PyExc_TypeError, "attribute name must be string, not '%.200s'", Py_TYPE(name)->tp_name);
        return nullptr;
    }
    const int16_t index = fn_submodule_index_of(module);
    if (fn_register_namespace(index) != 0) {
        return nullptr;
    }
    PyObject *value = PyDict_GetItemWithError(PyModule_GetDict(module), name);
    if (value != nullptr) {
        Py_INCREF(value);
        return value;
    }
    if (!PyErr_Occurred()) {
        report_missing(module, index, name);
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
// ImportError chained to MemoryError.  A static type an earlier start-up
// readied is unsettled until registered into this tree.
bool reset_registry(Registry &state, PyObject *root, PyObject *const *modules, int16_t module_count,
                    const TypeRegistration *entries, size_t count) {
    release_modules(state);
    try {
        state.modules.reserve(static_cast<size_t>(module_count) + 1);
        state.states.assign(count, State::Pending);
        state.unsettled.assign(count, false);
        state.namespaces_done.assign(static_cast<size_t>(module_count) + 1, false);
        state.queued.assign(static_cast<size_t>(module_count) + 1, false);
        state.to_complete.clear();
        state.to_complete.reserve(static_cast<size_t>(module_count) + 1);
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
    for (size_t i = 0; i < count; ++i) {
        set_unsettled(state, i, is_static_kind(entries[i]) && PyType_HasFeature(entries[i].type, Py_TPFLAGS_READY));
    }
    return true;
}

} // namespace

int fn_register_types(PyObject *root, PyObject *const *modules, int16_t module_count,
                      const TypeRegistration *entries, size_t count, bool (*deferred)(int16_t module)) {
    RegistryTurn turn;
    if (!turn.taken()) {
        return -1;
    }
    RegistryTurn::set_abandoned_handler(forget_abandoned_registrations);
    Registry &state = registry();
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
    int outcome = kRegistered;
    for (size_t i = 0; outcome == kRegistered && i < count; ++i) {
        if (deferred == nullptr || !deferred(entries[i].module)) {
            outcome = register_at(state, i);
        }
    }
    // What the root needs of a deferred namespace (a base interface) is made
    // now and the rest of that namespace at its first use: an import costs
    // what the root costs.
    for (size_t i = 0; i < state.to_complete.size(); ++i) {
        const size_t slot = state.to_complete[i];
        if (deferred != nullptr && slot != 0 && deferred(static_cast<int16_t>(slot - 1))) {
            state.queued[slot] = false;
            state.to_complete[i--] = state.to_complete.back();
            state.to_complete.pop_back();
        }
    }
    outcome = complete_reached(state, 0, outcome);
    if (outcome == kRegistered) {
        return 0;
    }
    if (outcome == kBusy) {
        PyErr_SetString(PyExc_ImportError, "zorvik.imaging was imported again while it registered its types");
    }
    for (size_t j = 0; j < count; ++j) {
        if (state.states[j] == State::Done && entries[j].type_variable != nullptr) {
            fn_clear_type_variable(entries[j].type_variable);
        }
    }
    release_modules(state);
    return -1;
}

int fn_register_namespace(int16_t index) {
    // A subinterpreter would make the namespace's types with its own
    // builtins, which end with it.
    if (fn_interpreter_guard()) {
        return -1;
    }
    RegistryTurn turn;
    if (!turn.taken()) {
        return -1;
    }
    Registry &state = registry();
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
    // Asked inside its own registration (Python code that runs there), a
    // namespace registers what it can now.  Busy: what is being registered
    // further up the stack is not there yet, and is reported so when asked for.
    const size_t mark = state.to_complete.size();
    return complete_reached(state, mark, complete_namespace(state, slot)) == kFailed ? -1 : 0;
}

int fn_ready_deferred_type(PyTypeObject *type) {
    RegistryTurn turn;
    if (!turn.taken()) {
        return -1;
    }
    Registry &state = registry();
    auto found = state.entries == nullptr ? state.by_key.end() : state.by_key.find(type);
    if (found == state.by_key.end()) {
        // Not one of the sequence's (a type of the runtime's own): ready it alone.
        return PyType_Ready(type);
    }
    return register_with_namespace(state, found->second);
}

PyTypeObject *fn_deferred_variable_type(PyTypeObject *const *variable) {
    RegistryTurn turn;
    if (!turn.taken()) {
        return nullptr;
    }
    Registry &state = registry();
    if (!have_registry(state)) {
        return nullptr;
    }
    auto found = state.by_key.find(variable);
    if (found != state.by_key.end() && register_with_namespace(state, found->second) != 0) {
        return nullptr;
    }
    if (*variable == nullptr) {
        PyErr_SetString(PyExc_ImportError, "a type of zorvik.imaging is not registered yet");
    }
    return *variable;
}
