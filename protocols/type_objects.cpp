// The nine collection, enumerator and disposable protocol types: their slots
// and method tables, each type's own methods first, then get_type and the
// type builtins.
#include "core/base_slots.h"
#include "core/handles.h"
#include "core/sealed_dealloc.h"
#include "protocols/array_surface.h"
#include "protocols/arrlist_surface.h"
#include "protocols/builtins.h"
#include "protocols/collection_surface.h"
#include "protocols/disposable.h"
#include "protocols/ilist_surface.h"
#include "protocols/iteration.h"
#include "protocols/method_tables.h"
#include "protocols/types.h"
#include "protocols/validity.h"

namespace {

template <typename Table, ProtocolGroup Group, PyTypeObject *Type, bool (*Guard)()>
constexpr const auto &builtins = ProtocolBuiltins<Table, Group, Type, Guard>::kMethods;

constexpr ProtocolGroup kInterface = ProtocolGroup::Interface;
constexpr ProtocolGroup kClass = ProtocolGroup::Class;

constexpr std::array<PyMethodDef, 0> kNoMethods = {};

constexpr std::array<PyMethodDef, 2> kContextMethods = {{
    {"__enter__", wrpPye_bltp_idisposable_enter, METH_NOARGS, nullptr},
    {"__exit__", wrpPye_bltp_idisposable_exit, METH_VARARGS, nullptr},
}};

constexpr std::array<PyMethodDef, 3> kCollectionMethods = {{
    {"count", wrpPye_bltp_icol_count, METH_O, nullptr},
    {"copy", wrpPye_bltp_icol_copy, METH_NOARGS, nullptr},
    {"contains", wrpPye_bltp_icol_contains, METH_O, nullptr},
}};

const std::array<PyMethodDef, 12> kListMethods = {{
    {"append", wrpPye_bltp_ilist_append, METH_O, nullptr},
    {"insert", wrpPye_bltp_ilist_insert, METH_VARARGS, nullptr},
    {"extend", wrpPye_bltp_ilist_extend, METH_O, nullptr},
    {"remove", wrpPye_bltp_ilist_remove, METH_O, nullptr},
    {"pop", wrpPye_bltp_ilist_pop, METH_VARARGS, nullptr},
    {"clear", wrpPye_bltp_ilist_clear, METH_NOARGS, nullptr},
    {"index", wrpPye_bltp_ilist_index_by, METH_VARARGS, nullptr},
    {"count", wrpPye_bltp_ilist_count, METH_O, nullptr},
    {"contains", wrpPye_bltp_ilist_contains, METH_O, nullptr},
    {"sort", fn_keywords_method(wrpPye_bltp_ilist_sort), METH_VARARGS | METH_KEYWORDS, nullptr},
    {"reverse", wrpPye_bltp_ilist_reverse, METH_NOARGS, nullptr},
    {"copy", wrpPye_bltp_ilist_copy, METH_NOARGS, nullptr},
}};

const std::array<PyMethodDef, 6> kArrayMethods = {{
    {"index", wrpPye_bltp_array_index, METH_VARARGS, nullptr},
    {"count", wrpPye_bltp_array_count, METH_O, nullptr},
    {"sort", fn_keywords_method(wrpPye_bltp_array_sort), METH_VARARGS | METH_KEYWORDS, nullptr},
    {"reverse", wrpPye_bltp_array_reverse, METH_NOARGS, nullptr},
    {"copy", wrpPye_bltp_array_copy, METH_NOARGS, nullptr},
    {"contains", wrpPye_bltp_array_contains, METH_O, nullptr},
}};

const std::array<PyMethodDef, 12> kArrListMethods = {{
    {"extend", wrpPye_bltp_arrlist_extend, METH_O, nullptr},
    {"append", wrpPye_bltp_arrlist_append, METH_O, nullptr},
    {"insert", wrpPye_bltp_arrlist_insert, METH_VARARGS, nullptr},
    {"remove", wrpPye_bltp_arrlist_remove, METH_O, nullptr},
    {"pop", wrpPye_bltp_arrlist_pop, METH_VARARGS, nullptr},
    {"clear", wrpPye_bltp_arrlist_clear, METH_NOARGS, nullptr},
    {"index", wrpPye_bltp_arrlist_index, METH_VARARGS, nullptr},
    {"count", wrpPye_bltp_arrlist_count, METH_O, nullptr},
    {"sort", fn_keywords_method(wrpPye_bltp_arrlist_sort), METH_VARARGS | METH_KEYWORDS, nullptr},
    {"reverse", wrpPye_bltp_arrlist_reverse, METH_NOARGS, nullptr},
    {"copy", wrpPye_bltp_arrlist_copy, METH_NOARGS, nullptr},
    {"contains", wrpPye_bltp_arrlist_contains, METH_O, nullptr},
}};

auto g_disposable_methods = fn_join_methods(
    kContextMethods, kProtocolGetType,
    builtins<PyHost_ph_Disposable, kInterface, &wrpPye_tyds_IDisposableWrapper, wrpPye_uafn_idisposable_invalidate>);
auto g_iterable_methods = fn_join_methods(
    kNoMethods, kProtocolGetType,
    builtins<PyHost_ph_Iterable, kInterface, &wrpPye_tyds_IterableWrapper, wrpPye_uafn_iterable_invalidate>);
auto g_icol_methods = fn_join_methods(
    kCollectionMethods, kProtocolGetType,
    builtins<PyHost_ph_ICol, kInterface, &wrpPye_tyds_IColWrapper, wrpPye_uafn_icol_invalidate>);
auto g_rocolbase_methods = fn_join_methods(
    kCollectionMethods, kProtocolGetType,
    builtins<PyHost_ph_RoColBase, kClass, &wrpPye_tyds_RoColBaseWrapper, wrpPye_uafn_rocolbase_invalidate>);
auto g_ilist_methods = fn_join_methods(
    kListMethods, kProtocolGetType,
    builtins<PyHost_ph_IList, kInterface, &wrpPye_tyds_IListWrapper, wrpPye_uafn_ilist_invalidate>);
auto g_colbase_methods = fn_join_methods(
    kListMethods, kProtocolGetType,
    builtins<PyHost_ph_ColBase, kClass, &wrpPye_tyds_ColBaseWrapper, wrpPye_uafn_colbase_invalidate>);
auto g_array_methods = fn_join_methods(
    kArrayMethods, kProtocolGetType,
    builtins<PyHost_ph_Array, kClass, &wrpPye_tyds_ArrayWrapper, wrpPye_uafn_array_invalidate>);
auto g_arrlist_methods = fn_join_methods(
    kArrListMethods, kProtocolGetType,
    builtins<PyHost_ph_ArrList, kClass, &wrpPye_tyds_ArrListWrapper, wrpPye_uafn_arrlist_invalidate>);

PyGetSetDef g_icol_getset[] = {
    {"length", wrpPye_bltp_icol_length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};
PyGetSetDef g_array_getset[] = {
    {"length", wrpPye_bltp_array_length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};
PyGetSetDef g_arrlist_getset[] = {
    {"length", wrpPye_bltp_arrlist_length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A collection has no item access: length, `+`, `*` and `in` only.
PySequenceMethods g_icol_sequence = {
    wrpPye_bltp_icol_sq_length, wrpPye_bltp_icol_sq_concat, wrpPye_bltp_icol_sq_repeat, nullptr, nullptr, nullptr,
    nullptr,                    wrpPye_bltp_icol_sq_contains, nullptr,                  nullptr,
};
PySequenceMethods g_ilist_sequence = {
    wrpPye_bltp_icol_sq_length,       wrpPye_bltp_ilist_sq_concat,       wrpPye_bltp_ilist_sq_repeat,
    wrpPye_bltp_ilist_sq_item,        nullptr,                           wrpPye_bltp_ilist_sq_ssitem,
    nullptr,                          wrpPye_bltp_ilist_sq_contains,     wrpPye_bltp_ilist_sq_inplace_concat,
    wrpPye_bltp_ilist_sq_inplace_repeat,
};
PyMappingMethods g_ilist_mapping = {wrpPye_bltp_icol_sq_length, wrpPye_bltp_ilist_mp_subscript,
                                    wrpPye_bltp_ilist_mp_ssubscript};
// No in-place slots: a += y and a *= n bind new Python lists.
PySequenceMethods g_array_sequence = {
    wrpPye_bltp_array_sq_length, wrpPye_bltp_array_sq_concat,   wrpPye_bltp_array_sq_repeat, wrpPye_bltp_array_sq_item,
    nullptr,                     wrpPye_bltp_array_sq_ssitem,   nullptr,                     wrpPye_bltp_array_sq_contains,
    nullptr,                     nullptr,
};
PyMappingMethods g_array_mapping = {wrpPye_bltp_array_sq_length, wrpPye_bltp_array_mp_subscript,
                                    wrpPye_bltp_array_mp_ssubscript};
PySequenceMethods g_arrlist_sequence = {
    wrpPye_bltp_arrlist_sq_length,       wrpPye_bltp_arrlist_sq_concat,       wrpPye_bltp_arrlist_sq_repeat,
    wrpPye_bltp_arrlist_sq_item,         nullptr,                             wrpPye_bltp_arrlist_sq_ssitem,
    nullptr,                             wrpPye_bltp_arrlist_sq_contains,     wrpPye_bltp_arrlist_sq_inplace_concat,
    wrpPye_bltp_arrlist_sq_inplace_repeat,
};
PyMappingMethods g_arrlist_mapping = {wrpPye_bltp_arrlist_sq_length, wrpPye_bltp_arrlist_mp_subscript,
                                      wrpPye_bltp_arrlist_mp_ssubscript};

} // namespace

PyTypeObject wrpPye_tyds_IDisposableWrapper = fn_protocol_type({
    ZORVIK_INTEROP_TYPE_NAME("_IDisposableWrapper"), wrpPye_tpsb_idisposable_tp_new, g_disposable_methods.data(),
    nullptr, nullptr, nullptr, nullptr, nullptr});
PyTypeObject wrpPye_tyds_IterableWrapper = fn_protocol_type({
    ZORVIK_INTEROP_TYPE_NAME("_IterableWrapper"), wrpPye_tpsb_iterable_tp_new, g_iterable_methods.data(), nullptr,
    nullptr, nullptr, wrpPye_bltp_iterable_iter, nullptr});
PyTypeObject wrpPye_tyds_IColWrapper = fn_protocol_type({
    ZORVIK_INTEROP_TYPE_NAME("_IColWrapper"), wrpPye_tpsb_icol_tp_new, g_icol_methods.data(), g_icol_getset,
    &g_icol_sequence, nullptr, wrpPye_bltp_iterable_iter, nullptr});
PyTypeObject wrpPye_tyds_IListWrapper = fn_protocol_type({
    ZORVIK_INTEROP_TYPE_NAME("_IListWrapper"), wrpPye_tpsb_ilist_tp_new, g_ilist_methods.data(), g_icol_getset,
    &g_ilist_sequence, &g_ilist_mapping, wrpPye_bltp_iterable_iter, nullptr});
PyTypeObject wrpPye_tyds_ArrayWrapper = fn_protocol_type({
    ZORVIK_INTEROP_TYPE_NAME("_ArrayWrapper"), wrpPye_tpsb_array_tp_new, g_array_methods.data(), g_array_getset,
    &g_array_sequence, &g_array_mapping, wrpPye_bltp_iterable_iter, nullptr});
PyTypeObject wrpPye_tyds_ArrListWrapper = fn_protocol_type({
    ZORVIK_INTEROP_TYPE_NAME("_ArrListWrapper"), wrpPye_tpsb_arrlist_tp_new, g_arrlist_methods.data(),
    g_arrlist_getset, &g_arrlist_sequence, &g_arrlist_mapping, wrpPye_bltp_iterable_iter, nullptr});
// The collection bases run the list and collection surfaces; their own
// tables serve their converters and builtins only.
PyTypeObject wrpPye_tyds_ColBaseWrapper = fn_protocol_type({
    ZORVIK_INTEROP_TYPE_NAME("_ColBaseWrapper"), wrpPye_tpsb_colbase_tp_new, g_colbase_methods.data(), g_icol_getset,
    &g_ilist_sequence, &g_ilist_mapping, wrpPye_bltp_iterable_iter, nullptr});
PyTypeObject wrpPye_tyds_RoColBaseWrapper = fn_protocol_type({
    ZORVIK_INTEROP_TYPE_NAME("_RoColBaseWrapper"), wrpPye_tpsb_rocolbase_tp_new, g_rocolbase_methods.data(),
    g_icol_getset, &g_icol_sequence, nullptr, wrpPye_bltp_iterable_iter, nullptr});
