/*
 * Defines the constant table of function and variable addresses that the test modules read, and
 * hangs it on the root module as a capsule. The table is static data, so the capsule carries no
 * destructor.
 */
#include "module/test_interface.h"

#include "core/base_slots.h"
#include "core/callback_tables.h"
#include "core/capsule_api.h"
#include "core/datetime_api.h"
#include "generated_declarations.h"
#include "generated_elements.h"
#include "protocols/buffer_view.h"
#include "protocols/stream.h"
#include "protocols/types.h"

// tools/test_interface.py writes them from the test modules' objects.
extern "C" void *const zorvik_test_functions[];
extern "C" const size_t zorvik_test_function_count;
extern "C" const uint64_t zorvik_test_function_hash;

namespace {

void *const kVariables[] = {
#define ZORVIK_TEST_VARIABLE_ADDRESS(name) const_cast<void *>(static_cast<const void *>(&(name))),
    ZORVIK_TEST_VARIABLES(ZORVIK_TEST_VARIABLE_ADDRESS)
#undef ZORVIK_TEST_VARIABLE_ADDRESS
};
// The table and the Index enumeration expand from one macro list, so an Index value picks its own
// variable's address.
static_assert(sizeof(kVariables) / sizeof(kVariables[0]) == zorvik_test_variable::count);

} // namespace

const TestInterface g_test_interface = {
    kTestInterfaceMagic, sizeof(TestInterface), zorvik_test_function_count, zorvik_test_function_hash,
    zorvik_test_functions, zorvik_test_variable::count, kVariables,
};

int fn_add_test_interface(PyObject *root) {
    PyObject *capsule =
        PyCapsule_New(const_cast<TestInterface *>(&g_test_interface), kTestInterfaceCapsule, nullptr);
    // PyModule_AddObject takes over the reference only on success, so a failure leaves the capsule
    // to be released here.
    if (capsule == nullptr || PyModule_AddObject(root, kTestInterfaceAttribute, capsule) != 0) {
        Py_XDECREF(capsule);
        return -1;
    }
    return 0;
}
