#include "module/startup.h"

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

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
#include "module/deferred_registration.h"
#include "module/import_lock_waits.h"
#include "module/package_tree.h"
#include "module/registry_waits.h"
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
    if (fn_set_package_attributes(root, kModuleName, kModuleName, true) != 0) {
        return false;
    }
    if (fn_add_test_interface(root) != 0) {
        PyShlErr_ModuleInitializationInternalError(kStartupPackageAttribute, kModuleName);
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
// "imaging" or "x.imaging" too.  Up to 3.11 the interpreter exports that name
// (`_Py_PackageContext`, which the entry consumes as a module's creation
// does, before anything else: the context is one for all threads, and a
// start-up may wait for another thread's, during which that thread's entry
// and the interpreter's restore of the context around it run; left set, the
// context would be restored, after this import, to a name freed by then);
// later it gives it, per thread, to a module made from a definition whose
// m_name is that last component.  Neither runs Python code (from 3.12 a
// collection waits for the next bytecode), so nothing imports the module
// again before its start-up is marked under way.  Null with MemoryError.
#if PY_VERSION_HEX < 0x030C0000
const char *consume_package_context() {
    const char *context = _Py_PackageContext;
    const char *last = context != nullptr ? strrchr(context, '.') : nullptr;
    if (context == nullptr || strcmp(last != nullptr ? last + 1 : context, "imaging") != 0) {
        return nullptr; // another module's (the entry called directly): left as it is
    }
    _Py_PackageContext = nullptr;
    return context;
}
#endif

char *imported_name(const char *context) {
#if PY_VERSION_HEX < 0x030C0000
    char *name = strdup(context != nullptr ? context : "imaging");
#else
    (void)context;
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

// The start-up's mark is the interpreter's, kept in its state dictionary,
// so that every copy of the module's file reads it: a second install, or a
// copied site folder, has statics of its own, and its start-up would replace
// the callback tables and registry the first tree stands on.  The mark is a
// list [copy, file, name, attributes, process]: the copy of the file that
// started (an address in it), that file's path, the name it was imported as,
// a copy of the attributes the start-up gave the root once it succeeded
// (None while it is under way), and the
// process whose thread runs the start-up (a capsule of where the starting
// copy keeps its id, which a forked child's handler rewrites without the
// interpreter; the copy stays loaded as long as the process).  A failed
// start-up takes its mark out: the next one starts the module.
constexpr const char kMarkKey[] = "zorvik.imaging.start-up";
enum MarkItem : Py_ssize_t { kMarkCopy, kMarkFile, kMarkName, kMarkAttributes, kMarkProcess, kMarkSize };
constexpr const char kMarkProcessName[] = "zorvik.imaging.start-up.process";

// An address only this copy of the file holds.
const char g_this_copy = 0;

// Whose start-up is under way in this copy, if any.  Python code the
// start-up runs (a sibling's import, a finaliser or a gc callback a
// collection runs during the types' registration) may import the module
// again, on this thread or, by a loader called directly (which takes no
// import lock), on another; a start-up thread's own re-entry is refused, and
// another thread waits for it.
bool g_starting = false;
unsigned long g_starting_thread = 0;
bool g_fork_handler_installed = false;
// The interpreter's mark of this copy's start-up under way (borrowed: the
// start-up holds it), and the process its thread runs in, which the mark
// points to.
PyObject *g_starting_mark = nullptr;
pid_t g_starting_process = 0;

// In a forked child only the forking thread runs: another's start-up never
// ends there, so it failed, for this copy and for every other copy of the
// file.  Its mark is made to name no process (not the parent, whose id a
// later descendant may be given), which every copy's entry reads as a
// start-up that failed (whether or not the forking thread held the
// interpreter lock: a libc fork() through ctypes does not).  The forking
// thread's own start-up goes on in the child: its mark is made to name the
// child.  Nothing here touches a Python object.
void after_fork_in_child() {
    if (!g_starting) {
        return;
    }
    if (g_starting_thread == PyThread_get_thread_ident()) {
        g_starting_process = getpid();
        return;
    }
    g_starting_process = 0;
    g_starting = false;
    g_starting_mark = nullptr;
}

// This copy's file, as the dynamic loader was given it; null with MemoryError.
PyObject *this_file() {
    Dl_info where;
    if (dladdr(&g_this_copy, &where) == 0 || where.dli_fname == nullptr) {
        return PyUnicode_FromString("?");
    }
    return PyUnicode_DecodeFSDefault(where.dli_fname);
}

PyObject *interpreter_dict() {
#if PY_VERSION_HEX >= 0x03090000
    PyObject *dict = PyInterpreterState_GetDict(PyInterpreterState_Get());
#else
    PyObject *dict = PyInterpreterState_GetDict(PyThreadState_Get()->interp);
#endif
    if (dict == nullptr) {
        PyErr_NoMemory(); // made at first use, and only an allocation fails there
    }
    return dict;
}

// Whether `mark` is one this copy of the file wrote.  Another copy's (of this
// layout or of another release's) is only read for its file's path.
bool is_this_copys(PyObject *mark) {
    return PyList_CheckExact(mark) && PyList_GET_SIZE(mark) == kMarkSize &&
           PyLong_CheckExact(PyList_GET_ITEM(mark, kMarkCopy)) &&
           PyLong_AsVoidPtr(PyList_GET_ITEM(mark, kMarkCopy)) == &g_this_copy;
}

// Whether `mark` is of a start-up under way in another process: one that
// was under way when this process was forked from it, on a thread this
// process lacks.  It failed here.  A mark of another layout is never read so.
bool is_left_by_a_fork(PyObject *mark) {
    if (!PyList_CheckExact(mark) || PyList_GET_SIZE(mark) != kMarkSize ||
        PyList_GET_ITEM(mark, kMarkAttributes) != Py_None) {
        return false;
    }
    PyObject *process = PyList_GET_ITEM(mark, kMarkProcess);
    return PyCapsule_IsValid(process, kMarkProcessName) &&
           *static_cast<const pid_t *>(PyCapsule_GetPointer(process, kMarkProcessName)) != getpid();
}

PyObject *mark_file(PyObject *mark) {
    if (PyList_CheckExact(mark) && PyList_GET_SIZE(mark) > kMarkFile) {
        PyObject *file = PyList_GET_ITEM(mark, kMarkFile);
        if (PyUnicode_CheckExact(file)) {
            return file;
        }
    }
    return nullptr;
}

// A new mark of this copy's start-up imported as `name`, under way; null
// with MemoryError.
PyObject *new_mark(const char *name) {
    PyObject *mark = PyList_New(kMarkSize);
    if (mark == nullptr) {
        return nullptr;
    }
    Py_INCREF(Py_None);
    PyList_SET_ITEM(mark, kMarkAttributes, Py_None);
    PyObject *item = PyLong_FromVoidPtr(const_cast<char *>(&g_this_copy));
    PyList_SET_ITEM(mark, kMarkCopy, item);
    if (item != nullptr) {
        item = this_file();
        PyList_SET_ITEM(mark, kMarkFile, item);
    }
    if (item != nullptr) {
        item = PyUnicode_FromString(name);
        PyList_SET_ITEM(mark, kMarkName, item);
    }
    if (item != nullptr) {
        item = PyCapsule_New(&g_starting_process, kMarkProcessName, nullptr);
        PyList_SET_ITEM(mark, kMarkProcess, item);
    }
    if (item == nullptr) {
        Py_DECREF(mark);
        return nullptr;
    }
    return mark;
}

class StartUp {
  public:
    StartUp(PyObject *dict, PyObject *key, PyObject *mine) : dict_(dict), key_(key), mine_(mine) {}
    ~StartUp() {
        // Ended by the finalisation, a thread leaves its start-up under way:
        // it touches nothing of the interpreter's.
        if (zorvik::fn_thread_is_ending()) {
            return;
        }
        if (taken_) {
            g_starting = false;
            g_starting_mark = nullptr;
            if (!succeeded_) {
                PyObject *type, *value, *traceback;
                PyErr_Fetch(&type, &value, &traceback);
                PyObject *mark = PyDict_GetItemWithError(dict_, key_);
                if (mark == mine_ && PyDict_DelItem(dict_, key_) != 0) {
                    PyErr_Clear(); // cannot fail for a key that stands
                }
                PyErr_Restore(type, value, traceback);
            }
            registry_waits::fn_released(); // the threads waiting for this start-up look again
        }
        Py_XDECREF(mine_);
        Py_XDECREF(key_);
    }
    StartUp(const StartUp &) = delete;
    StartUp &operator=(const StartUp &) = delete;

    // Takes the start-up for this thread, waiting for one under way on
    // another; false when this one does not start the module, with the
    // attributes its start-up gave the first root in `answer` (a new
    // reference) or the error set.
    bool take(PyObject **answer);

    // Takes `attributes`, the root's as the start-up gave them.
    void succeeded(PyObject *attributes) {
        succeeded_ = true;
        PyObject *none = PyList_GET_ITEM(mine_, kMarkAttributes);
        // The list is the mark: no allocation, so no Python code, here.
        PyList_SET_ITEM(mine_, kMarkAttributes, attributes);
        Py_DECREF(none);
    }

  private:
    PyObject *dict_;
    PyObject *key_;
    PyObject *mine_; // this start-up's mark, made before the mark is read
    bool taken_ = false;
    bool succeeded_ = false;
};

bool StartUp::take(PyObject **answer) {
    const unsigned long me = PyThread_get_thread_ident();
    PyObject *mark;
    for (;;) {
        // From the mark's reading to its writing nothing runs Python code.
        mark = PyDict_GetItemWithError(dict_, key_);
        if (mark == nullptr && PyErr_Occurred()) {
            return false;
        }
        if (mark != nullptr && is_left_by_a_fork(mark)) {
            if (PyDict_DelItem(dict_, key_) != 0) {
                return false;
            }
            continue;
        }
        if (mark != nullptr && !is_this_copys(mark)) {
            PyObject *first = mark_file(mark);
            PyErr_Format(PyExc_ImportError,
                         "%s was started from '%U' and imported again from '%U': it starts once per interpreter",
                         kModuleName, first != nullptr ? first : PyList_GET_ITEM(mine_, kMarkFile),
                         PyList_GET_ITEM(mine_, kMarkFile));
            return false;
        }
        // Names compare as the strings they are (a package's may be any).
        PyObject *first_name = mark != nullptr ? PyList_GET_ITEM(mark, kMarkName) : nullptr;
        const bool same_name = first_name != nullptr && PyUnicode_CheckExact(first_name) &&
                               PyUnicode_Compare(first_name, PyList_GET_ITEM(mine_, kMarkName)) == 0;
        if (mark != nullptr && PyList_GET_ITEM(mark, kMarkAttributes) != Py_None) {
            if (same_name) {
                *answer = PyList_GET_ITEM(mark, kMarkAttributes);
                Py_INCREF(*answer);
                return false;
            }
            break; // refused below
        }
        // A start-up whose thread the finalisation ended never ends either.
        const bool under_way =
            g_starting && !(zorvik::fn_interpreter_finalizing() && g_starting_thread != me);
        if (under_way && g_starting_thread == me) {
            if (same_name || first_name == nullptr) {
                PyErr_Format(PyExc_ImportError, "%s was imported again while it started", kModuleName);
                return false;
            }
            break; // refused below
        }
        if (fn_prepare_registration() != 0) {
            return false;
        }
        if (under_way) {
            // It may be blocked on a module lock this thread's import holds
            // (Python code it runs importing the module, or what imports it):
            // looked for at each look of the wait.
            const int blocked = import_lock_waits::fn_waits_for(g_starting_thread, me);
            if (blocked < 0) {
                return false;
            }
            switch (blocked > 0 ? registry_waits::Waited::Circle : registry_waits::fn_wait_for(g_starting_thread)) {
            case registry_waits::Waited::Again:
                continue; // the start-up may have ended: look again
            case registry_waits::Waited::Circle:
                // It waits for this thread: waiting would never end.
                PyErr_Format(PyExc_ImportError, "%s was imported again while it started", kModuleName);
                return false;
            case registry_waits::Waited::Failed:
                return false;
            }
        }
        if (!g_fork_handler_installed) {
            if (pthread_atfork(nullptr, nullptr, after_fork_in_child) != 0) {
                PyErr_NoMemory();
                return false;
            }
            g_fork_handler_installed = true;
        }
        g_starting_process = getpid(); // this process's, though it may have forked since the mark was made
        if (PyDict_SetItem(dict_, key_, mine_) != 0) {
            return false;
        }
        g_starting = true;
        g_starting_thread = me;
        g_starting_mark = mine_;
        taken_ = true;
        return true;
    }
    PyErr_Format(PyExc_ImportError,
                 "%s was started as '%U' and imported again as '%U': it starts once per interpreter", kModuleName,
                 PyList_GET_ITEM(mark, kMarkName), PyList_GET_ITEM(mine_, kMarkName));
    return false;
}

// Whether `key` names a function of the definition's table.
bool is_a_function_of(const PyModuleDef *definition, PyObject *key) {
    if (!PyUnicode_Check(key)) {
        return false;
    }
    for (const PyMethodDef *method = definition->m_methods; method != nullptr && method->ml_name != nullptr;
         ++method) {
        if (PyUnicode_CompareWithASCIIString(key, method->ml_name) == 0) {
            return true;
        }
    }
    return false;
}

// What a later import under the first one's name gets: a new module holding
// the attributes the start-up gave the first one (never a user's later
// change to it), as the interpreter's own cache of single-phase modules
// gives.  They were taken before the import set any of its own for the path
// it loads from (`__loader__`, `__spec__`, `__file__`): the new module's
// import sets its own, and the first module keeps its own.  The definition's
// functions are the new module's, bound to it as it is made: the copy's are
// bound to the first module, whose file may be elsewhere, or which a failed
// import dropped before it had one.  Null with the error set.
PyObject *copy_of(PyModuleDef *definition, PyObject *given) {
    PyObject *copy = PyModule_Create2(definition, PYTHON_API_VERSION);
    PyObject *dict = copy != nullptr ? PyModule_GetDict(copy) : nullptr;
    Py_ssize_t at = 0;
    PyObject *key = nullptr;
    PyObject *value = nullptr;
    while (copy != nullptr && PyDict_Next(given, &at, &key, &value)) {
        if (!is_a_function_of(definition, key) && PyDict_SetItem(dict, key, value) != 0) {
            Py_CLEAR(copy);
        }
    }
    return copy;
}

} // namespace

PyObject *fn_start_up_file() {
    PyObject *dict = interpreter_dict();
    PyObject *key = dict != nullptr ? PyUnicode_InternFromString(kMarkKey) : nullptr;
    PyObject *mark = key != nullptr ? PyDict_GetItemWithError(dict, key) : nullptr;
    Py_XDECREF(key); // the dictionary holds the key of the mark it holds
    PyObject *file = mark != nullptr && is_this_copys(mark) ? mark_file(mark) : nullptr;
    if (file != nullptr) {
        Py_INCREF(file);
        return file;
    }
    // Without a mark of this copy's (its start-up failed, and a root it made
    // was kept) or a file in it: the path the mark takes, this copy's own.
    return PyErr_Occurred() ? nullptr : this_file();
}

PyObject *run_module_startup(PyModuleDef *definition) {
#if PY_VERSION_HEX < 0x030C0000
    const char *context = consume_package_context();
#else
    const char *context = nullptr;
#endif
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
    char *name = imported_name(context);
    if (name == nullptr) {
        return nullptr;
    }
    // This start-up's mark is made before the interpreter's is read: making
    // it may run a collection, and so Python code.
    PyObject *dict = interpreter_dict();
    PyObject *key = dict != nullptr ? PyUnicode_InternFromString(kMarkKey) : nullptr;
    PyObject *mine = key != nullptr ? new_mark(name) : nullptr;
    free(name);
    if (mine == nullptr) {
        Py_XDECREF(key);
        return nullptr;
    }
    StartUp start_up(dict, key, mine);
    PyObject *answer = nullptr;
    const bool taken = start_up.take(&answer);
    if (!taken) {
        PyObject *copy = answer != nullptr ? copy_of(definition, answer) : nullptr;
        Py_XDECREF(answer);
        return copy;
    }
    if (fn_watch_python_end() != 0) {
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
    // What a later import gets is the root as made here: the user may
    // change the root from now on.
    PyObject *given = populate_root(root) ? PyDict_Copy(PyModule_GetDict(root)) : nullptr;
    if (given == nullptr) {
        Py_DECREF(root);
        return nullptr;
    }
    start_up.succeeded(given);
    return root;
}
