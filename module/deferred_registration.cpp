#include "module/deferred_registration.h"

#include <new>
#include <unordered_map>
#include <vector>

#include "core/deferred_types.h"
#include "core/errors.h"
#include "core/object_api.h"
#include "core/thread_end.h"
#include "module/package_tree.h"
#include "module/registry_waits.h"

size_t g_unsettled_static_types = 0;

namespace {

enum class State : uint8_t { Pending, Running, Done };

// What registering an entry came to: kBusy when it, or something it needs,
// is being registered further up this thread's own stack (Python code that
// runs inside a registration asked for it), kElsewhere when another thread
// registers it and the caller does not need it now; no error is set then.
enum Outcome : int { kFailed = -1, kRegistered = 0, kBusy = 1, kElsewhere = 2 };

using registry_waits::Thread;

// What the last start-up registered and kept for later, read and written
// holding the interpreter lock.  The tree's modules are referenced here, so a
// deferred namespace can still be registered into them (and into the modules
// its dependencies belong to) whatever the caller keeps.
struct Registry {
    const TypeRegistration *entries = nullptr;
    size_t count = 0;
    uint64_t start_ups = 0;          // a wait that sees it move finds another registry
    std::vector<PyObject *> modules; // index + 1: the root first
    std::vector<State> states;
    std::vector<Thread> owners;           // the thread registering a Running entry
    std::vector<bool> namespaces_done;    // index + 1: every entry registered
    // Static kinds readied but not registered whole (counted in
    // g_unsettled_static_types).
    std::vector<bool> unsettled;
    // Static kinds by their type, the others by their type variable.
    std::unordered_map<const void *, size_t> by_key;
    // A nested enumeration is registered with its outer type: the outer
    // type's first one, the next one of the same outer type, and a nested
    // one's outer type (kNone where there is none).
    std::vector<size_t> first_nested;
    std::vector<size_t> next_nested;
    std::vector<size_t> outer;
};

constexpr size_t kNone = static_cast<size_t>(-1);

// Made in place at its first use, which allocates nothing (an empty
// registry holds no storage), so that no first use can run out of memory;
// never destroyed, as it is used up to exit.
Registry &registry() {
    alignas(Registry) static unsigned char storage[sizeof(Registry)];
    static Registry *const instance = ::new (static_cast<void *>(storage)) Registry();
    return *instance;
}

bool is_static_kind(const TypeRegistration &entry) {
    return entry.kind == TypeKind::Class || entry.kind == TypeKind::Structure;
}

const void *key_of(const TypeRegistration &entry) {
    return is_static_kind(entry) ? static_cast<const void *>(entry.type) : entry.type_variable;
}

size_t slot_of(const TypeRegistration &entry) { return static_cast<size_t>(entry.module + 1); }

// One thread's registrations under way: the namespaces they reached, each to
// be completed by the operation that reached it.  Python code run inside a
// registration may start another operation on the same thread, which shares
// the list from its own mark on; another thread has a list of its own.
struct Reached {
    std::vector<size_t> slots; // its capacity reserved, so queueing cannot throw
};

__thread Reached *t_reached = nullptr;

// A first use, a conversion's readying or the start-up: the outermost one of a
// thread makes its list, the nested ones mark where theirs begins.  Ended by
// the finalisation, a thread leaves its entries to the finalising thread and
// frees only its own list.
class Operation {
  public:
    explicit Operation(const Registry &state) {
        if (t_reached == nullptr) {
            try {
                own_.slots.reserve(state.namespaces_done.size());
            } catch (const std::bad_alloc &) {
                PyErr_NoMemory();
                return;
            }
            t_reached = &own_;
            outermost_ = true;
        }
        mark_ = t_reached->slots.size();
        ready_ = true;
    }
    ~Operation() {
        if (outermost_) {
            t_reached = nullptr;
        }
    }
    Operation(const Operation &) = delete;
    Operation &operator=(const Operation &) = delete;

    // False with MemoryError: nothing is registered.
    bool ready() const { return ready_; }
    size_t mark() const { return mark_; }

  private:
    Reached own_;
    size_t mark_ = 0;
    bool outermost_ = false;
    bool ready_ = false;
};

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

int register_at(Registry &state, size_t index, bool need);

void queue_namespace(const Registry &state, size_t slot) {
    Reached *reached = t_reached;
    if (reached == nullptr || state.namespaces_done[slot]) {
        return;
    }
    for (size_t queued : reached->slots) {
        if (queued == slot) {
            return;
        }
    }
    if (reached->slots.size() < reached->slots.capacity()) {
        reached->slots.push_back(slot);
    }
}

// The entry registered under `key`, if any, registered first.
int register_key(Registry &state, const void *key) {
    auto found = state.by_key.find(key);
    return found == state.by_key.end() ? kRegistered : register_at(state, found->second, true);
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

// After a wait or Python code: false, with ImportError, when another
// start-up replaced the registry meanwhile, whose state the caller's indexes
// no longer name.
bool same_registry(const Registry &state, uint64_t start_up) {
    if (state.start_ups == start_up && state.entries != nullptr) {
        return true;
    }
    PyErr_SetString(PyExc_ImportError, "zorvik.imaging was started again while its types were registered");
    return false;
}

// Waits until another thread, which registers entry `index`, lets it go;
// kRegistered when the caller should look again.  At the finalisation that
// thread is ended, or will be as it next takes the interpreter lock: what
// the other threads were registering is registered again, as in a forked
// child.
int wait_for_owner(Registry &state, size_t index) {
    if (zorvik::fn_interpreter_finalizing()) {
        registry_waits::fn_forget_other_threads();
        return kRegistered;
    }
    switch (registry_waits::fn_wait_for(state.owners[index])) {
    case registry_waits::Waited::Again:
        return kRegistered;
    case registry_waits::Waited::Circle:
        PyErr_Format(PyExc_ImportError,
                     "the type '%.200s' is being registered by another thread, which waits for this one "
                     "(deadlock detected)",
                     entry_name(state.entries[index]));
        return kFailed;
    case registry_waits::Waited::Failed:
        break;
    }
    return kFailed;
}

// A structure or class is added to its module, and so handed out, only with
// its nested enumerations entered in it: they are made (by Python code, which
// finds the type being registered) between its readying and its adding, and
// are done with it, or pending again with it.
int register_static_entry(Registry &state, size_t index, uint64_t start_up) {
    const TypeRegistration &entry = state.entries[index];
    PyObject *module = state.modules[slot_of(entry)];
    if (state.first_nested[index] == kNone) {
        return fn_register_entry(module, entry) == 0 ? kRegistered : kFailed;
    }
    int status = fn_prepare_static_entry(entry);
    const Thread me = registry_waits::fn_this_thread();
    for (size_t nested = state.first_nested[index]; status == 0 && nested != kNone;
         nested = state.next_nested[nested]) {
        state.states[nested] = State::Running;
        state.owners[nested] = me;
        status = fn_register_entry(module, state.entries[nested]);
        if (!same_registry(state, start_up)) {
            return kFailed;
        }
    }
    if (status == 0) {
        status = fn_add_static_entry(module, entry);
    }
    for (size_t nested = state.first_nested[index]; nested != kNone; nested = state.next_nested[nested]) {
        if (state.states[nested] != State::Running) {
            continue; // not reached
        }
        state.states[nested] = status == 0 ? State::Done : State::Pending;
        if (status != 0 && state.entries[nested].type_variable != nullptr) {
            fn_clear_type_variable(state.entries[nested].type_variable);
        }
    }
    return status == 0 ? kRegistered : kFailed;
}

// An entry is published (its type variable set, its static type settled)
// only once registered whole; a failure leaves it pending, and the next use
// registers it again.  Its namespace is left for complete_reached.  Another
// thread's entry is waited for when `need`ed, else left to that thread.
int register_at(Registry &state, size_t index, bool need) {
    const uint64_t start_up = state.start_ups;
    if (state.outer[index] != kNone && state.states[index] != State::Done) {
        const int outcome = register_at(state, state.outer[index], need);
        if (outcome != kRegistered) {
            return outcome;
        }
        if (!same_registry(state, start_up)) {
            return kFailed;
        }
        if (state.states[index] == State::Done) {
            return kRegistered;
        }
        // An outer type done before: this one alone, below.
    }
    while (state.states[index] == State::Running) {
        if (state.owners[index] == registry_waits::fn_this_thread()) {
            return kBusy;
        }
        if (!need) {
            return kElsewhere;
        }
        if (wait_for_owner(state, index) != kRegistered || !same_registry(state, start_up)) {
            return kFailed;
        }
    }
    if (state.states[index] == State::Done) {
        return kRegistered;
    }
    const TypeRegistration &entry = state.entries[index];
    state.states[index] = State::Running;
    state.owners[index] = registry_waits::fn_this_thread();
    set_unsettled(state, index, true);
    int outcome = register_dependencies(state, entry);
    if (outcome == kRegistered) {
        outcome = is_static_kind(entry) ? register_static_entry(state, index, start_up)
                  : fn_register_entry(state.modules[slot_of(entry)], entry) == 0 ? kRegistered
                                                                                  : kFailed;
    }
    if (!same_registry(state, start_up)) {
        return kFailed; // the entry belongs to a registry that is gone
    }
    if (outcome != kRegistered) {
        state.states[index] = State::Pending;
        // Left readied, a static type waits unsettled for its next registration.
        set_unsettled(state, index, is_static_kind(entry) && PyType_HasFeature(entry.type, Py_TPFLAGS_READY));
        registry_waits::fn_released();
        return outcome;
    }
    state.states[index] = State::Done;
    set_unsettled(state, index, false);
    registry_waits::fn_released();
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

// Registers what is left of namespace `slot`: done once every entry is.  An
// entry another thread registers is waited for when the namespace is
// `need`ed (asked for), else left to that thread, which completes it.
int complete_namespace(Registry &state, size_t slot, bool need) {
    // Asked again inside its own registration, a namespace cannot be whole
    // yet: waiting there for another thread's entries of it would only open a
    // circle with that thread.
    const registry_waits::Thread me = registry_waits::fn_this_thread();
    for (size_t i = 0; need && i < state.count; ++i) {
        need = !(slot_of(state.entries[i]) == slot && state.states[i] == State::Running && state.owners[i] == me);
    }
    bool whole = true;
    for (size_t i = 0; i < state.count; ++i) {
        if (slot_of(state.entries[i]) != slot) {
            continue;
        }
        const int outcome = register_at(state, i, need);
        if (outcome == kFailed) {
            return kFailed;
        }
        whole = whole && outcome == kRegistered;
    }
    if (!whole) {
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
int complete_reached(Registry &state, size_t mark, int outcome, bool need) {
    Reached &reached = *t_reached;
    for (size_t i = mark; outcome != kFailed && i < reached.slots.size(); ++i) {
        const int completed = complete_namespace(state, reached.slots[i], need);
        outcome = completed == kRegistered ? outcome : completed;
    }
    reached.slots.resize(mark < reached.slots.size() ? mark : reached.slots.size());
    return outcome;
}

// Registers entry `index` with the rest of its namespace; 0, or -1 with the
// error (ImportError when it is being registered further up the stack).
int register_with_namespace(Registry &state, size_t index, size_t mark) {
    const int outcome = register_at(state, index, true);
    if (complete_reached(state, mark, outcome, false) == kFailed) {
        return -1;
    }
    if (outcome == kBusy) {
        report_being_registered(state.entries[index]);
        return -1;
    }
    return 0;
}

// What the other threads were registering is pending again: they are not
// there to finish it (a forked child lacks them; the finalisation ended
// them), and a type they left half-readied is readied afresh.  This thread's
// own registrations go on.
void forget_abandoned_registrations() {
    fn_forget_abandoned_readyings();
    Registry &state = registry();
    const Thread me = registry_waits::fn_this_thread();
    for (size_t i = 0; state.entries != nullptr && i < state.count; ++i) {
        if (state.states[i] == State::Running && state.owners[i] != me) {
            state.states[i] = State::Pending;
        }
    }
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
// reported as being registered, not as missing.  It only reads the registry.
void report_missing(PyObject *module, int16_t index, PyObject *name) {
    const Registry &state = registry();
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
// readied is unsettled until registered into this tree.  A thread still
// waiting for an entry of the last one wakes to find it gone.
bool reset_registry(Registry &state, PyObject *root, PyObject *const *modules, int16_t module_count,
                    const TypeRegistration *entries, size_t count) {
    release_modules(state);
    ++state.start_ups;
    registry_waits::fn_release_all();
    try {
        state.modules.reserve(static_cast<size_t>(module_count) + 1);
        state.states.assign(count, State::Pending);
        state.owners.assign(count, 0);
        state.unsettled.assign(count, false);
        state.namespaces_done.assign(static_cast<size_t>(module_count) + 1, false);
        state.by_key.clear();
        for (size_t i = 0; i < count; ++i) {
            state.by_key.emplace(key_of(entries[i]), i);
        }
        state.first_nested.assign(count, kNone);
        state.next_nested.assign(count, kNone);
        state.outer.assign(count, kNone);
    } catch (const std::bad_alloc &) {
        PyErr_NoMemory();
        PyShlErr_ImportError("zorvik.imaging could not make its type registry");
        return false;
    }
    // Backwards, so that each outer type's list keeps the sequence's order.
    for (size_t i = count; i-- > 0;) {
        auto found = state.by_key.end();
        if (entries[i].kind == TypeKind::NestedEnumeration) {
            found = state.by_key.find(entries[i].type);
        }
        if (found != state.by_key.end()) {
            state.outer[i] = found->second;
            state.next_nested[i] = state.first_nested[found->second];
            state.first_nested[found->second] = i;
        }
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

// The start-up's own registration, over a registry just reset.
int register_at_start_up(Registry &state, const TypeRegistration *entries, size_t count,
                         bool (*deferred)(int16_t module), size_t mark) {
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
            outcome = register_at(state, i, true);
        }
    }
    // What the root needs of a deferred namespace (a base interface) is made
    // now and the rest of that namespace at its first use: an import costs
    // what the root costs.
    std::vector<size_t> &slots = t_reached->slots;
    for (size_t i = mark; i < slots.size(); ++i) {
        if (deferred != nullptr && slots[i] != 0 && deferred(static_cast<int16_t>(slots[i] - 1))) {
            slots[i--] = slots.back();
            slots.pop_back();
        }
    }
    return complete_reached(state, mark, outcome, true);
}

} // namespace

int fn_prepare_registration() {
    if (!registry_waits::fn_install(forget_abandoned_registrations)) {
        PyShlErr_ImportError("zorvik.imaging could not make its type registry");
        return -1;
    }
    return 0;
}

int fn_register_types(PyObject *root, PyObject *const *modules, int16_t module_count,
                      const TypeRegistration *entries, size_t count, bool (*deferred)(int16_t module)) {
    Registry &state = registry();
    if (!reset_registry(state, root, modules, module_count, entries, count)) {
        return -1;
    }
    int outcome = kFailed;
    {
        Operation operation(state);
        if (operation.ready()) {
            outcome = register_at_start_up(state, entries, count, deferred, operation.mark());
        } else {
            PyShlErr_ImportError("zorvik.imaging could not make its type registry");
        }
    }
    if (outcome == kRegistered) {
        return 0;
    }
    if (outcome == kBusy) {
        PyErr_SetString(PyExc_ImportError, "zorvik.imaging was imported again while it registered its types");
    }
    if (state.entries == entries) {
        for (size_t j = 0; j < count; ++j) {
            if (state.states[j] == State::Done && entries[j].type_variable != nullptr) {
                fn_clear_type_variable(entries[j].type_variable);
            }
        }
        release_modules(state);
    }
    return -1;
}

int fn_register_namespace(int16_t index) {
    // A subinterpreter would make the namespace's types with its own
    // builtins, which end with it.
    if (fn_interpreter_guard()) {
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
        return 0; // whole: nothing to wait for
    }
    // Asked inside its own registration (Python code that runs there), a
    // namespace registers what it can now.  Busy: what is being registered
    // further up the stack is not there yet, and is reported so when asked for.
    Operation operation(state);
    if (!operation.ready()) {
        return -1;
    }
    return complete_reached(state, operation.mark(), complete_namespace(state, slot, true), false) == kFailed ? -1
                                                                                                            : 0;
}

int fn_ready_deferred_type(PyTypeObject *type) {
    Registry &state = registry();
    auto found = state.entries == nullptr ? state.by_key.end() : state.by_key.find(type);
    if (found == state.by_key.end()) {
        // Not one of the sequence's (a type of the runtime's own): ready it alone.
        return PyType_Ready(type);
    }
    if (state.states[found->second] == State::Done) {
        return 0; // registered whole: another thread's registration is no concern of it
    }
    Operation operation(state);
    if (!operation.ready()) {
        return -1;
    }
    return register_with_namespace(state, found->second, operation.mark());
}

PyTypeObject *fn_deferred_variable_type(PyTypeObject *const *variable) {
    Registry &state = registry();
    if (!have_registry(state)) {
        return nullptr;
    }
    auto found = state.by_key.find(variable);
    if (found != state.by_key.end() && state.states[found->second] != State::Done) {
        Operation operation(state);
        if (!operation.ready() || register_with_namespace(state, found->second, operation.mark()) != 0) {
            return nullptr;
        }
    }
    if (*variable == nullptr) {
        PyErr_SetString(PyExc_ImportError, "a type of zorvik.imaging is not registered yet");
    }
    return *variable;
}
