// The structure and class templates: a static Python type whose instances
// own a handle to a managed boxed value (structure) or reference object
// (class), with constructors, methods, properties and static members driven
// by generated data (wrappers/dispatch.h), converters in both directions and
// the type builtins.
//
// Per type the generator emits its host table, a WrapperDescription, the named
// validity guard, converters and post-initialiser, the method and property
// tables (own members, then ZORVIK_*_BUILTINS) and the type object.
#ifndef ZORVIK_WRAPPERS_VALUE_TYPE_H
#define ZORVIK_WRAPPERS_VALUE_TYPE_H

#include "core/base_slots.h"
#include "core/deferred_types.h"
#include "core/handle_release.h"
#include "core/host_table.h"
#include "core/python.h"
#include "core/wrapping.h"
#include "protocols/disposable.h"
#include "wrappers/dispatch.h"

namespace zorvik {

struct WrapperDescription {
    PyTypeObject *type;
    const char *name;        // short name, for converter texts
    uint32_t kind;           // kVariantStcHandle (structure) or kVariantRefHandle (class)
    LazyHostTable *table; // binds on first use
    bool (*guard)();         // the type's validity guard
    uint16_t builtins;       // index of btp_TypeOf
    bool cast_from;          // btp_CastFrom follows btp_CastTo
    bool static_class;       // btp_TypeOf only: the other builtins answer without the managed side
    // A Python-implementable interface: the variable its heap type is kept in
    // once registered.  Its instances hold their handle in a safe target handle.
    PyTypeObject *const *interface_type = nullptr;
    // An interface Python code cannot implement: a static type whose casts
    // take the object in a VariantArg and whose table has no
    // btp_ReInterpretObj and ends with btp_GetTpExtraBind.
    bool sealed_interface = false;
};

struct PropertyDescription {
    const WrapperDescription &type;
    const char *name;
    uint16_t get;
    Thunk get_thunk;
    ResultDescription result;
    int16_t set; // -1: read-only
    Thunk set_thunk;
    Converter convert;
    ParamTarget set_target = ParamTarget::Value; // Buffer: a bytes-like value held for the call
};

struct StaticDescription {
    const WrapperDescription &type;
    uint16_t entry;
    Thunk thunk;
    ResultDescription result;
    int16_t set; // the setsa_ entry of a settable member; -1: none
    Thunk set_thunk;
    Converter convert;
    ParamTarget set_target = ParamTarget::Value; // Buffer: a bytes-like value held for the call
};

struct MixedForms {
    const char *name;
    PyMethodDef *static_form;
    PyMethodDef *instance_form;
};

// Getters and setters of PyGetSetDef rows whose closure is a PropertyDescription or
// (getter only) a StaticDescription.
PyObject *fn_property_get(PyObject *self, void *closure);
int fn_property_set(PyObject *self, PyObject *value, void *closure);
PyObject *fn_static_get(PyObject *unused, void *closure);
// The static method set_<name> of a settable static member: None, or null
// with the error.
PyObject *fn_static_set(const StaticDescription &member, PyObject *value);
template <const StaticDescription &Member> PyObject *static_setter(PyObject *, PyObject *value) {
    return fn_static_set(Member, value);
}

// Installs the static-field and mixed-method descriptors; 0, or -1 with
// ImportError -1020.
int fn_post_initialise(const WrapperDescription &info, PyGetSetDef *statics, size_t static_count, const MixedForms *mixed,
                       size_t mixed_count);

// Creation slot: the guard, then an instance wrapping nothing.
PyObject *fn_wrapper_new(const WrapperDescription &info, PyTypeObject *type);
template <const WrapperDescription &Info> PyObject *wrapper_new(PyTypeObject *type, PyObject *, PyObject *) {
    return fn_wrapper_new(Info, type);
}

// A call of the type itself (tp_vectorcall): creation and the constructor
// attempts in one step, without the argument tuple.
PyObject *fn_construct(const CallableDescription &constructors, PyObject *const *items, size_t nargsf, PyObject *kwnames);
template <const CallableDescription &Callable>
PyObject *construct_instance(PyObject *, PyObject *const *items, size_t nargsf, PyObject *kwnames) {
    return fn_construct(Callable, items, nargsf, kwnames);
}

// Converters: "O&" (a VariantArg for a structure, a handle for a class) and
// a result handle into a new instance (None for null).
int fn_structure_to_managed(const WrapperDescription &info, PyObject *obj, void *record);
int fn_class_to_managed(const WrapperDescription &info, PyObject *obj, void *handle);
PyObject *fn_wrapper_to_python(const WrapperDescription &info, void *handle);
// An interface's handle as a new bound instance of exactly the interface
// (None for null; released when that cannot be made).  Inline: the
// interfaces' result conversion runs it.
inline PyObject *fn_interface_handle_to_python(const WrapperDescription &info, void *handle) {
    // An interface of a namespace not reached yet is registered now.
    PyTypeObject *type = fn_variable_type(info.interface_type);
    if (type == nullptr) {
        PyShWrp_FreeGcHandlePtr(handle);
        return nullptr;
    }
    return fn_conv_clr_derivltp_to_py_derivltp(handle, type);
}
// A wrapped managed object of another type, accepted into `record` when the
// managed side finds it assignable: 1, or 0 with TypeError "can't build ...".
int fn_accept_foreign(const WrapperDescription &info, PyObject *obj, VariantArg *record);

// A property's managed value read or written through the instance's handle.
PyObject *fn_property_read(const PropertyDescription &property, void *handle);
int fn_property_write(const PropertyDescription &property, void *handle, PyObject *value);

PyObject *fn_wrapper_type_of(const WrapperDescription &info);
PyObject *fn_wrapper_cast_to(const WrapperDescription &info, PyObject *obj);
PyObject *fn_wrapper_cast_from(const WrapperDescription &info, PyObject *self, PyObject *target);
PyObject *fn_wrapper_reinterpret_obj(const WrapperDescription &info, PyObject *obj);
PyObject *fn_wrapper_cast_as(const WrapperDescription &info, PyObject *obj);
PyObject *fn_wrapper_is_assignable(const WrapperDescription &info, PyObject *obj);
PyObject *fn_wrapper_extra(const WrapperDescription &info, bool tie);
// Static classes: no instance, so casts find nothing and reinterpretation is
// refused with TypeError "cannot convert from  '%.100s' to '%.100s'".
PyObject *fn_static_class_no_cast(PyObject *, PyObject *);
PyObject *fn_static_class_not_assignable(PyObject *, PyObject *);
PyObject *fn_static_class_reinterpret(const WrapperDescription &info, PyObject *obj);

template <const WrapperDescription &Info> struct WrapperBuiltins {
    static PyObject *type_of(PyObject *, PyObject *) { return fn_wrapper_type_of(Info); }
    static PyObject *cast_to(PyObject *, PyObject *obj) { return fn_wrapper_cast_to(Info, obj); }
    static PyObject *cast_from(PyObject *self, PyObject *obj) { return fn_wrapper_cast_from(Info, self, obj); }
    static PyObject *reinterpret_obj(PyObject *, PyObject *obj) { return fn_wrapper_reinterpret_obj(Info, obj); }
    static PyObject *cast_as(PyObject *, PyObject *obj) { return fn_wrapper_cast_as(Info, obj); }
    static PyObject *is_assignable(PyObject *, PyObject *obj) { return fn_wrapper_is_assignable(Info, obj); }
    static PyObject *extra_bind(PyObject *, PyObject *) { return fn_wrapper_extra(Info, false); }
    static PyObject *extra_tie(PyObject *, PyObject *) { return fn_wrapper_extra(Info, true); }
    static PyObject *refuse_reinterpret(PyObject *, PyObject *obj) { return fn_static_class_reinterpret(Info, obj); }
};

// Static type objects: default flags only (not subclassable, not collected).
struct WrapperShape {
    const char *name;
    bool structure;
    PyTypeObject *base; // the base class's wrapper; null: object
    newfunc create;
    initproc init;
    vectorcallfunc construct; // calls of the type; null: through create and init
    PyMethodDef *methods;
    PyGetSetDef *getset;
    // A list-like class's protocol slots; null elsewhere.
    PySequenceMethods *sequence;
    PyMappingMethods *mapping;
    getiterfunc iter;
};
PyTypeObject fn_wrapper_type(const WrapperShape &shape);

} // namespace zorvik

#define ZORVIK_BUILTIN_ROWS_HEAD(info)                                                                               \
    {"_type_of", zorvik::WrapperBuiltins<info>::type_of, METH_NOARGS | METH_STATIC, nullptr},                        \
        {"_cast_to", zorvik::WrapperBuiltins<info>::cast_to, METH_O | METH_STATIC, nullptr},                         \
        {"_cast_from", zorvik::WrapperBuiltins<info>::cast_from, METH_O, nullptr},                                   \
        {"_reinterpret_obj", zorvik::WrapperBuiltins<info>::reinterpret_obj, METH_O | METH_STATIC, nullptr},         \
        {"_cast_as", zorvik::WrapperBuiltins<info>::cast_as, METH_O | METH_STATIC, nullptr},                         \
        {"_is_assignable", zorvik::WrapperBuiltins<info>::is_assignable, METH_O | METH_STATIC, nullptr}

// The ten builtins ending a structure's method table.
#define ZORVIK_STRUCTURE_BUILTINS(info)                                                                              \
    ZORVIK_BUILTIN_ROWS_HEAD(info), {"get_type", wrapClrStruct_get_type, METH_NOARGS, nullptr},                      \
        {"_qelsc2p_asserttp", wrapPySealTp_qelsc2p_asserttp, METH_NOARGS | METH_CLASS, nullptr},                     \
        {"_qelsc2p_gettpextrabind", zorvik::WrapperBuiltins<info>::extra_bind, METH_NOARGS | METH_STATIC, nullptr},  \
        {"_qelsc2p_gettpextratie", zorvik::WrapperBuiltins<info>::extra_tie, METH_NOARGS | METH_STATIC, nullptr}

// The eight builtins ending a static class's method table.
#define ZORVIK_STATIC_CLASS_BUILTINS(info)                                                                           \
    {"_type_of", zorvik::WrapperBuiltins<info>::type_of, METH_NOARGS | METH_STATIC, nullptr},                        \
        {"_cast_to", zorvik::fn_static_class_no_cast, METH_O | METH_STATIC, nullptr},                                \
        {"_cast_from", zorvik::fn_static_class_no_cast, METH_O, nullptr},                                            \
        {"_reinterpret_obj", zorvik::WrapperBuiltins<info>::refuse_reinterpret, METH_O | METH_STATIC, nullptr},      \
        {"_cast_as", zorvik::fn_static_class_no_cast, METH_O | METH_STATIC, nullptr},                                \
        {"_is_assignable", zorvik::fn_static_class_not_assignable, METH_O | METH_STATIC, nullptr},                   \
        {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},                                                  \
        {"_qelsc2p_asserttp", wrapPySealTp_qelsc2p_asserttp, METH_NOARGS | METH_CLASS, nullptr}

// The nine builtins ending the method table of an interface that Python code
// cannot implement.
#define ZORVIK_SEALED_INTERFACE_BUILTINS(info)                                                                       \
    {"_type_of", zorvik::WrapperBuiltins<info>::type_of, METH_NOARGS | METH_STATIC, nullptr},                        \
        {"_cast_to", zorvik::WrapperBuiltins<info>::cast_to, METH_O | METH_STATIC, nullptr},                         \
        {"_cast_from", zorvik::fn_static_class_no_cast, METH_O, nullptr},                                            \
        {"_reinterpret_obj", zorvik::WrapperBuiltins<info>::refuse_reinterpret, METH_O | METH_STATIC, nullptr},      \
        {"_cast_as", zorvik::WrapperBuiltins<info>::cast_as, METH_O | METH_STATIC, nullptr},                         \
        {"_is_assignable", zorvik::WrapperBuiltins<info>::is_assignable, METH_O | METH_STATIC, nullptr},             \
        {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},                                                  \
        {"_qelsc2p_asserttp", wrapPySealTp_qelsc2p_asserttp, METH_NOARGS | METH_CLASS, nullptr},                     \
        {"_qelsc2p_gettpextrabind", zorvik::WrapperBuiltins<info>::extra_bind, METH_NOARGS | METH_STATIC, nullptr}

// The context-manager methods heading a disposable class's method table.
#define ZORVIK_DISPOSABLE_METHODS                                                                                    \
    {"__enter__", wrpPye_bltp_idisposable_enter, METH_NOARGS, nullptr},                                              \
        {"__exit__", wrpPye_bltp_idisposable_exit, METH_VARARGS, nullptr}

// The eight builtins ending a class's method table.
#define ZORVIK_CLASS_TYPE_BUILTINS(info)                                                                             \
    ZORVIK_BUILTIN_ROWS_HEAD(info), {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},                      \
        {"_qelsc2p_asserttp", wrapPySealTp_qelsc2p_asserttp, METH_NOARGS | METH_CLASS, nullptr}

#endif
