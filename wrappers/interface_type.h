// The Python-implementable interface template: a heap type made from a
// PyType_Spec at registration, whose instances are of two sorts.
//
// - Bound: the attribute `_qelsc2p_handle` holds a safe target handle of a
//   managed object; members forward to the interface's host table.
// - Unbound: anything else.  An unbound instance of a Python subclass is a
//   Python implementation: it travels to the managed side as itself (a
//   VariantArg of kind 2) and the managed side calls it back through the
//   reverse entries (wrappers/reverse_entry.h).  Its members that the
//   subclass does not override raise NotImplementedError.
//
// The slots answer for instances of exactly the interface type through the
// managed object and leave every other instance to the class that follows
// the interface chain in its method resolution order.
#ifndef ZORVIK_WRAPPERS_INTERFACE_TYPE_H
#define ZORVIK_WRAPPERS_INTERFACE_TYPE_H

#include "core/base_slots.h"
#include "core/handles.h"
#include "core/python.h"
#include "wrappers/interface_binding.h"
#include "wrappers/value_type.h"

namespace zorvik {

// True when `self` is an instance of exactly the interface (not a subclass).
bool fn_interface_exact(const WrapperDescription &info, PyObject *self);

PyObject *fn_interface_new(const WrapperDescription &info, PyTypeObject *type);
int fn_interface_init(const WrapperDescription &info, PyObject *self, PyObject *args, PyObject *kwds);
PyObject *fn_interface_repr(const WrapperDescription &info, PyObject *self);
Py_hash_t fn_interface_hash(const WrapperDescription &info, PyObject *self);
PyObject *fn_interface_richcompare(const WrapperDescription &info, PyObject *self, PyObject *other, int op);
int fn_interface_set_dict(const WrapperDescription &info, PyObject *self, PyObject *value);

PyObject *fn_interface_get_type(const WrapperDescription &info, PyObject *self);
PyObject *fn_interface_reinterpret(const WrapperDescription &info, PyObject *obj);

// Getset rows of interface properties (closure: a PropertyDescription).
PyObject *fn_interface_property_get(PyObject *self, void *closure);
int fn_interface_property_set(PyObject *self, PyObject *value, void *closure);

// Converters.  To managed ("O&", VariantArg out): None a null handle, a bound
// instance its handle, an unbound one itself (kind 2, borrowed), another
// wrapped managed object its handle when assignable.  To Python: kind 2 and
// 6 give the Python object itself, a handle a new bound instance of exactly
// the interface (fn_interface_handle_to_python, wrappers/value_type.h).
int fn_interface_to_managed(const WrapperDescription &info, PyObject *obj, void *record);
PyObject *fn_interface_to_python(const WrapperDescription &info, const VariantArg &arg);

template <const WrapperDescription &Info> struct InterfaceSlots {
    static PyObject *create(PyTypeObject *type, PyObject *, PyObject *) { return fn_interface_new(Info, type); }
    static int init(PyObject *self, PyObject *args, PyObject *kwds) { return fn_interface_init(Info, self, args, kwds); }
    static PyObject *repr(PyObject *self) { return fn_interface_repr(Info, self); }
    static Py_hash_t hash(PyObject *self) { return fn_interface_hash(Info, self); }
    static PyObject *richcompare(PyObject *self, PyObject *other, int op) {
        return fn_interface_richcompare(Info, self, other, op);
    }
    static int set_dict(PyObject *self, PyObject *value, void *) { return fn_interface_set_dict(Info, self, value); }
    static PyObject *get_type(PyObject *self, PyObject *) { return fn_interface_get_type(Info, self); }
    static PyObject *asserttp(PyObject *cls, PyObject *) {
        return PyBool_FromLong(cls == reinterpret_cast<PyObject *>(*Info.interface_type));
    }
    static PyObject *reinterpret(PyObject *, PyObject *obj) { return fn_interface_reinterpret(Info, obj); }
};

} // namespace zorvik

// The nine builtins ending an interface's method table.
#define ZORVIK_INTERFACE_BUILTINS(info)                                                                              \
    {"_type_of", zorvik::WrapperBuiltins<info>::type_of, METH_NOARGS | METH_STATIC, nullptr},                        \
        {"_cast_to", zorvik::WrapperBuiltins<info>::cast_to, METH_O | METH_STATIC, nullptr},                         \
        {"_cast_from", zorvik::fn_static_class_no_cast, METH_O, nullptr},                                            \
        {"_reinterpret_obj", zorvik::InterfaceSlots<info>::reinterpret, METH_O | METH_STATIC, nullptr},              \
        {"_cast_as", zorvik::WrapperBuiltins<info>::cast_as, METH_O | METH_STATIC, nullptr},                         \
        {"_is_assignable", zorvik::WrapperBuiltins<info>::is_assignable, METH_O | METH_STATIC, nullptr},             \
        {"get_type", zorvik::InterfaceSlots<info>::get_type, METH_NOARGS, nullptr},                                  \
        {"_qelsc2p_asserttp", zorvik::InterfaceSlots<info>::asserttp, METH_NOARGS | METH_CLASS, nullptr},            \
        {"_qelsc2p_gettpextrabind", zorvik::WrapperBuiltins<info>::extra_bind, METH_NOARGS | METH_STATIC, nullptr}

// The head of an interface's getset table: its instance dictionary.
#define ZORVIK_INTERFACE_DICT(info)                                                                                  \
    {"__dict__", PyObject_GenericGetDict, zorvik::InterfaceSlots<info>::set_dict, nullptr, nullptr}

#if PY_VERSION_HEX >= 0x03090000 && PY_VERSION_HEX < 0x030D0000
#define ZORVIK_INTERFACE_LAYOUT_SLOT {Py_tp_members, wrapPyDerivlTp_layout_members},
#else
#define ZORVIK_INTERFACE_LAYOUT_SLOT
#endif

// The slots of an interface's PyType_Spec.
#define ZORVIK_INTERFACE_SLOTS(info, methods, getset)                                                                \
    {Py_tp_dealloc, reinterpret_cast<void *>(wrapPyDerivlTp_tp_dealloc)},                                            \
        {Py_tp_repr, reinterpret_cast<void *>(zorvik::InterfaceSlots<info>::repr)},                                  \
        {Py_tp_hash, reinterpret_cast<void *>(zorvik::InterfaceSlots<info>::hash)},                                  \
        {Py_tp_traverse, reinterpret_cast<void *>(wrapPyDerivlTp_tp_traverse)},                                      \
        {Py_tp_clear, reinterpret_cast<void *>(wrapPyDerivlTp_tp_clear)},                                            \
        {Py_tp_richcompare, reinterpret_cast<void *>(zorvik::InterfaceSlots<info>::richcompare)},                    \
        {Py_tp_methods, methods},                                                                                    \
        {Py_tp_getset, getset},                                                                                      \
        {Py_tp_init, reinterpret_cast<void *>(zorvik::InterfaceSlots<info>::init)},                                  \
        {Py_tp_new, reinterpret_cast<void *>(zorvik::InterfaceSlots<info>::create)},                                 \
        ZORVIK_INTERFACE_LAYOUT_SLOT{0, nullptr}

#endif
