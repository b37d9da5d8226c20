// Test-only module `_module_registration`: runs the type registration over a
// small sequence of test types, as the start-up runs the generated one.
#include <cstddef>

#include "module/deferred_registration.h"
#include "module/registry_waits.h"
#include "tests/native/test_module.h"

namespace {

struct Instance {
    PyObject_HEAD
    void *handle;
    uint32_t kind;
};

PyTypeObject g_class = {PyVarObject_HEAD_INIT(nullptr, 0) "_module_registration.Class", sizeof(Instance)};
PyTypeObject g_structure = {PyVarObject_HEAD_INIT(nullptr, 0) "_module_registration.Structure", sizeof(Instance)};
PyTypeObject g_late = {PyVarObject_HEAD_INIT(nullptr, 0) "_module_registration.Late", sizeof(Instance)};

// ready_late() -> the type Late, ready but not yet registered
PyObject *ready_late(PyObject *, PyObject *) {
    if (PyType_Ready(&g_late) != 0) {
        return nullptr;
    }
    Py_INCREF(&g_late);
    return reinterpret_cast<PyObject *>(&g_late);
}

// register_late(module): registers Late as a class
PyObject *register_late(PyObject *, PyObject *module) {
    if (fn_register_static_type(module, &g_late, "Late", false, true, nullptr) != 0) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

int g_post_calls = 0;
int count_post() {
    ++g_post_calls;
    return 0;
}

PyTypeObject *g_color_type = nullptr;
PyTypeObject *g_mode_type = nullptr;
PyTypeObject *g_base_interface = nullptr;
PyTypeObject *g_derived_interface = nullptr;

// enumerations are made by Python code the test module hands in
PyObject *g_enum_factory = nullptr;
PyObject *make_color() { return PyObject_CallFunction(g_enum_factory, "s", "Color"); }
PyObject *make_mode() { return PyObject_CallFunction(g_enum_factory, "s", "Mode"); }

struct InterfaceInstance {
    PyObject_HEAD
#if PY_VERSION_HEX < 0x030D0000
    PyObject *dict;
    PyObject *weaklist;
#endif
};

#if PY_VERSION_HEX >= 0x03090000 && PY_VERSION_HEX < 0x030D0000
PyMemberDef g_interface_members[] = {
    {"__dictoffset__", T_PYSSIZET, offsetof(InterfaceInstance, dict), READONLY, nullptr},
    {"__weaklistoffset__", T_PYSSIZET, offsetof(InterfaceInstance, weaklist), READONLY, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
#endif

PyType_Slot g_interface_slots[] = {
#if PY_VERSION_HEX >= 0x03090000 && PY_VERSION_HEX < 0x030D0000
    {Py_tp_members, g_interface_members},
#endif
    {0, nullptr},
};

#if PY_VERSION_HEX >= 0x030D0000
constexpr unsigned kInterfaceFlags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE | Py_TPFLAGS_IMMUTABLETYPE |
                                     Py_TPFLAGS_MANAGED_DICT | Py_TPFLAGS_MANAGED_WEAKREF;
#elif PY_VERSION_HEX >= 0x030A0000
constexpr unsigned kInterfaceFlags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE | Py_TPFLAGS_IMMUTABLETYPE;
#else
constexpr unsigned kInterfaceFlags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
#endif

PyType_Spec g_base_spec = {"_module_registration.IBase", sizeof(InterfaceInstance), 0, kInterfaceFlags,
                           g_interface_slots};
PyType_Spec g_derived_spec = {"_module_registration.IDerived", sizeof(InterfaceInstance), 0, kInterfaceFlags,
                              g_interface_slots};
PyTypeObject **const g_derived_bases[] = {&g_base_interface, nullptr};

const TypeRegistration g_sequence[] = {
    {TypeKind::Class, 0, "Class", &g_class, count_post, nullptr, nullptr, nullptr, nullptr, nullptr},
    {TypeKind::Structure, 0, "Structure", &g_structure, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {TypeKind::Enumeration, 0, "Color", nullptr, nullptr, make_color, &g_color_type, nullptr, nullptr, "m.Color"},
    {TypeKind::NestedEnumeration, 0, "Mode", &g_class, nullptr, make_mode, &g_mode_type, nullptr, nullptr,
     "m.Class+Mode"},
    {TypeKind::Interface, 0, "IBase", nullptr, nullptr, nullptr, &g_base_interface, &g_base_spec, nullptr,
     nullptr},
    {TypeKind::Interface, 0, "IDerived", nullptr, nullptr, nullptr, &g_derived_interface, &g_derived_spec,
     g_derived_bases, nullptr},
};

// register_all(module, enum_factory) -> post-initialiser calls
PyObject *register_all(PyObject *, PyObject *args) {
    PyObject *module;
    if (!PyArg_ParseTuple(args, "O!O", &PyModule_Type, &module, &g_enum_factory)) {
        return nullptr;
    }
    PyObject *modules[] = {module};
    int status = fn_register_types(module, modules, 1, g_sequence, sizeof(g_sequence) / sizeof(g_sequence[0]), nullptr);
    g_enum_factory = nullptr;
    if (status != 0) {
        return nullptr;
    }
    return PyLong_FromLong(g_post_calls);
}

// type_variables() -> the four type variables (None when cleared)
PyObject *type_variables(PyObject *, PyObject *) {
    PyObject *items[] = {reinterpret_cast<PyObject *>(g_color_type), reinterpret_cast<PyObject *>(g_mode_type),
                         reinterpret_cast<PyObject *>(g_base_interface),
                         reinterpret_cast<PyObject *>(g_derived_interface)};
    PyObject *result = PyTuple_New(4);
    for (int i = 0; result != nullptr && i < 4; ++i) {
        PyObject *item = items[i] ? items[i] : Py_None;
        Py_INCREF(item);
        PyTuple_SET_ITEM(result, i, item);
    }
    return result;
}

// waits() -> [(waiting thread, thread it waits for), ...]: the threads blocked
// now in a wait for another thread's registration
PyObject *waits(PyObject *, PyObject *) {
    constexpr size_t kRoom = 64;
    registry_waits::Thread waiters[kRoom];
    registry_waits::Thread owners[kRoom];
    size_t count = registry_waits::fn_wait_records(waiters, owners, kRoom);
    count = count < kRoom ? count : kRoom;
    PyObject *result = PyList_New(static_cast<Py_ssize_t>(count));
    for (size_t i = 0; result != nullptr && i < count; ++i) {
        PyObject *pair = Py_BuildValue("(kk)", waiters[i], owners[i]);
        if (pair == nullptr) {
            Py_CLEAR(result);
            break;
        }
        PyList_SET_ITEM(result, static_cast<Py_ssize_t>(i), pair);
    }
    return result;
}

PyMethodDef g_methods[] = {
    {"waits", waits, METH_NOARGS, nullptr},
    {"register_all", register_all, METH_VARARGS, nullptr},
    {"type_variables", type_variables, METH_NOARGS, nullptr},
    {"ready_late", ready_late, METH_NOARGS, nullptr},
    {"register_late", register_late, METH_O, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_module_registration", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__module_registration(void) {
    g_class.tp_flags = g_structure.tp_flags = g_late.tp_flags = Py_TPFLAGS_DEFAULT;
    return fn_start_test_module(&g_definition);
}
