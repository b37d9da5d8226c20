// The start of a test-only module.  It calls into the module itself, so the
// module must have started, once, by its own entry: it is imported first,
// and the test module makes only its own module object, registering nothing.
// It reaches the module through the test interface the module hands it
// (module/test_interface.h): the functions it calls are jumps through its
// slots (tools/test_interface.py), which it fills from that interface here,
// and the module's variables are read through ZORVIK_MODULE_VARIABLE.  A
// test module meets only the module file it was built for
// (ZORVIK_TEST_MODULE_FILE): whatever stands in sys.modules as the module is
// read no further than its capsule's name and its table's address before
// the file that table lies in is known to be that one; another build's file,
// or a copy first on sys.path, is refused with an ImportError naming both,
// and so is an object that hands no interface.
#ifndef ZORVIK_TESTS_NATIVE_TEST_MODULE_H
#define ZORVIK_TESTS_NATIVE_TEST_MODULE_H

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>

#include "core/call_scope.h"
#include "core/python.h"
#include "module/test_interface.h"

// tools/test_interface.py writes them for every test module.
extern "C" void *zorvik_test_slots[];
extern "C" const size_t zorvik_test_slot_count;
extern "C" const uint64_t zorvik_test_slot_hash;
extern "C" const char zorvik_test_stubs[]; // the first jump; each takes 16 bytes
extern "C" const size_t zorvik_test_stub_count;

namespace zorvik_test {

// The module's interface, once this test module has started.
inline const TestInterface *g_interface = nullptr;

inline bool same_file(const char *one, const char *other) {
    struct stat first, second;
    return stat(one, &first) == 0 && stat(other, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Sets `handed` to the test interface `module` hands over as its capsule,
// or to null when it hands none; false with the error of a failed look-up.
inline bool handed_interface(PyObject *module, const void **handed) {
    *handed = nullptr;
    PyObject *capsule = PyObject_GetAttrString(module, kTestInterfaceAttribute);
    if (capsule == nullptr) {
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) {
            return false;
        }
        PyErr_Clear();
        return true;
    }
    if (PyCapsule_IsValid(capsule, kTestInterfaceCapsule)) {
        *handed = PyCapsule_GetPointer(capsule, kTestInterfaceCapsule);
    }
    Py_DECREF(capsule);
    return true;
}

// Takes the interface of `module` (what stands in sys.modules as
// zorvik.imaging), or fails with ImportError.
inline bool take_interface(PyObject *module, const char *name) {
    const void *handed;
    if (!handed_interface(module, &handed)) {
        return false;
    }
    // The table is static data of the file that made the capsule: the file
    // it lies in is the one the module was loaded from.  No table starts at
    // an address its alignment rules out: what is there is not read.
    Dl_info where;
    if (handed == nullptr || reinterpret_cast<uintptr_t>(handed) % alignof(TestInterface) != 0 ||
        dladdr(handed, &where) == 0 || where.dli_fname == nullptr) {
        PyObject *file = PyObject_GetAttrString(module, "__file__");
        if (file == nullptr) {
            if (!PyErr_ExceptionMatches(PyExc_AttributeError)) {
                return false;
            }
            PyErr_Clear();
            Py_INCREF(Py_None);
            file = Py_None;
        }
        PyErr_Format(PyExc_ImportError,
                     "%s was built for the module %s, but the zorvik.imaging in sys.modules (its __file__ %R) "
                     "hands no test interface",
                     name, ZORVIK_TEST_MODULE_FILE, file);
        Py_DECREF(file);
        return false;
    }
    if (!same_file(where.dli_fname, ZORVIK_TEST_MODULE_FILE)) {
        PyObject *file = PyUnicode_DecodeFSDefault(where.dli_fname);
        if (file == nullptr) {
            return false;
        }
        PyErr_Format(PyExc_ImportError,
                     "%s was built for the module %s, but zorvik.imaging was loaded from %R "
                     "(another build's module file, or a copy, came first on sys.path)",
                     name, ZORVIK_TEST_MODULE_FILE, file);
        Py_DECREF(file);
        return false;
    }
    // Every layout starts with its magic and size: they are read first.
    const TestInterface *tests = static_cast<const TestInterface *>(handed);
    if (tests->magic != kTestInterfaceMagic || tests->size != sizeof(TestInterface) ||
        tests->function_count != zorvik_test_slot_count || tests->function_hash != zorvik_test_slot_hash ||
        tests->variable_count != zorvik_test_variable::count) {
        PyErr_Format(PyExc_ImportError, "%s was built for another test interface than %s holds", name,
                     ZORVIK_TEST_MODULE_FILE);
        return false;
    }
    std::memcpy(zorvik_test_slots, tests->functions, tests->function_count * sizeof(void *));
    g_interface = tests;
    return true;
}

// The address of the module's variable of that index.
inline void *variable(size_t index) { return g_interface->variables[index]; }

// The module's own address of a function this test module calls: the test
// module's name of it is a jump through a slot, which the module would not
// know for its own where it compares a function's address (a sealed
// wrapper's tp_dealloc, core/handles.cpp).
template <typename Fn> Fn module_function(Fn function) {
    uintptr_t offset = reinterpret_cast<uintptr_t>(function) - reinterpret_cast<uintptr_t>(zorvik_test_stubs);
    if (offset % 16 != 0 || offset / 16 >= zorvik_test_stub_count) {
        return function;
    }
    return reinterpret_cast<Fn>(zorvik_test_slots[offset / 16]);
}

// body() inside a call of its own, as a managed entry's call converts.
template <typename Body> PyObject *in_call(Body body) {
    return zorvik::fn_call_in_scope([](void *context) -> PyObject * { return (*static_cast<Body *>(context))(); },
                                    &body);
}

} // namespace zorvik_test

// The module's variable `name` (listed in ZORVIK_TEST_VARIABLES), once the
// test module has started.
#define ZORVIK_MODULE_VARIABLE(name)                                                                                 \
    (*static_cast<decltype(&(name))>(zorvik_test::variable(zorvik_test_variable::name)))

// The new module made from `definition`, or null with the import's error.
inline PyObject *fn_start_test_module(PyModuleDef *definition) {
    PyObject *module = PyImport_ImportModule("zorvik.imaging");
    if (module == nullptr) {
        return nullptr;
    }
    bool taken = zorvik_test::take_interface(module, definition->m_name);
    Py_DECREF(module);
    return taken ? PyModule_Create(definition) : nullptr;
}

#endif
