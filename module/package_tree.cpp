#include "module/package_tree.h"

#include <cstring>

#include "module/startup_errors.h"

namespace {

constexpr const char kRootName[] = "zorvik.imaging";
constexpr const char kPrivatePrefix[] = "zorvik.imaging._";

// Module definitions must outlive their modules; a new start-up fills them again.
PyModuleDef g_definitions[kSubmoduleCount];

const char *leaf_name(const char *full_name) { return std::strrchr(full_name, '.') + 1; }

const char *parent_name(int16_t parent) { return parent < 0 ? kRootName : kSubmodules[parent].full_name; }

} // namespace

bool fn_is_deferred_namespace(int16_t index) {
    return index >= 0 && std::strncmp(kSubmodules[index].full_name, kPrivatePrefix, sizeof kPrivatePrefix - 1) != 0;
}

int16_t fn_submodule_index_of(PyObject *module) {
    PyModuleDef *definition = PyModule_GetDef(module);
    if (definition < g_definitions || definition >= g_definitions + kSubmoduleCount) {
        return -1;
    }
    return static_cast<int16_t>(definition - g_definitions);
}

int fn_set_package_attributes(PyObject *module, const char *full_name, const char *package_name, bool package) {
    PyObject *value = PyUnicode_FromString(package_name);
    if (value == nullptr || PyModule_AddObject(module, "__package__", value) != 0) {
        Py_XDECREF(value);
        PyShlErr_ModuleInitializationInternalError(kStartupPackageAttribute, full_name);
        return -1;
    }
    if (package) {
        value = PyList_New(0);
        if (value == nullptr || PyModule_AddObject(module, "__path__", value) != 0) {
            Py_XDECREF(value);
            PyShlErr_ModuleInitializationInternalError(kStartupPackageAttribute, full_name);
            return -1;
        }
    }
    return 0;
}

int fn_create_package_tree(PyObject *root, PyObject *modules[kSubmoduleCount], PyMethodDef *deferred_methods) {
    for (int i = 0; i < kSubmoduleCount; ++i) {
        const SubmoduleEntry &entry = kSubmodules[i];
        PyMethodDef *methods = fn_is_deferred_namespace(static_cast<int16_t>(i)) ? deferred_methods : nullptr;
        g_definitions[i] = PyModuleDef{PyModuleDef_HEAD_INIT, entry.full_name, nullptr, -1,
                                       methods,               nullptr,         nullptr, nullptr, nullptr};
        PyObject *module = PyModule_Create2(&g_definitions[i], PYTHON_API_VERSION);
        if (module == nullptr) {
            PyShlErr_ModuleInitializationInternalError(kStartupCreateModule, entry.full_name);
            return -1;
        }
        PyObject *parent = entry.parent < 0 ? root : modules[entry.parent];
        if (PyModule_AddObject(parent, leaf_name(entry.full_name), module) != 0) {
            Py_DECREF(module);
            PyShlErr_ModuleInitializationInternalError(kStartupAttachModule, parent_name(entry.parent),
                                                       entry.full_name);
            return -1;
        }
        modules[i] = module;
        // The private subtree's root is set up as a plain module of the root package.
        const char *package_name = entry.package ? entry.full_name : parent_name(entry.parent);
        if (fn_set_package_attributes(module, entry.full_name, package_name, entry.package) != 0) {
            return -1;
        }
    }
    return 0;
}
