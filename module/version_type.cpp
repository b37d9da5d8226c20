/*
 * Implements a version object, four numbers with a display string, and the check that a sibling
 * module is recent enough yet still compatible. The check imports the sibling, fetches its two
 * version attributes, proves by type name and size that each has this file's memory layout, and
 * only then reads their fields. Comparison, ordering and the check share one number comparison;
 * the display string takes no part in it. Failures travel as a null result with the Python error
 * set.
 */
#include "module/version_type.h"

#include <cstdarg>
#include <cstring>
#include <initializer_list>

#include "core/errors.h"
#include "core/identifiers.h"
#include "core/module_lookup.h"

namespace {

// A plain cast with no check: the caller must know that the object has this layout, either by its
// exact type or through has_version_layout.
PyShVersionObject *as_version(PyObject *op) { return reinterpret_cast<PyShVersionObject *>(op); }

int compare_numbers(const int32_t (&left)[4], const PyShVersionObject *right) {
    const int32_t right_numbers[4] = {right->major, right->minor, right->patch, right->sub};
    for (int i = 0; i < 4; ++i) {
        if (left[i] != right_numbers[i]) {
            return left[i] < right_numbers[i] ? -1 : 1;
        }
    }
    return 0;
}

// The view may still be null here, when PyShVersionAttr_Create drops an object whose string could
// not be made.
void version_dealloc(PyObject *self) {
    Py_XDECREF(as_version(self)->view);
    Py_TYPE(self)->tp_free(self);
}

PyObject *version_repr(PyObject *self) {
    return PyUnicode_FromFormat("<%s: %U>", Py_TYPE(self)->tp_name, as_version(self)->view);
}

// Hands out a new reference to the stored string; get_view relies on the same increment.
PyObject *version_str(PyObject *self) {
    Py_INCREF(as_version(self)->view);
    return as_version(self)->view;
}

// Only the numbers are hashed, as only they are compared: two versions that are equal but have
// different views must hash alike to work as dictionary keys.
Py_hash_t version_hash(PyObject *self) {
    // FNV-1a over the four numbers as little-endian bytes.
    const PyShVersionObject *v = as_version(self);
    uint32_t hash = 0x811c9dc5u;
    for (int32_t number : {v->major, v->minor, v->patch, v->sub}) {
        auto bits = static_cast<uint32_t>(number);
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 16777619u;
        }
    }
    // The 32 bits are read as a signed number, so a hash with its top bit set comes out negative.
    // Python keeps -1 as the error result of a hash slot, so 0xffffffff becomes -2.
    Py_hash_t result = static_cast<int32_t>(hash);
    return result == -1 ? -2 : result;
}

// Only two objects of exactly this type compare. A sibling module's version object has that
// module's own type, so it gets NotImplemented here even when the numbers agree.
PyObject *version_richcompare(PyObject *self, PyObject *other, int op) {
    if (Py_TYPE(self) != &PyShVersionType || Py_TYPE(other) != &PyShVersionType) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    const PyShVersionObject *o = as_version(other);
    const int32_t left[4] = {as_version(self)->major, as_version(self)->minor, as_version(self)->patch,
                             as_version(self)->sub};
    int order = compare_numbers(left, o);
    // The sign of the order is compared with 0 under the requested operator: for 1.2 < 1.10 the
    // order is -1, and -1 < 0 gives True.
    Py_RETURN_RICHCOMPARE(order, 0, op);
}

// The member pointer is a template argument, so each number gets a plain function of its own that
// fits a getter slot without a closure.
template <int32_t PyShVersionObject::*field> PyObject *get_number(PyObject *self, void *) {
    return PyLong_FromLong(as_version(self)->*field);
}

PyObject *get_view(PyObject *self, void *) { return version_str(self); }

// No entry has a setter, so Python code cannot change a version, and its hash stays valid while it
// is a key.
PyGetSetDef g_version_getset[] = {
    {"major", get_number<&PyShVersionObject::major>, nullptr, nullptr, nullptr},
    {"minor", get_number<&PyShVersionObject::minor>, nullptr, nullptr, nullptr},
    {"patch", get_number<&PyShVersionObject::patch>, nullptr, nullptr, nullptr},
    {"sub", get_number<&PyShVersionObject::sub>, nullptr, nullptr, nullptr},
    {"view", get_view, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A sibling's attribute is read by layout only when it is an instance of that
// sibling's own version type: a static type (classes made in Python cannot
// be) named "<module>._ModuleVersionType", of exactly that size, whose view is
// a str.  Other static types of the same size hold anything at those offsets.
bool has_version_layout(PyObject *obj, PyObject *module_name) {
    PyTypeObject *type = Py_TYPE(obj);
    // Size and kind are tested first because the view is read by offset further down; an object of
    // another size might end before it.
    if (type->tp_basicsize != static_cast<Py_ssize_t>(sizeof(PyShVersionObject)) || type->tp_itemsize != 0 ||
        PyType_HasFeature(type, Py_TPFLAGS_HEAPTYPE)) {
        return false;
    }
    Py_ssize_t length = 0;
    const char *module = PyUnicode_AsUTF8AndSize(module_name, &length);
    if (module == nullptr) {
        // A name that cannot be given as UTF-8 counts as no match. The error is dropped because
        // the caller raises its own ImportError.
        PyErr_Clear();
        return false;
    }
    const char *name = type->tp_name;
    // The first part compares just the module name's bytes, the second everything after them. For
    // "zorvik.imaging", 14 bytes long, the remainder must be exactly "._ModuleVersionType", so a
    // longer module name with the same beginning fails. The view is touched last, once the type is
    // known.
    return std::strncmp(name, module, static_cast<size_t>(length)) == 0 &&
           std::strcmp(name + length, "._ModuleVersionType") == 0 && PyUnicode_CheckExact(as_version(obj)->view);
}

// Returns null in every case, so that a caller can raise and return in one statement.
PyObject *dependency_error(const char *format, ...) {
    va_list args;
    va_start(args, format);
    PyErr_FormatV(PyExc_ImportError, format, args);
    va_end(args);
    return nullptr;
}

// Joined to the literal that follows it. Its %U consumes the first argument, which is why most
// messages pass the module name twice.
#define ZORVIK_DEPENDENCY "Unable to import module dependencies. Cannot import the %U module. "

// VERSION or the threshold of `module`, checked for the family's layout.
PyObject *version_attribute(PyObject *module, PyObject *module_name, PyObject *name, const char *missing) {
    // The attribute is a new reference, passed on to the caller on success and released here when
    // its layout is refused.
    PyObject *attribute = PyObject_GetAttr(module, name);
    if (attribute == nullptr) {
        PyErr_Clear();
        return dependency_error(ZORVIK_DEPENDENCY "The %U module found does not have '%s' attribute to check "
                                                  "version compatibility.",
                                module_name, module_name, missing);
    }
    if (!has_version_layout(attribute, module_name)) {
        Py_DECREF(attribute);
        return dependency_error(ZORVIK_DEPENDENCY "The %U module found has a '%s' attribute that is not a "
                                                  "module version object.",
                                module_name, module_name, missing);
    }
    return attribute;
}

} // namespace

// There is no tp_new and no base-type flag here: versions come from PyShVersionAttr_Create, and
// Python classes cannot derive from the type, which lets the comparison test for the exact type.
// Slots left out, such as the tp_free that version_dealloc calls, are filled in when the type is
// readied.
PyTypeObject PyShVersionType = {
    PyVarObject_HEAD_INIT(nullptr, 0) "zorvik.imaging._ModuleVersionType", // tp_name
    sizeof(PyShVersionObject),                                             // tp_basicsize
    0,                                                                     // tp_itemsize
    version_dealloc,                                                       // tp_dealloc
    0,                                                                     // tp_vectorcall_offset
    nullptr,                                                               // tp_getattr
    nullptr,                                                               // tp_setattr
    nullptr,                                                               // tp_as_async
    version_repr,                                                          // tp_repr
    nullptr,                                                               // tp_as_number
    nullptr,                                                               // tp_as_sequence
    nullptr,                                                               // tp_as_mapping
    version_hash,                                                          // tp_hash
    nullptr,                                                               // tp_call
    version_str,                                                           // tp_str
    nullptr,                                                               // tp_getattro
    nullptr,                                                               // tp_setattro
    nullptr,                                                               // tp_as_buffer
    Py_TPFLAGS_DEFAULT,                                                    // tp_flags
    nullptr,                                                               // tp_doc
    nullptr,                                                               // tp_traverse
    nullptr,                                                               // tp_clear
    version_richcompare,                                                   // tp_richcompare
    0,                                                                     // tp_weaklistoffset
    nullptr,                                                               // tp_iter
    nullptr,                                                               // tp_iternext
    nullptr,                                                               // tp_methods
    nullptr,                                                               // tp_members
    g_version_getset,                                                      // tp_getset
};

// The allocation is zero-filled, so the view is null until the string is made, and dropping the
// half-built object on failure is handled by version_dealloc.
PyObject *PyShVersionAttr_Create(int32_t major, int32_t minor, int32_t patch, int32_t sub, const char *view) {
    PyObject *self = PyType_GenericAlloc(&PyShVersionType, 0);
    if (self == nullptr) {
        return nullptr;
    }
    PyShVersionObject *version = as_version(self);
    version->major = major;
    version->minor = minor;
    version->patch = patch;
    version->sub = sub;
    version->view = PyUnicode_FromString(view);
    if (version->view == nullptr) {
        Py_DECREF(self);
        return nullptr;
    }
    return self;
}

// The sign is that of the required version: positive when it is newer than the object, negative
// when older. The object's type is not checked here.
int PyShVersionAttr_Compare(const ModuleVersion &required, PyObject *version) {
    return compare_numbers(required, as_version(version));
}

// A borrowed reference, good only while the version object is alive.
PyObject *PyShVersionAttr_GetView(PyObject *version) { return as_version(version)->view; }

PyObject *PyShImport_ImportRefModule(PyObject *module_name, const ModuleVersion &required) {
    PyObject *module = fn_import_module_by_name(module_name);
    if (module == nullptr) {
        PyShlErr_ChainFormat(PyExc_ImportError,
                             ZORVIK_DEPENDENCY "The module not found or errors occurred while initializing it.",
                             module_name);
        return nullptr;
    }
    PyObject *version = version_attribute(module, module_name, PyWrpIdOwn_Version, "VERSION");
    PyObject *threshold = nullptr;
    if (version != nullptr && PyShVersionAttr_Compare(required, version) > 0) {
        dependency_error(ZORVIK_DEPENDENCY "The %U module found has a version ('%U') that is lower than the "
                                           "referenced version of that module ('%i.%i.%i.%i').",
                         module_name, module_name, PyShVersionAttr_GetView(version), required[0], required[1],
                         required[2], required[3]);
    } else if (version != nullptr) {
        // Fetched only after the first test has passed, so a module that is too old is reported as
        // such even if it lacks a threshold.
        threshold = version_attribute(module, module_name, PyWrpIdOwn_BackwardCompatibilityThreshold,
                                      "BACKWARD_COMPATIBILITY_THRESHOLD");
        if (threshold != nullptr && PyShVersionAttr_Compare(required, threshold) < 0) {
            dependency_error(ZORVIK_DEPENDENCY "The installed version of the module ('%U') is not compatible with "
                                               "the referenced version of the module ('%i.%i.%i.%i'). The installed "
                                               "version of the module is not compatible with the module versions < "
                                               "'%U'.",
                             module_name, PyShVersionAttr_GetView(version), required[0], required[1], required[2],
                             required[3], PyShVersionAttr_GetView(threshold));
        }
    }
    // Released only now, because the messages above format views borrowed from these objects.
    Py_XDECREF(version);
    Py_XDECREF(threshold);
    // Each refusal above leaves an error set and falls through to here, so the error indicator,
    // not a flag, decides the outcome.
    if (PyErr_Occurred()) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
