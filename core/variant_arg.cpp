#include "core/variant_arg.h"

#include <utility>

#include "core/conv_numbers.h"
#include "core/datetime_api.h"
#include "core/handles.h"
#include "core/identifiers.h"
#include "core/imports.h"

namespace {

enum PythonKind : uint32_t {
    kStr = 2,
    kBytesLike = 3,
    kBool = 4,
    kInt = 5,
    kFloat = 6,
    kDecimal = 7,
    kDecimalTuple = 8,
    kDateTime = 9,
    kDate = 10,
    kTime = 11,
    kTimeDelta = 12,
    kUuid = 13,
    kList = 14,
    kTuple = 15,
};

// Types of other modules, tested in this order: DecimalTuple is a tuple
// subclass, so it goes first.
struct ImportedKind {
    PyObject **module_name;
    PyObject **type_name;
    uint32_t kind;
};

const ImportedKind kImportedKinds[] = {
    {&PyWrpIdModuleName_Decimal, &PyWrpIdTypeName_DecimalTuple, kDecimalTuple},
    {&PyWrpIdModuleName_Decimal, &PyWrpIdTypeName_Decimal, kDecimal},
    {&PyWrpIdModuleName_Uuid, &PyWrpIdTypeName_Uuid, kUuid},
};

// 1 with *kind set, 0 when none matches, -1 with an exception.
int imported_kind_of(PyObject *obj, uint32_t *kind) {
    for (const ImportedKind &candidate : kImportedKinds) {
        PyObject *type = PyShImport_ImportType(*candidate.module_name, *candidate.type_name);
        if (type == nullptr) {
            return -1;
        }
        int matches = PyObject_IsInstance(obj, type);
        Py_DECREF(type);
        if (matches != 0) {
            *kind = candidate.kind;
            return matches;
        }
    }
    return 0;
}

// The datetime types come from the interpreter's C interface, taken afresh;
// timedelta and datetime are tested before date, which datetime derives from.
int datetime_kind_of(PyObject *obj, uint32_t *kind) {
    PyDateTime_CAPI *api = fn_import_py_datetime_api();
    if (api == nullptr) {
        return -1;
    }
    const std::pair<PyTypeObject *, uint32_t> kinds[] = {
        {api->DeltaType, kTimeDelta}, {api->DateTimeType, kDateTime}, {api->DateType, kDate}, {api->TimeType, kTime}};
    for (const auto &[type, candidate] : kinds) {
        if (PyObject_TypeCheck(obj, type)) {
            *kind = candidate;
            return 1;
        }
    }
    return 0;
}

bool is_bytes_like(PyObject *obj) {
    return (PyBytes_Check(obj) || PyByteArray_Check(obj) || PyMemoryView_Check(obj)) && PyObject_CheckBuffer(obj);
}

// The kind of a Python value of a known kind: 1, 0 for none, -1 with an exception.
int python_kind_of(PyObject *obj, uint32_t *kind) {
    if (PyBool_Check(obj)) {
        *kind = kBool;
        return 1;
    }
    if (PyLong_CheckExact(obj)) {
        *kind = kInt;
        return 1;
    }
    if (PyLong_Check(obj)) {
        int member = PyShLong_Check(obj);
        if (member != 0) {
            *kind = kInt;
            return member;
        }
    }
    if (PyFloat_Check(obj)) {
        *kind = kFloat;
        return 1;
    }
    int found = imported_kind_of(obj, kind);
    if (found == 0) {
        found = datetime_kind_of(obj, kind);
    }
    if (found != 0) {
        return found;
    }
    if (PyUnicode_Check(obj)) {
        *kind = kStr;
    } else if (is_bytes_like(obj)) {
        *kind = kBytesLike;
    } else if (PyList_CheckExact(obj)) {
        *kind = kList;
    } else if (PyTuple_CheckExact(obj)) {
        *kind = kTuple;
    } else {
        return 0;
    }
    return 1;
}

} // namespace

int fn_conv_py_variant_to_clr_variant(PyObject *obj, void *out) {
    auto *arg = static_cast<VariantArg *>(out);
    if (obj == Py_None) {
        *arg = {kVariantRefHandle, nullptr};
        return 1;
    }
    uint32_t kind;
    int found = python_kind_of(obj, &kind);
    if (found < 0) {
        return 0;
    }
    if (found > 0) {
        *arg = {kind, obj};
        return 1;
    }
    HandleKeeper keeper;
    if (fn_conv_py_obj_to_clr_gen_not_null_handle(obj, arg, keeper)) {
        return keeper.keep_for_call() ? 1 : 0;
    }
    if (PyErr_Occurred()) {
        return 0;
    }
    PyErr_SetString(PyExc_TypeError, "unknown variant type");
    return 0;
}
