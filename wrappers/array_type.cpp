#include "wrappers/array_type.h"

#include "core/base_slots.h"
#include "core/call_scope.h"
#include "core/handle_keeping.h"
#include "core/handles.h"
#include "protocols/builtin_support.h"
#include "protocols/call_checks.h"
#include "protocols/list_surface_items.h"
#include "protocols/types.h"
#include "wrappers/array_items.h"

namespace zorvik {

using array_items::entry;

namespace {

// The kinds under which the managed side reads a Python list or another
// sized sequence passed for an array.
constexpr uint32_t kPythonList = 2, kPythonSequence = 3;

int refuse_array(PyObject *obj) {
    PyErr_Format(PyExc_TypeError, "can't build Array value from '%s'", Py_TYPE(obj)->tp_name);
    return 0;
}

// The answer of a search entry about `value`: false with an exception.
bool ask_about(const ArrayDescription &array, PyObject *self, uint16_t which, PyObject *value, int32_t *answer) {
    void *handle;
    CallScope scope; // what the call uses stays valid until it ends
    ElementArg arg;
    if (!fn_protocol_self_handle(self, &handle) || !arg.convert(array.element, value)) {
        return false;
    }
    *answer = fn_call_with_element<int32_t>(entry(array, which), arg, handle);
    return !PyErr_Occurred();
}

PyObject *none_unless_failed() { return PyErr_Occurred() ? nullptr : fn_py_return_none(); }

} // namespace

int fn_array_to_managed(const WrapperDescription &info, uint16_t assignable, PyObject *obj, void *record) {
    auto *out = static_cast<VariantArg *>(record);
    *out = VariantArg{kVariantRefHandle, nullptr};
    if (obj == Py_None) {
        return 1;
    }
    if (info.type != nullptr && PyObject_TypeCheck(obj, info.type)) {
        return fn_protocol_self_handle(obj, &out->value) ? 1 : 0;
    }
    HandleKeeper keeper;
    const ArgumentLookup found = fn_lookup_argument_handle(obj, &out->value, keeper);
    if (found == ArgumentLookup::Failed) {
        return 0;
    }
    if (found == ArgumentLookup::Found) {
        if (info.guard()) {
            return 0;
        }
        int32_t accepted = reinterpret_cast<int32_t (*)(void *)>(info.table->get().slot(assignable))(out->value);
        if (PyErr_Occurred()) {
            return 0;
        }
        if (accepted == 0) {
            return refuse_array(obj);
        }
        // The call uses the handle after this returns.
        return keeper.keep_for_call() ? 1 : 0;
    }
    if (PyList_Check(obj)) {
        *out = VariantArg{kPythonList, obj};
        return 1;
    }
    PySequenceMethods *sequence = Py_TYPE(obj)->tp_as_sequence;
    if (PySequence_Check(obj) && sequence != nullptr && sequence->sq_length != nullptr) {
        *out = VariantArg{kPythonSequence, obj};
        return 1;
    }
    return refuse_array(obj);
}

int fn_refuse_lent_sequence(PyObject *obj, const void *record) {
    const uint32_t kind = static_cast<const VariantArg *>(record)->kind;
    if (kind == kPythonList || kind == kPythonSequence) {
        PyErr_Format(PyExc_TypeError, "the call writes into this array: a '%.200s' would not receive it, pass an array",
                     Py_TYPE(obj)->tp_name);
        return 0;
    }
    return 1;
}

Py_ssize_t fn_array_sq_length(const ArrayDescription &array, PyObject *self) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    Py_ssize_t length;
    return array_items::handle_and_length(array, self, &handle, &length) ? length : -1;
}

PyObject *fn_array_length(const ArrayDescription &array, PyObject *self) {
    Py_ssize_t length = fn_array_sq_length(array, self);
    return length < 0 ? nullptr : PyLong_FromSsize_t(length);
}

PyObject *fn_array_sq_item(const ArrayDescription &array, PyObject *self, Py_ssize_t index) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    return fn_protocol_self_handle(self, &handle) ? array_items::read_item(array, handle, index) : nullptr;
}

int fn_array_sq_contains(const ArrayDescription &array, PyObject *self, PyObject *value) {
    int32_t answer;
    return ask_about(array, self, kArraySqContains, value, &answer) ? answer != 0 : -1;
}

PyObject *fn_array_contains(const ArrayDescription &array, PyObject *self, PyObject *value) {
    int answer = fn_array_sq_contains(array, self, value);
    return answer < 0 ? nullptr : PyBool_FromLong(answer);
}

PyObject *fn_array_count(const ArrayDescription &array, PyObject *self, PyObject *value) {
    int32_t answer;
    return ask_about(array, self, kArrayCountOf, value, &answer) ? PyLong_FromLong(answer) : nullptr;
}

PyObject *fn_array_index(const ArrayDescription &array, PyObject *self, PyObject *args) {
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    void *handle;
    CallScope scope; // what the call uses stays valid until it ends
    ElementSlot value{&array.element, {}};
    Py_ssize_t start = 0, stop = 0;
    int32_t start32, stop32;
    // The element is converted first: its refusal comes before any bound's.
    if (!PyArg_ParseTuple(args, "O&|nn:index", fn_convert_element_slot, &value, &start, &stop) ||
        !fn_index_to_int32(start, &start32) || !fn_index_to_int32(stop, &stop32) ||
        !fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    return list_surface::found_index(fn_call_with_element<int32_t>(
        entry(array, kArrayIndexBy), value.arg, handle, int32_t(given > 1), start32, int32_t(given > 2), stop32));
}

PyObject *fn_array_sort(const ArrayDescription &array, PyObject *self, PyObject *args, PyObject *kwds) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    static const char *const keywords[] = {"key", "reverse", nullptr};
    PyObject *key = Py_None;
    int reverse = 0;
    void *handle;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "|Op:sort", const_cast<char **>(keywords), &key, &reverse) ||
        !fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    if (key != Py_None) {
        PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
        return nullptr;
    }
    reinterpret_cast<void (*)(void *, int32_t)>(entry(array, kArraySort))(handle, reverse != 0 ? 1 : 0);
    return none_unless_failed();
}

PyObject *fn_array_reverse(const ArrayDescription &array, PyObject *self) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    reinterpret_cast<void (*)(void *)>(entry(array, kArrayReverse))(handle);
    return none_unless_failed();
}

PyTypeObject fn_array_type(const char *name, newfunc create, PyMethodDef *methods, PyGetSetDef *getset,
                           PySequenceMethods *sequence, PyMappingMethods *mapping, getiterfunc iterate) {
    return fn_wrapper_type({name, false, &wrpPye_tyds_ArrayWrapper, create, wrapClrObject_tp_init_fault, nullptr,
                            methods, getset, sequence, mapping, iterate});
}

} // namespace zorvik
