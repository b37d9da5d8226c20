#include "siblings/version.h"

#include <cstdint>
#include <initializer_list>
#include <tuple>

#include "siblings/sibling_module.h"

namespace zorvik::siblings {
namespace {

struct PyShVersionObject {
    PyObject_HEAD
    int32_t major;
    int32_t minor;
    int32_t patch;
    int32_t sub;
    PyObject *view;  // "major.minor.patch.sub", made once
};

// The family is released together: every sibling carries these.
constexpr int32_t kVersion[4] = {26, 10, 0, 0};
constexpr int32_t kBackwardCompatibilityThreshold[4] = {22, 6, 0, 0};

PyTypeObject VersionType = {PyVarObject_HEAD_INIT(nullptr, 0)};

PyShVersionObject *as_version(PyObject *op)
{
    return reinterpret_cast<PyShVersionObject *>(op);
}

PyObject *version_create(PyTypeObject *type, int32_t major, int32_t minor, int32_t patch,
                         int32_t sub)
{
    PyShVersionObject *self = as_version(type->tp_alloc(type, 0));
    if (self == nullptr) {
        return nullptr;
    }
    self->major = major;
    self->minor = minor;
    self->patch = patch;
    self->sub = sub;
    self->view = PyUnicode_FromFormat("%ld.%ld.%ld.%ld", static_cast<long>(major),
                                      static_cast<long>(minor), static_cast<long>(patch),
                                      static_cast<long>(sub));
    if (self->view == nullptr) {
        Py_DECREF(self);
        return nullptr;
    }
    return reinterpret_cast<PyObject *>(self);
}

// Python can make versions too, so that a sibling that fails the dependency
// check can be put together in tests.
PyObject *version_new(PyTypeObject *type, PyObject *args, PyObject *kwds)
{
    static const char *const kwlist[] = {"major", "minor", "patch", "sub", nullptr};
    static_assert(sizeof(int) == sizeof(int32_t), "the \"i\" format must check the int32 range");
    int major, minor, patch, sub;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "iiii:_ModuleVersionType",
                                     const_cast<char **>(kwlist), &major, &minor, &patch,
                                     &sub)) {
        return nullptr;
    }
    return version_create(type, major, minor, patch, sub);
}

void version_dealloc(PyObject *op)
{
    Py_XDECREF(as_version(op)->view);
    Py_TYPE(op)->tp_free(op);
}

PyObject *version_repr(PyObject *op)
{
    return PyUnicode_FromFormat("<%s: %U>", Py_TYPE(op)->tp_name, as_version(op)->view);
}

PyObject *version_str(PyObject *op)
{
    PyObject *view = as_version(op)->view;
    Py_INCREF(view);
    return view;
}

// FNV-1a over the four numbers as little-endian bytes: the same hash as the
// version objects of the rest of the family.
Py_hash_t version_hash(PyObject *op)
{
    const PyShVersionObject *self = as_version(op);
    uint32_t hash = 0x811c9dc5u;
    for (int32_t number : {self->major, self->minor, self->patch, self->sub}) {
        const uint32_t bits = static_cast<uint32_t>(number);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits >> shift) & 0xffu;
            hash *= 16777619u;
        }
    }
    const Py_hash_t result = static_cast<int32_t>(hash);
    return result == -1 ? -2 : result;
}

std::tuple<int32_t, int32_t, int32_t, int32_t> version_key(PyObject *op)
{
    const PyShVersionObject *self = as_version(op);
    return {self->major, self->minor, self->patch, self->sub};
}

// Only versions of this very type are ordered: a sibling's version means
// nothing next to another module's.
PyObject *version_richcompare(PyObject *a, PyObject *b, int op)
{
    if (Py_TYPE(a) != &VersionType || Py_TYPE(b) != &VersionType) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    const auto key_a = version_key(a);
    const auto key_b = version_key(b);
    Py_RETURN_RICHCOMPARE(key_a, key_b, op);
}

template <int32_t PyShVersionObject::*Number>
PyObject *version_get_number(PyObject *op, void *)
{
    return PyLong_FromLong(as_version(op)->*Number);
}

PyObject *version_get_view(PyObject *op, void *)
{
    return version_str(op);
}

PyGetSetDef version_getset[] = {
    {"major", version_get_number<&PyShVersionObject::major>, nullptr, nullptr, nullptr},
    {"minor", version_get_number<&PyShVersionObject::minor>, nullptr, nullptr, nullptr},
    {"patch", version_get_number<&PyShVersionObject::patch>, nullptr, nullptr, nullptr},
    {"sub", version_get_number<&PyShVersionObject::sub>, nullptr, nullptr, nullptr},
    {"view", version_get_view, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

int ready_version_type(const char *type_name)
{
    if (PyType_HasFeature(&VersionType, Py_TPFLAGS_READY)) {
        return 0;
    }
    VersionType.tp_name = type_name;
    VersionType.tp_basicsize = sizeof(PyShVersionObject);
    VersionType.tp_flags = Py_TPFLAGS_DEFAULT;
    VersionType.tp_doc = PyDoc_STR("_ModuleVersionType(major, minor, patch, sub)\n--\n\n"
                                   "A module version; the four numbers are signed 32-bit.");
    VersionType.tp_new = version_new;
    VersionType.tp_dealloc = version_dealloc;
    VersionType.tp_repr = version_repr;
    VersionType.tp_str = version_str;
    VersionType.tp_hash = version_hash;
    VersionType.tp_richcompare = version_richcompare;
    VersionType.tp_getset = version_getset;
    return PyType_Ready(&VersionType);
}

int add_version(PyObject *module, const char *name, const int32_t (&version)[4])
{
    return module_add(module, name,
                      version_create(&VersionType, version[0], version[1], version[2],
                                     version[3]));
}

}  // namespace

int add_version_attributes(PyObject *module, const char *type_name)
{
    if (ready_version_type(type_name) < 0 ||
        module_add_type(module, "_ModuleVersionType", &VersionType) < 0 ||
        add_version(module, "VERSION", kVersion) < 0 ||
        add_version(module, "_BACKWARD_COMPATIBILITY_THRESHOLD",
                    kBackwardCompatibilityThreshold) < 0) {
        return -1;
    }
    return 0;
}

}  // namespace zorvik::siblings
