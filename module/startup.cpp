#include "module/startup.h"

#include <pthread.h>

#include <cstdlib>
#include <cstring>

#include "core/base_slots.h"
#include "core/capsule_api.h"
#include "core/descriptors.h"
#include "core/identifiers.h"
#include "core/object_api.h"
#include "core/sibling_bridges.h"
#include "core/thread_end.h"
#include "host/start.h"
#include "module/package_tree.h"
#include "module/deferred_registration.h"
#include "module/startup_errors.h"
#include "module/test_interface.h"
#include "module/type_sequence.h"
#include "module/version_type.h"
#include "protocols/stream.h"
#include "protocols/types.h"
#include "wrappers/generic_list.h"

namespace {

constexpr const char kModuleName[] = "zorvik.imaging";
constexpr int kInteropModule = fn_submodule_index("zorvik.imaging._tiblor._interop");
constexpr int kGenericModule = fn_submodule_index("zorvik.imaging._tiblor._generic");
// Three constants that happen to agree: each sibling is released on its own.
constexpr ModuleVersion kRequiredLumiret = {25, 8, 1, 0};
constexpr ModuleVersion kRequiredFendrel = {25, 8, 1, 0};
constexpr ModuleVersion kRequiredQuessel = {25, 8, 1, 0};

// `keep`, when given, takes what the module needs of the sibling.
bool import_sibling(PyObject *name, const ModuleVersion &required, int (*keep)(PyObject *) = nullptr) {
    PyObject *module = PyShImport_ImportRefModule(name, required);
    if (module == nullptr) {
        return false;
    }
    int kept = keep != nullptr ? keep(module) : 0;
    Py_DECREF(module);
    return kept == 0;
}

// Phases 2 to 4: what must stand before any module object is made.
bool start_dependencies() {
    if (!import_sibling(PyWrpIdUcsO_C6067AD5, kRequiredLumiret, &fn_keep_sibling_types) ||
        !import_sibling(PyWrpIdUcsO_37FB89B0, kRequiredFendrel) || fn_keep_io_types() != 0) {
        PyShlErr_ModulePyInitError(kModuleName, kStartupSiblings);
        return false;
    }
    if (!import_sibling(PyWrpIdUcsO_15FC0AB4, kRequiredQuessel, &fn_import_capsule_api)) {
        PyShlErr_ModulePyInitError(kModuleName, kStartupQuessel);
        return false;
    }
    if (initialize_clr_host(ZORVIK_ASSEMBLY_NAME, false, "zorvik") != 0) {
        PyShlErr_ModulePyInitError(kModuleName, kStartupHost);
        return false;
    }
    fn_share_sibling_slots(wrapClrObject_tp_hash, wrapClrObject_tp_richcompare);
    return true;
}

bool add_version(PyObject *root, const char *name, const ModuleVersion &version, const char *view,
                 int32_t code) {
    PyObject *value = PyShVersionAttr_Create(version[0], version[1], version[2], version[3], view);
    if (value == nullptr || PyModule_AddObject(root, name, value) != 0) {
        Py_XDECREF(value);
        PyShlErr_ModulePyInitError(kModuleName, code);
        return false;
    }
    return true;
}

// Phases 6 to 9 on the new root module.
bool populate_root(PyObject *root) {
    if (PyShModule_AddType(root, &_FieldDescrType, "_FieldDescrType") != 0 ||
        PyShModule_AddType(root, &_MixMethodDescrType, "_MixMethodDescrType") != 0) {
        return false;
    }
    if (PyShModule_AddType(root, &PyShVersionType, "_ModuleVersionType") != 0) {
        PyShlErr_ModulePyInitError(kModuleName, kStartupVersionType);
        return false;
    }
    static constexpr ModuleVersion kVersion = {26, 10, 0, 0};
    static constexpr ModuleVersion kThreshold = {22, 6, 0, 0};
    if (!add_version(root, "VERSION", kVersion, "26.10.0.0", kStartupVersion) ||
        !add_version(root, "_BACKWARD_COMPATIBILITY_THRESHOLD", kThreshold, "22.6.0.0", kStartupThreshold)) {
        return false;
    }
    if (fn_set_package_attributes(root, kModuleName, kModuleName, true) != 0 || fn_add_test_interface(root) != 0) {
        return false;
    }
    PyObject *submodules[kSubmoduleCount];
    return fn_create_package_tree(root, submodules, kDeferredNamespaceMethods) == 0 &&
           wrpPyj_mlof_FFFFFFFF_interop_wrappers(submodules[kInteropModule]) == 0 &&
           zorvik::fn_register_generic_lists(submodules[kGenericModule]) == 0 &&
           fn_register_types(root, submodules, kSubmoduleCount, kTypeSequence, kTypeSequenceCount,
                             fn_is_deferred_namespace) == 0;
}

// The name the import under way loads the module's file as.  The entry is
// found by the name's last component alone, so the file may be loaded as
// "imaging" or "x.imaging" too.  Up to 3.11 the interpreter exports that name;
// later it gives it to a module made from a definition whose m_name is that
// last component.  Neither runs Python code (from 3.12 a collection waits for
// the next bytecode), so nothing imports the module again before its
// start-up is marked under way.  Null with MemoryError.
char *imported_name() {
#if PY_VERSION_HEX < 0x030C0000
    const char *context = _Py_PackageContext;
    const char *last = context != nullptr ? strrchr(context, '.') : nullptr;
    char *name = strdup(last != nullptr && strcmp(last + 1, "imaging") == 0 ? context : "imaging");
#else
    static PyModuleDef probe = {
        PyModuleDef_HEAD_INIT, "imaging", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    PyObject *module = PyModule_Create2(&probe, PYTHON_API_VERSION);
    if (module == nullptr) {
        return nullptr;
    }
    const char *given = PyModule_GetName(module);
    char *name = given != nullptr ? strdup(given) : nullptr;
    Py_DECREF(module);
    if (given == nullptr) {
        return nullptr;
    }
#endif
    if (name == nullptr) {
        PyErr_NoMemory();
    }
    return name;
}

// The thread whose start-up is under way, if any.  Python code the start-up
// runs (a sibling's import, a finaliser or a gc callback a collection runs
// during the types' registration) may import the module again: the
// interpreter caches it only once the first start-up has returned, so the
// entry runs a second time, on that thread or, by a loader called directly,
// on another.  That one is refused and the first goes on whole.
bool g_starting = false;
unsigned long g_starting_thread = 0;
bool g_fork_handler_installed = false;
// Once a start-up has succeeded its tree stands for the process (the registry
// holds it): another start-up, under any name, would replace the registry
// under it, so every later one is refused.  A failed one leaves no tree.
bool g_started = false;
// The name the start-up under way, or the one that succeeded, was imported as.
char *g_start_name = nullptr;

// In a forked child only the forking thread runs: another's start-up never
// ends there.
void after_fork_in_child() {
    if (g_starting && g_starting_thread != PyThread_get_thread_ident()) {
        g_starting = false;
    }
}

class StartUpUnderWay {
  public:
    // Takes `name` (malloc'd), the name this start-up was imported as.
    explicit StartUpUnderWay(char *name) {
        const unsigned long me = PyThread_get_thread_ident();
        // A start-up whose thread the finalisation ended never ends either.
        const bool under_way = g_starting && !(zorvik::fn_interpreter_finalizing() && g_starting_thread != me);
        if (under_way && strcmp(g_start_name, name) == 0) {
            PyErr_Format(PyExc_ImportError, "%s was imported again while it started", kModuleName);
            free(name);
            return;
        }
        if (under_way || g_started) {
            PyErr_Format(PyExc_ImportError,
                         "%s was started as '%s' and imported again as '%s': it starts once per interpreter",
                         kModuleName, g_start_name, name);
            free(name);
            return;
        }
        if (!g_fork_handler_installed) {
            if (pthread_atfork(nullptr, nullptr, after_fork_in_child) != 0) {
                free(name);
                PyErr_NoMemory();
                return;
            }
            g_fork_handler_installed = true;
        }
        free(g_start_name);
        g_start_name = name;
        g_starting = true;
        g_starting_thread = me;
        taken_ = true;
    }
    // Ended by the finalisation, a thread leaves its start-up under way.
    ~StartUpUnderWay() {
        if (taken_ && !zorvik::fn_thread_is_ending()) {
            g_starting = false;
        }
    }
    StartUpUnderWay(const StartUpUnderWay &) = delete;
    StartUpUnderWay &operator=(const StartUpUnderWay &) = delete;

    bool taken() const { return taken_; }
    void succeeded() { g_started = true; }

  private:
    bool taken_ = false;
};

} // namespace

PyObject *run_module_startup(PyModuleDef *definition) {
    // The static types and identifiers still belong to the interpreter that
    // ended: a second one cannot be served.
    if (fn_python_has_ended()) {
        PyErr_Format(PyExc_ImportError,
                     "%s supports one interpreter per process: the interpreter it was started in has ended",
                     kModuleName);
        return nullptr;
    }
    // A subinterpreter's import is refused as such, whatever the main one has started.
    if (fn_take_main_interpreter(kModuleName) != 0) {
        return nullptr;
    }
    char *name = imported_name();
    if (name == nullptr) {
        return nullptr;
    }
    StartUpUnderWay under_way(name);
    if (!under_way.taken() || fn_watch_python_end() != 0) {
        return nullptr;
    }
    fn_intern_static_ucso();
    wrpPyj_mlof_FFFFFF_dynamic_ucso();
    if (PyErr_Occurred()) {
        return nullptr; // an identifier could not be interned: out of memory
    }
    if (!start_dependencies()) {
        return nullptr;
    }
    PyObject *root = PyModule_Create2(definition, PYTHON_API_VERSION);
    if (root == nullptr) {
        PyShlErr_ModuleInitializationInternalError(kStartupCreateModule, kModuleName);
        return nullptr;
    }
    if (!populate_root(root)) {
        Py_DECREF(root);
        return nullptr;
    }
    under_way.succeeded();
    return root;
}
