// Test-only module `_generic_elements`: hands a Python object to a native
// entry through the element traits of a generic code, as every generic kind
// passes an element, and reports what the entry was given.
#include <string>

#include "core/call_scope.h"
#include "generated_elements.h"
#include "tests/native/test_module.h"

namespace {

// The elements by the module's variables (ZORVIK_MODULE_VARIABLE).
#define ZORVIK_ELEMENT(code) {#code, zorvik_test_variable::wrpPygn_elem_##code}
const struct {
    const char *code;
    zorvik_test_variable::Index element;
} kElements[] = {
    ZORVIK_ELEMENT(1C150A13), ZORVIK_ELEMENT(AA81E28F), ZORVIK_ELEMENT(F74F45EF), ZORVIK_ELEMENT(A4A4219C),
    ZORVIK_ELEMENT(B3A70401), ZORVIK_ELEMENT(728689B6), ZORVIK_ELEMENT(1345708E), ZORVIK_ELEMENT(98B5B8CE),
    ZORVIK_ELEMENT(0134E954), ZORVIK_ELEMENT(78C1ECB3), ZORVIK_ELEMENT(AB001DF4),
};
#undef ZORVIK_ELEMENT

const zorvik::GenericElement &element_of(zorvik_test_variable::Index index) {
    return *static_cast<const zorvik::GenericElement *>(zorvik_test::variable(index));
}

// What the entry below was last given, as the test reads it.
PyObject *g_given = nullptr;

void give(PyObject *given) {
    Py_XSETREF(g_given, given);
}

PyObject *address(const void *pointer) { return PyLong_FromVoidPtr(const_cast<void *>(pointer)); }

// The entries: a leading argument that must arrive unchanged, then the element.
template <typename T> int32_t number_entry(int32_t lead, T element) {
    give(Py_BuildValue("(iN)", lead, std::is_floating_point_v<T> ? PyFloat_FromDouble(static_cast<double>(element))
                                                                 : PyLong_FromLongLong(static_cast<long long>(element))));
    return 1;
}
int32_t unsigned_entry(int32_t lead, uint64_t element) {
    give(Py_BuildValue("(iN)", lead, PyLong_FromUnsignedLongLong(element)));
    return 1;
}
int32_t handle_entry(int32_t lead, void *handle) {
    give(Py_BuildValue("(iN)", lead, address(handle)));
    return 1;
}
int32_t variant_entry(int32_t lead, VariantArg *arg) {
    give(Py_BuildValue("(i(IN))", lead, arg->kind, address(arg->value)));
    return 1;
}
int32_t string_entry(int32_t lead, PyStringArg *text) {
    give(Py_BuildValue("(i(ii))", lead, text->length, text->bytes_per_char));
    return 1;
}
int32_t bytes_entry(int32_t lead, PyBytesArg *bytes) {
    give(Py_BuildValue("(i(Ii))", lead, bytes->held, bytes->length));
    return 1;
}
int32_t nullable_entry(int32_t lead, NullableHandleIn record) {
    if (!record.has_value) {
        give(Py_BuildValue("(i(I))", lead, record.has_value));
    } else {
        give(Py_BuildValue("(i(IIN))", lead, record.has_value, record.value->kind, address(record.value->value)));
    }
    return 1;
}

void *entry_of(zorvik::ElementNative native) {
    using zorvik::ElementNative;
    switch (native) {
    case ElementNative::Handle: return reinterpret_cast<void *>(&handle_entry);
    case ElementNative::Variant: return reinterpret_cast<void *>(&variant_entry);
    case ElementNative::Int8: return reinterpret_cast<void *>(&number_entry<int8_t>);
    case ElementNative::Int32: return reinterpret_cast<void *>(&number_entry<int32_t>);
    case ElementNative::UInt64: return reinterpret_cast<void *>(&unsigned_entry);
    case ElementNative::Single: return reinterpret_cast<void *>(&number_entry<float>);
    case ElementNative::String: return reinterpret_cast<void *>(&string_entry);
    case ElementNative::Bytes: return reinterpret_cast<void *>(&bytes_entry);
    case ElementNative::NullableHandle: return reinterpret_cast<void *>(&nullable_entry);
    default: return nullptr;
    }
}

// pass_element(code, obj): (lead, what the entry got), or the converter's error.
PyObject *pass_element(PyObject *, PyObject *args) {
    const char *code;
    PyObject *obj;
    if (!PyArg_ParseTuple(args, "sO", &code, &obj)) {
        return nullptr;
    }
    for (const auto &known : kElements) {
        if (std::string(code) == known.code) {
            // Borrowed handles stay valid for the call.
            return zorvik_test::in_call([&]() -> PyObject * {
                zorvik::ElementArg arg;
                if (!arg.convert(element_of(known.element), obj)) {
                    return nullptr;
                }
                zorvik::fn_call_with_element<int32_t>(entry_of(arg.native), arg, int32_t{7});
                PyObject *given = g_given;
                g_given = nullptr;
                return given;
            });
        }
    }
    PyErr_Format(PyExc_KeyError, "no element %s here", code);
    return nullptr;
}

PyMethodDef g_methods[] = {
    {"pass_element", pass_element, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_generic_elements", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__generic_elements(void) { return fn_start_test_module(&g_definition); }
