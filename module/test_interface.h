// What the test-only modules (tests/native) reach the module's internals
// through: one table the module hands them at run time, so that the module's
// dynamic symbol table holds its entries alone and no library loaded beside
// it binds to a name of its internals.  The functions they call are read
// from their objects at build time (tools/test_interface.py): the module
// holds their addresses, each test module a jump through a slot of its own
// per function, filled as it starts.  The variables they read are those
// listed here.  The module hands the table as the capsule of its attribute
// `_test_interface`, which a re-made module object of the same file (a new
// import after the module left sys.modules) keeps in its copied dict; a test
// module checks the capsule's name, the file the table lies in and the
// table's first fields before it reads any other (tests/native/test_module.h).
#ifndef ZORVIK_MODULE_TEST_INTERFACE_H
#define ZORVIK_MODULE_TEST_INTERFACE_H

#include <cstddef>
#include <cstdint>

#include "core/python.h"

// Only the interpreters whose PyType_Spec takes the layout's members have them.
#if PY_VERSION_HEX >= 0x03090000 && PY_VERSION_HEX < 0x030D0000
#define ZORVIK_TEST_LAYOUT_MEMBERS(X) X(wrapPyDerivlTp_layout_members)
#else
#define ZORVIK_TEST_LAYOUT_MEMBERS(X)
#endif

// The module's variables a test module reads, by name.
#define ZORVIK_TEST_VARIABLES(X)                                                                                    \
    X(PyDateTimeAPI)                                                                                                \
    X(PyShSafeTargetHandle_New)                                                                                     \
    ZORVIK_TEST_LAYOUT_MEMBERS(X)                                                                                   \
    X(wrpPye_tyds_ArrayWrapper)                                                                                     \
    X(wrpPye_tyds_StreamWrapper)                                                                                    \
    X(wrpPye_tyds_ShlBufferView)                                                                                    \
    X(m_all_statconceptp_pytocsfx)                                                                                  \
    X(wrpPy_tyif_49E9716C_Point)                                                                                    \
    X(wrpPygn_elem_1C150A13)                                                                                        \
    X(wrpPygn_elem_AA81E28F)                                                                                        \
    X(wrpPygn_elem_F74F45EF)                                                                                        \
    X(wrpPygn_elem_A4A4219C)                                                                                        \
    X(wrpPygn_elem_B3A70401)                                                                                        \
    X(wrpPygn_elem_728689B6)                                                                                        \
    X(wrpPygn_elem_1345708E)                                                                                        \
    X(wrpPygn_elem_98B5B8CE)                                                                                        \
    X(wrpPygn_elem_0134E954)                                                                                        \
    X(wrpPygn_elem_78C1ECB3)                                                                                        \
    X(wrpPygn_elem_AB001DF4)

namespace zorvik_test_variable {
enum Index : size_t {
#define ZORVIK_TEST_VARIABLE_INDEX(name) name,
    ZORVIK_TEST_VARIABLES(ZORVIK_TEST_VARIABLE_INDEX)
#undef ZORVIK_TEST_VARIABLE_INDEX
        count
};
} // namespace zorvik_test_variable

// Changes whenever the layout below does.
constexpr uint64_t kTestInterfaceMagic = 0x7a74657374690002u;

constexpr const char kTestInterfaceAttribute[] = "_test_interface";
constexpr const char kTestInterfaceCapsule[] = "zorvik.imaging._test_interface";

// Every layout starts with its magic and its size.
struct TestInterface {
    uint64_t magic;
    size_t size;
    size_t function_count;
    uint64_t function_hash; // of the functions' names, in their order
    void *const *functions;
    size_t variable_count;
    void *const *variables; // by zorvik_test_variable::Index
};

extern const TestInterface g_test_interface;

// Adds the capsule of g_test_interface to the root module: 0, or -1 with the
// error.
int fn_add_test_interface(PyObject *root);

#endif
