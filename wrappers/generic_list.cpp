// The list types: their type object, creation, converters and registration.
#include "wrappers/generic_list.h"

#include <cstring>

#include "core/base_slots.h"
#include "core/handles.h"
#include "core/wrapping.h"
#include "generated_lists.h"
#include "module/registration.h"
#include "protocols/builtin_support.h"
#include "protocols/call_checks.h"
#include "protocols/list_surface_items.h"
#include "protocols/types.h"
#include "wrappers/generic_list_surface.h"

namespace zorvik {

namespace {

const GenericList &list_of_type(PyTypeObject *type) { return *reinterpret_cast<GenericListType *>(type)->list; }

// The validity guard, then an instance that wraps nothing yet (the
// converter stores the handle).
PyObject *create(PyTypeObject *type, PyObject *, PyObject *) {
    if (list_of_type(type).state.invalidate()) {
        return nullptr;
    }
    return type->tp_alloc(type, 0);
}

} // namespace

// Not subclassable from Python; the six builtins come first in the method
// table.
GenericListType::GenericListType(const char *name, const GenericList &described, const GenericListBuiltins &builtins,
                                 getiterfunc iter)
    : type(fn_protocol_type({name, create, methods, nullptr, nullptr, nullptr, iter, nullptr})), list(&described),
      methods{
          {"_type_of", builtins.type_of, METH_NOARGS | METH_STATIC, nullptr},
          {"_cast_to", builtins.cast_to, METH_O | METH_STATIC, nullptr},
          {"_cast_from", fn_generic_list_cast_from, METH_O, nullptr},
          {"_reinterpret_obj", builtins.reinterpret_obj, METH_O | METH_STATIC, nullptr},
          {"_cast_as", builtins.cast_as, METH_O | METH_STATIC, nullptr},
          {"_is_assignable", builtins.is_assignable, METH_O | METH_STATIC, nullptr},
      } {
    static_assert(kGenericBuiltinCount == 6, "the builtins above");
    const GenericListSurface &surface = described.kind.surface;
    size_t at = kGenericBuiltinCount;
    for (const PyMethodDef *method = surface.methods; method->ml_name != nullptr; ++method) {
        methods[at++] = *method;
    }
    methods[at] = PyMethodDef{nullptr, nullptr, 0, nullptr};
    type.tp_methods = methods;
    fn_generic_list_install_slots(type, surface);
}

PyObject *fn_generic_list_to_python(const GenericList &list, void *handle) {
    return fn_conv_clr_sealtp_to_py_sealtp(handle, list.type);
}

PyObject *fn_generic_interface_to_python(const GenericList &interface, const VariantArg &arg) {
    return fn_conv_clr_icnpt_to_py_icnpt(arg, interface.type);
}

int fn_generic_list_to_managed(const GenericList &list, PyObject *obj, VariantArg *out) {
    *out = VariantArg{kVariantRefHandle, nullptr};
    if (obj == Py_None) {
        return 1;
    }
    if (Py_TYPE(obj) == list.type) {
        if (!fn_take_inline_handle(obj, &out->value)) {
            return 0;
        }
        if (out->value == nullptr) {
            fn_protocol_refuse_unbound_argument(obj);
            return 0;
        }
        return 1;
    }
    HandleKeeper keeper;
    const bool whole_record = list.kind.variant_casts;
    switch (whole_record ? fn_lookup_argument_variant(obj, out, keeper)
                         : fn_lookup_argument_handle(obj, &out->value, keeper)) {
    case ArgumentLookup::Failed:
        return 0;
    case ArgumentLookup::Found: {
        if (list.state.invalidate()) {
            return 0;
        }
        void *entry = list.slot(gn_list::btp_IsAssignable);
        int32_t assignable = whole_record ? reinterpret_cast<int32_t (*)(VariantArg *)>(entry)(out)
                                          : reinterpret_cast<int32_t (*)(void *)>(entry)(out->value);
        if (PyErr_Occurred()) {
            return 0;
        }
        if (assignable != 0) {
            return keeper.keep_for_call();
        }
        break;
    }
    case ArgumentLookup::Nothing:
        // A Python list (kind 2) or another sized sequence (kind 3), read
        // through the callbacks while the call lasts.
        if (PyList_Check(obj) || list_surface::is_sized_sequence(obj)) {
            *out = VariantArg{PyList_Check(obj) ? 2u : 3u, obj};
            return 1;
        }
        break;
    }
    *out = VariantArg{kVariantRefHandle, nullptr};
    PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", list.kind.value_name, Py_TYPE(obj)->tp_name);
    return 0;
}

int fn_register_generic_lists(PyObject *module) {
    for (size_t i = 0; i < wrpPygn_list_count; ++i) {
        PyTypeObject *type = wrpPygn_lists[i]->type;
        const char *name = strrchr(type->tp_name, '.') + 1;
        if (fn_register_static_type(module, type, name, false, true, nullptr) != 0) {
            return -1;
        }
    }
    return 0;
}

} // namespace zorvik
