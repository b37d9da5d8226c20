// zorvik.fendrel: `FileMode`, the managed file mode as an IntEnum, so that
// its members pass wherever the managed side takes the mode's integer value.
#include <Python.h>

#include "siblings/sibling_module.h"
#include "siblings/version.h"

namespace {

using namespace zorvik::siblings;

// enum.IntEnum("FileMode", members, module=...): the module is given so that
// the members pickle by name instead of guessing it from the caller's frame.
PyObject *make_file_mode()
{
    PyObject *enum_module = PyImport_ImportModule("enum");
    if (enum_module == nullptr) {
        return nullptr;
    }
    PyObject *int_enum = PyObject_GetAttrString(enum_module, "IntEnum");
    Py_DECREF(enum_module);
    if (int_enum == nullptr) {
        return nullptr;
    }
    PyObject *file_mode = nullptr;
    PyObject *args = Py_BuildValue("(s[(si)(si)(si)(si)(si)(si)])", "FileMode",
                                   "CreateNew", 1, "Create", 2, "Open", 3, "OpenOrCreate", 4,
                                   "Truncate", 5, "Append", 6);
    PyObject *kwargs = Py_BuildValue("{ss}", "module", "zorvik.fendrel");
    if (args != nullptr && kwargs != nullptr) {
        file_mode = PyObject_Call(int_enum, args, kwargs);
    }
    Py_XDECREF(kwargs);
    Py_XDECREF(args);
    Py_DECREF(int_enum);
    return file_mode;
}

PyModuleDef fendrel_module = {
    PyModuleDef_HEAD_INIT,
    "zorvik.fendrel",
    PyDoc_STR("The managed file mode."),
    -1,
};

}  // namespace

ZORVIK_MODINIT_FUNC PyInit_fendrel(void)
{
    // Later imports, in any interpreter, are given the first one's FileMode,
    // whose methods see the builtins of the interpreter that made it: one
    // that ends before the process would leave it broken.
    if (PyThreadState_Get()->interp != PyInterpreterState_Main()) {
        PyErr_SetString(PyExc_ImportError,
                        "zorvik.fendrel supports one interpreter per process: it starts in the "
                        "main interpreter only");
        return nullptr;
    }
    PyObject *module = PyModule_Create(&fendrel_module);
    if (module == nullptr) {
        return nullptr;
    }
    PyObject *file_mode = make_file_mode();
#if PY_VERSION_HEX >= 0x030C0000
    // Numbered in the main interpreter, the type's attribute cache entries
    // cannot be confused with another type's by a subinterpreter's first look.
    if (file_mode != nullptr && PyType_Check(file_mode)) {
        PyUnstable_Type_AssignVersionTag(reinterpret_cast<PyTypeObject *>(file_mode));
    }
#endif
    if (module_add(module, "FileMode", file_mode) < 0 ||
        add_version_attributes(module, "zorvik.fendrel._ModuleVersionType") < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
