// The generic enumerators and enumerables: `_IterWrapper_<code>` over the
// managed enumerator class of a generic code, `_IterableWrapper_<code>` over
// its enumerable class, and the iteration slot every generic collection type
// of the code shares.  One template per kind; the generator instantiates them
// per ready code with the code's host-table layouts (entry names from
// api/_generic/instances.py), its element description and its type object:
//
//     using Iter = GenericEnumerator<kIter_1345708E, wrpPygn_elem_1345708E, &wrpPygn_tyds_1345708E_IterWrapper>;
//     PyTypeObject wrpPygn_tyds_1345708E_IterWrapper = Iter::type("...._IterWrapper_1345708E");
//
// Validity: an enumerator type relies on its own table, then on the
// disposable protocol (its context manager); an enumerable type on its own
// table alone.  Every instance is made through the creation slot, which
// refuses while the type is invalid, so the slots call entries unguarded.
#ifndef ZORVIK_WRAPPERS_GENERIC_ITERATION_H
#define ZORVIK_WRAPPERS_GENERIC_ITERATION_H

#include <array>

#include "core/base_slots.h"
#include "core/call_scope.h"
#include "core/host_table.h"
#include "core/python.h"
#include "protocols/builtins.h"
#include "protocols/call_checks.h"
#include "protocols/converters.h"
#include "protocols/disposable.h"
#include "protocols/host_forwarders.h"
#include "protocols/iteration.h"
#include "protocols/method_tables.h"
#include "protocols/validity.h"
#include "protocols/validity_cache.h"
#include "wrappers/generic_element.h"

namespace zorvik {

// One step of the generic enumerator `self`: the next element, or null with
// StopIteration (no value) at the end, which `self` then remembers, or with
// the failure.  A pending error fails the step whatever the status says, and
// what the entry delivered with it is released; a failure status without an
// error is SystemError.
PyObject *fn_generic_move_next(PyObject *self, const GenericElement &element, int32_t status, ElementValue &value);

// A static type of the generic family: default flags only (not
// subclassable, not collected), the wrapper slots, repr as str.
PyTypeObject fn_generic_type(const char *name, newfunc create, PyMethodDef *methods, getiterfunc iter,
                             iternextfunc iternext);

// Zero-filled: a null handle of kind 0, a managed reference object.
PyObject *fn_generic_create(bool (*guard)(), PyTypeObject *type);

template <const HostTableSpec &Spec>
int32_t generic_move_next(const HostTable<Spec> &table, void *h, ElementValue *out) {
    return ph::call<Spec, ph::entry_index(Spec, "MoveNext"), int32_t>(table, h, out);
}

// The builtins in the order of the generic method tables: _type_of,
// _cast_to, _cast_from, _reinterpret_obj, _cast_as, _is_assignable, get_type,
// _qelsc2p_asserttp.
template <typename Table, PyTypeObject *Type, bool (*Guard)()>
constexpr std::array<PyMethodDef, 8> generic_builtins() {
    using B = ProtocolBuiltins<Table, ProtocolGroup::Interface, Type, Guard>;
    return {{
        {"_type_of", B::type_of, METH_NOARGS | METH_STATIC, nullptr},
        {"_cast_to", B::cast_to, METH_O | METH_STATIC, nullptr},
        {"_cast_from", B::cast_from, METH_O, nullptr},
        {"_reinterpret_obj", B::reinterpret_obj, METH_O | METH_STATIC, nullptr},
        {"_cast_as", B::cast_as, METH_O | METH_STATIC, nullptr},
        {"_is_assignable", B::is_assignable, METH_O | METH_STATIC, nullptr},
        {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
        {"_qelsc2p_asserttp", wrapPySealTp_qelsc2p_asserttp, METH_NOARGS | METH_CLASS, nullptr},
    }};
}

inline constexpr std::array<PyMethodDef, 2> kGenericContextMethods = {{
    {"__enter__", wrpPye_bltp_idisposable_enter, METH_NOARGS, nullptr},
    {"__exit__", fn_iterator_exit, METH_VARARGS, nullptr},
}};

template <const HostTableSpec &Spec, const GenericElement &Element, PyTypeObject *Type> struct GenericEnumerator {
    using Table = HostTable<Spec>;

    static bool report(const char *&reason) { return validity::table_report<Table>(reason); }
    static bool invalidate() {
        return validity::state_guard<validity::build_state<Table, wrpPye_bltp_idisposable_is_not_valid>>();
    }
    static PyObject *create(PyTypeObject *type, PyObject *, PyObject *) { return fn_generic_create(invalidate, type); }

    static PyObject *iter(PyObject *self) {
        Py_INCREF(self);
        return self;
    }
    static PyObject *next(PyObject *self) {
        CallScope scope; // takes the enumerator, which the step's callbacks may end
        void *handle;
        if (!fn_iterator_enumerator(self, &handle)) {
            return nullptr;
        }
        ElementValue value{};
        int32_t status = generic_move_next(Table::get_instance(), handle, &value);
        return fn_generic_move_next(self, Element, status, value);
    }

    static inline auto methods = fn_join_methods(generic_builtins<Table, Type, invalidate>(), kGenericContextMethods);

    static PyTypeObject type(const char *name) { return fn_generic_type(name, create, methods.data(), iter, next); }
};

template <const HostTableSpec &Spec> struct GenericIterable {
    using Table = HostTable<Spec>;

    static bool report(const char *&reason) { return validity::table_report<Table>(reason); }

    // The iteration slot of every collection type of the code: a new
    // enumerator at each call, as `iter_type` (the code's enumerator type).
    static PyObject *iterate(PyObject *self, PyTypeObject *iter_type) {
        zorvik::CallScope scope; // the instance's handle is read inside a call of its own
        void *handle;
        if (!fn_protocol_self_handle(self, &handle)) {
            return nullptr;
        }
        VariantArg enumerator = {kVariantRefHandle, nullptr};
        int32_t status = ph::get_enumerator(Table::get_instance(), handle, &enumerator);
        return fn_enumerator_to_py(status, enumerator, iter_type);
    }
};

// The Python type of an enumerable that members take or return.
template <const HostTableSpec &Spec, PyTypeObject *Type> struct GenericEnumerableType {
    using Table = HostTable<Spec>;

    static bool invalidate() { return validity::state_guard<validity::build_state<Table>>(); }
    static PyObject *create(PyTypeObject *type, PyObject *, PyObject *) { return fn_generic_create(invalidate, type); }

    static inline auto methods = fn_join_methods(generic_builtins<Table, Type, invalidate>());

    static PyTypeObject type(const char *name, getiterfunc iter) {
        return fn_generic_type(name, create, methods.data(), iter, nullptr);
    }

    // The VariantArg a member returned: the lent Python object, None, or an
    // instance owning the handle.
    static PyObject *to_python(const VariantArg &arg) { return fn_protocol_value_to_py(arg, Type); }

    // "O&": None, an instance of exactly this type, an assignable managed
    // object, or any Python iterable (kind 2, read through the iterator
    // callbacks of the code).
    static inline const ProtocolConverter kConverter = {Type, invalidate, false, PythonForm::Iterable,
                                                        "can't build IEnumerable value from '%s'",
                                                        assignable_variant<Table>};
    static int to_managed(PyObject *obj, void *out) { return fn_protocol_value_from_py(kConverter, obj, out); }
};

} // namespace zorvik

#endif
