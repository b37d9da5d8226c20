#include "module/hook_dirs.h"

#include "core/identifiers.h"
#include "core/imports.h"
#include "core/list_append.h"
#include "module/startup.h"

namespace {

// The module's file name, or, where it has none, the file the start-up
// loaded: the interpreter's saved copy of the module's attributes binds the
// functions to the first root, which an import that failed past the entry
// may have dropped before anything set its `__file__`, and every module that
// copy makes is of the file the start-up loaded.  Null with the error set.
PyObject *file_of(PyObject *module) {
    PyObject *file = PyDict_GetItemWithError(PyModule_GetDict(module), PyWrpIdModule_File);
    if (file != nullptr && PyUnicode_Check(file)) {
        Py_INCREF(file);
        return file;
    }
    return PyErr_Occurred() ? nullptr : fn_start_up_file();
}

} // namespace

PyObject *fn_create_pyinstaller_hook_dirs(PyObject *base, const char *const *names, Py_ssize_t count,
                                          PyObject *subfolder, PyObject *join) {
    PyObject *list = PyList_New(0);
    if (list == nullptr || !fn_list_append_new(list, PyObject_CallFunctionObjArgs(join, base, subfolder, nullptr))) {
        Py_XDECREF(list);
        return nullptr;
    }
    for (Py_ssize_t i = 0; i < count; ++i) {
        if (!fn_list_append_new(list, PyObject_CallFunction(join, "OsO", base, names[i], subfolder))) {
            Py_DECREF(list);
            return nullptr;
        }
    }
    return list;
}

PyObject *fn_get_pyinstaller_hook_dirs(PyObject *module, const char *const *names, Py_ssize_t count,
                                       const char *subfolder) {
    PyObject *file_name = file_of(module);
    if (file_name == nullptr) {
        return nullptr;
    }
    PyObject *os_path = PyShImport_ImportModule(PyWrpIdModuleName_OsPath);
    if (os_path == nullptr) {
        Py_DECREF(file_name);
        return nullptr;
    }
    PyObject *base = PyObject_CallMethodObjArgs(os_path, PyWrpIdOsPath_DirName, file_name, nullptr);
    Py_DECREF(file_name);
    PyObject *join = base != nullptr ? PyObject_GetAttr(os_path, PyWrpIdOsPath_Join) : nullptr;
    PyObject *subfolder_text = join != nullptr ? PyUnicode_FromString(subfolder) : nullptr;
    PyObject *list = subfolder_text != nullptr
                         ? fn_create_pyinstaller_hook_dirs(base, names, count, subfolder_text, join)
                         : nullptr;
    Py_XDECREF(subfolder_text);
    Py_XDECREF(join);
    Py_XDECREF(base);
    Py_DECREF(os_path);
    return list;
}
