#include "module/hook_dirs.h"

#include "core/errors.h"
#include "core/identifiers.h"

PyObject *fn_create_pyinstaller_hook_dirs(PyObject *base, const char *const *names, Py_ssize_t count,
                                          PyObject *subfolder, PyObject *join) {
    PyObject *list = PyList_New(count + 1);
    if (list == nullptr) {
        return nullptr;
    }
    PyObject *item = PyObject_CallFunctionObjArgs(join, base, subfolder, nullptr);
    if (item == nullptr) {
        Py_DECREF(list);
        return nullptr;
    }
    PyList_SET_ITEM(list, 0, item);
    for (Py_ssize_t i = 0; i < count; ++i) {
        item = PyObject_CallFunction(join, "OsO", base, names[i], subfolder);
        if (item == nullptr) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, i + 1, item);
    }
    return list;
}

PyObject *fn_get_pyinstaller_hook_dirs(PyModuleDef *definition, const char *const *names, Py_ssize_t count,
                                       const char *subfolder) {
    PyObject *module = PyState_FindModule(definition); // borrowed
    if (module == nullptr) {
        if (!PyErr_Occurred()) {
            PyErr_Format(PyExc_SystemError, "module '%s' is not loaded in this interpreter", definition->m_name);
        }
        return nullptr;
    }
    PyObject *file_name = PyModule_GetFilenameObject(module);
    if (file_name == nullptr) {
        return nullptr;
    }
    PyObject *os_path = PyImport_Import(PyWrpIdModuleName_OsPath);
    if (os_path == nullptr) {
        Py_DECREF(file_name);
        PyShlErr_UnableToImportModule(PyWrpIdModuleName_OsPath);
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
