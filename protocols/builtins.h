// The type builtins of a protocol type: `_type_of`, `_cast_to`, `_cast_from`,
// `_is_assignable`, `_reinterpret_obj`, `_cast_as` and `_qelsc2p_asserttp`,
// answered by the protocol's own host table.  One definition serves every
// protocol, parameterised by its table, its group (an interface protocol's
// entries take the object's VariantArg, a class protocol's its bare handle),
// its type and its validity guard:
//
//     using StreamBuiltins = ProtocolBuiltins<PyHost_ph_Stream, ProtocolGroup::Class,
//                                             &wrpPye_tyds_StreamWrapper, wrpPye_uafn_stream_invalidate>;
//
// `kMethods` holds the seven entries in method-table order; a type's table is
// its own methods, `get_type` (and, for the stream, `__enter__`/`__exit__`),
// then these (see fn_join_methods).
#ifndef ZORVIK_PROTOCOLS_BUILTINS_H
#define ZORVIK_PROTOCOLS_BUILTINS_H

#include <array>

#include "core/base_slots.h"
#include "core/capsule_api.h"
#include "core/handles.h"
#include "core/sibling_bridges.h"
#include "protocols/builtin_support.h"
#include "protocols/host_forwarders.h"

enum class ProtocolGroup { Interface, Class };

// `get_type`, as every protocol type's table has it before these.
inline constexpr std::array<PyMethodDef, 1> kProtocolGetType = {
    {{"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr}}};

inline constexpr size_t kProtocolBuiltinCount = 7;

template <typename Table, ProtocolGroup Group, PyTypeObject *Type, bool (*Guard)()> struct ProtocolBuiltins {
    static constexpr bool kInterface = Group == ProtocolGroup::Interface;

    static const Table &table() { return Table::get_instance(); }

    static int32_t type_entry(void **type) { return ph::btp_TypeOf(table(), type); }
    static int32_t cast_entry(VariantArg *value, void **cast) { return ph::btp_CastTo(table(), value, cast); }

    static PyObject *type_of(PyObject *, PyObject *) { return Guard() ? nullptr : fn_protocol_type_of(type_entry); }

    static PyObject *cast_to(PyObject *, PyObject *obj) {
        zorvik::CallScope scope; // the argument's handle is read inside a call of its own
        return Guard() ? nullptr : fn_protocol_cast_to(obj, cast_entry, Type);
    }

    static PyObject *cast_as(PyObject *, PyObject *obj) {
        zorvik::CallScope scope; // the argument's handle is read inside a call of its own
        if (Guard()) {
            return nullptr;
        }
        void *cast = nullptr;
        int32_t status;
        if constexpr (kInterface) {
            VariantArg value;
            HandleKeeper keeper;
            ArgumentLookup found = fn_lookup_argument_variant(obj, &value, keeper);
            if (found != ArgumentLookup::Found) {
                return found == ArgumentLookup::Nothing ? PyShCastOpResult_New(0, nullptr) : nullptr;
            }
            status = ph::btp_CastAs(table(), &value, &cast);
        } else {
            void *handle;
            HandleKeeper keeper;
            ArgumentLookup found = fn_lookup_argument_handle(obj, &handle, keeper);
            if (found != ArgumentLookup::Found) {
                return found == ArgumentLookup::Nothing ? PyShCastOpResult_New(0, nullptr) : nullptr;
            }
            status = ph::btp_CastAs(table(), handle, &cast);
        }
        return fn_protocol_cast_result(status, cast, Type);
    }

    static PyObject *cast_from(PyObject *, PyObject *) { return PyShCastOpResult_New(0, nullptr); }

    static PyObject *is_assignable(PyObject *, PyObject *obj) {
        zorvik::CallScope scope; // the argument's handle is read inside a call of its own
        if (Guard()) {
            return nullptr;
        }
        int32_t answer;
        if constexpr (kInterface) {
            VariantArg value;
            HandleKeeper keeper;
            ArgumentLookup found = fn_lookup_argument_variant(obj, &value, keeper);
            if (found != ArgumentLookup::Found) {
                return found == ArgumentLookup::Nothing ? PyBool_FromLong(0) : nullptr;
            }
            answer = ph::btp_IsAssignable(table(), &value);
        } else {
            void *handle;
            HandleKeeper keeper;
            ArgumentLookup found = fn_lookup_argument_handle(obj, &handle, keeper);
            if (found != ArgumentLookup::Found) {
                return found == ArgumentLookup::Nothing ? PyBool_FromLong(0) : nullptr;
            }
            answer = ph::btp_IsAssignable(table(), handle);
        }
        return PyErr_Occurred() ? nullptr : PyBool_FromLong(answer != 0);
    }

    static PyObject *reinterpret_obj(PyObject *, PyObject *obj) {
        if constexpr (kInterface) {
            return fn_protocol_refuse_reinterpret(obj, Type);
        } else {
            if (Guard()) {
                return nullptr;
            }
            void *source;
            if (!fn_reinterpret_source_handle(obj, &source)) {
                return nullptr;
            }
            void *cast = nullptr;
            ph::btp_ReInterpretObj(table(), source, &cast);
            return fn_protocol_wrap_result(cast, Type);
        }
    }

    static constexpr std::array<PyMethodDef, kProtocolBuiltinCount> kMethods = {{
        {"_type_of", type_of, METH_NOARGS | METH_STATIC, nullptr},
        {"_cast_to", cast_to, METH_O | METH_STATIC, nullptr},
        {"_cast_from", cast_from, METH_O, nullptr},
        {"_is_assignable", is_assignable, METH_O | METH_STATIC, nullptr},
        {"_reinterpret_obj", reinterpret_obj, METH_O | METH_STATIC, nullptr},
        {"_cast_as", cast_as, METH_O | METH_STATIC, nullptr},
        {"_qelsc2p_asserttp", wrapPySealTp_qelsc2p_asserttp, METH_NOARGS | METH_CLASS, nullptr},
    }};
};

#endif
