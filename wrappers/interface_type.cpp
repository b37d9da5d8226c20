#include "wrappers/interface_type.h"

#include "core/deferred_types.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/identifiers.h"
#include "core/rightmost_super.h"
#include "core/sibling_bridges.h"
#include "core/wrapping.h"
#include "protocols/builtin_support.h"
#include "wrappers/bound_entry.h"

namespace zorvik {

namespace {

PyTypeObject *interface_of(const WrapperDescription &info) { return *info.interface_type; }

// GetType follows IsAssignable among the interface builtins.
constexpr size_t kGetTypeOffset = 4;

} // namespace

bool fn_interface_exact(const WrapperDescription &info, PyObject *self) {
    return Py_TYPE(self) == interface_of(info);
}

PyObject *fn_interface_new(const WrapperDescription &info, PyTypeObject *type) {
    // Only the interface itself answers for its managed side; a Python
    // implementation is made whatever state the host table is in.
    if (type == interface_of(info) && info.guard()) {
        return nullptr;
    }
    return type->tp_alloc(type, 0); // zeroed: no dictionary, no weak references yet
}

int fn_interface_init(const WrapperDescription &info, PyObject *self, PyObject *args, PyObject *kwds) {
    PyTypeObject *type = interface_of(info);
    if (Py_TYPE(self) == type) {
        PyErr_Format(PyExc_TypeError, "Can't directly instantiate the '%.100s' abstract class. '%.100s' must be subclassed.",
                     type->tp_name, type->tp_name);
        return -1;
    }
    return PyShRightmostSuper_Init(type, self, args, kwds);
}

PyObject *fn_interface_repr(const WrapperDescription &info, PyObject *self) {
    if (fn_interface_exact(info, self)) {
        return wrapPyDerivlTp_tp_str(self);
    }
    return PyShRightmostSuper_Repr(interface_of(info), self);
}

Py_hash_t fn_interface_hash(const WrapperDescription &info, PyObject *self) {
    if (fn_interface_exact(info, self)) {
        return wrapPyDerivlTp_tp_hash(self);
    }
    return PyShRightmostSuper_Hash(interface_of(info), self);
}

PyObject *fn_interface_richcompare(const WrapperDescription &info, PyObject *self, PyObject *other, int op) {
    if (fn_interface_exact(info, self)) {
        return wrapPyDerivlTp_tp_richcompare(self, other, op);
    }
    return PyShRightmostSuper_RichCompare(interface_of(info), self, other, op);
}

#if PY_VERSION_HEX >= 0x030D0000
namespace {

// From 3.13 an instance of a Python class keeps its attributes inline until
// its dictionary is asked for, and the generic setter replaces the
// dictionary without retiring those values, so lookups keep reading them.
// The setter the interpreter gives a Python class's own `__dict__` does it
// right; it is taken from a class made for the purpose.
setter interpreter_dict_setter() {
    static setter found = nullptr;
    if (found != nullptr) {
        return found;
    }
    PyObject *cls = PyObject_CallFunction(reinterpret_cast<PyObject *>(&PyType_Type), "s()N", "_DictOwner", PyDict_New());
    if (cls == nullptr) {
        return nullptr;
    }
    PyObject *descriptor = PyDict_GetItemString(reinterpret_cast<PyTypeObject *>(cls)->tp_dict, "__dict__");
    if (descriptor != nullptr && Py_TYPE(descriptor) == &PyGetSetDescr_Type) {
        found = reinterpret_cast<PyGetSetDescrObject *>(descriptor)->d_getset->set;
    }
    Py_DECREF(cls);
    if (found == nullptr) {
        PyErr_SetString(PyExc_SystemError, "no __dict__ setter of a Python class found");
    }
    return found;
}

} // namespace
#endif

int fn_interface_set_dict(const WrapperDescription &info, PyObject *self, PyObject *value) {
    // A wrapper's dictionary holds its binding; a Python implementation's is
    // its own business.
    if (fn_interface_exact(info, self)) {
        PyErr_SetString(PyExc_AttributeError, "the __dict__ attribute is read-only");
        return -1;
    }
#if PY_VERSION_HEX >= 0x030D0000
    if (value != nullptr) {
        setter set = interpreter_dict_setter();
        return set != nullptr ? set(self, value, nullptr) : -1;
    }
#endif
    return PyObject_GenericSetDict(self, value, nullptr);
}

PyObject *fn_interface_get_type(const WrapperDescription &info, PyObject *self) {
    if (!fn_interface_exact(info, self)) {
        PyErr_SetString(PyExc_NotImplementedError, "get_type method should be implemented in subclasses");
        return nullptr;
    }
    InterfaceBinding binding;
    if (!binding.require(info, self, "get_type", false)) {
        return nullptr;
    }
    auto *entry = reinterpret_cast<int32_t (*)(void *, void **)>(fn_bound_entry(info.table, info.builtins + kGetTypeOffset));
    if (entry == nullptr) {
        return nullptr;
    }
    void *type = nullptr;
    entry(binding.handle(), &type);
    if (PyErr_Occurred()) { // a failure whatever the status says
        PyShWrp_FreeGcHandlePtr(type);
        return nullptr;
    }
    return wrpPye_tran_clr_to_py_FFFFFFF_Type(type);
}

PyObject *fn_interface_reinterpret(const WrapperDescription &info, PyObject *obj) {
    return fn_protocol_refuse_reinterpret(obj, interface_of(info));
}

PyObject *fn_interface_property_get(PyObject *self, void *closure) {
    const auto &property = *static_cast<const PropertyDescription *>(closure);
    InterfaceBinding binding;
    if (!binding.require(property.type, self, property.name, true)) {
        return nullptr;
    }
    return fn_property_read(property, binding.handle());
}

int fn_interface_property_set(PyObject *self, PyObject *value, void *closure) {
    const auto &property = *static_cast<const PropertyDescription *>(closure);
    if (value == nullptr) {
        PyErr_Format(PyExc_AttributeError, "'%.100s' object does not support deletion of '%s' property",
                     Py_TYPE(self)->tp_name, property.name);
        return -1;
    }
    InterfaceBinding binding;
    if (!binding.require(property.type, self, property.name, true)) {
        return -1;
    }
    return fn_property_write(property, binding.handle(), value);
}

int fn_interface_to_managed(const WrapperDescription &info, PyObject *obj, void *record) {
    auto *out = static_cast<VariantArg *>(record);
    if (obj == Py_None) {
        *out = VariantArg{kVariantRefHandle, nullptr};
        return 1;
    }
    PyTypeObject *type = interface_of(info);
    int instance = type != nullptr ? PyObject_IsInstance(obj, reinterpret_cast<PyObject *>(type)) : 0;
    if (instance < 0) {
        if (!fn_error_is_refusal()) {
            return 0;
        }
        PyErr_Clear(); // an instance test that fails is no instance
        instance = 0;
    }
    if (instance) {
        InterfaceBinding binding;
        if (binding.lookup(obj)) {
            // The binding's handle is used after the converter returns.
            if (!binding.keep_for_call()) {
                return 0;
            }
            *out = VariantArg{kVariantRefHandle, binding.handle()};
        } else if (PyErr_Occurred()) {
            return 0;
        } else {
            *out = VariantArg{kVariantLentObject, obj}; // a Python implementation, lent for the call
        }
        return 1;
    }
    return fn_accept_foreign(info, obj, out);
}

PyObject *fn_interface_to_python(const WrapperDescription &info, const VariantArg &arg) {
    if (arg.kind == kVariantLentObject || arg.kind == kVariantOwnedObject || arg.value == nullptr) {
        return fn_conv_clr_twinorgntp_to_py_twinorgntp(arg, interface_of(info));
    }
    return fn_interface_handle_to_python(info, arg.value);
}

} // namespace zorvik
