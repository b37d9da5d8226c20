// The creation slots of the protocol types.  The interpreter calls them for
// `T.__new__(T)` too: such an instance wraps nothing, and every surface
// refuses it before a managed call (protocols/call_checks.h).
#include "core/handles.h"
#include "protocols/types.h"
#include "protocols/validity.h"

namespace {

template <bool (*Guard)()> PyObject *create(PyTypeObject *type) {
    if (Guard()) {
        return nullptr;
    }
    // Zero-filled: a null handle of kind 0, a managed reference object.
    return type->tp_alloc(type, 0);
}

} // namespace

PyObject *wrpPye_tpsb_idisposable_tp_new(PyTypeObject *type, PyObject *, PyObject *) {
    return create<wrpPye_uafn_idisposable_invalidate>(type);
}
PyObject *wrpPye_tpsb_iter_tp_new(PyTypeObject *type, PyObject *, PyObject *) {
    return create<wrpPye_uafn_iter_invalidate>(type);
}
PyObject *wrpPye_tpsb_iterable_tp_new(PyTypeObject *type, PyObject *, PyObject *) {
    return create<wrpPye_uafn_iterable_invalidate>(type);
}
PyObject *wrpPye_tpsb_icol_tp_new(PyTypeObject *type, PyObject *, PyObject *) {
    return create<wrpPye_uafn_icol_invalidate>(type);
}
PyObject *wrpPye_tpsb_ilist_tp_new(PyTypeObject *type, PyObject *, PyObject *) {
    return create<wrpPye_uafn_ilist_invalidate>(type);
}
PyObject *wrpPye_tpsb_array_tp_new(PyTypeObject *type, PyObject *, PyObject *) {
    return create<wrpPye_uafn_array_invalidate>(type);
}
PyObject *wrpPye_tpsb_arrlist_tp_new(PyTypeObject *type, PyObject *, PyObject *) {
    return create<wrpPye_uafn_arrlist_invalidate>(type);
}
PyObject *wrpPye_tpsb_colbase_tp_new(PyTypeObject *type, PyObject *, PyObject *) {
    return create<wrpPye_uafn_colbase_invalidate>(type);
}
PyObject *wrpPye_tpsb_rocolbase_tp_new(PyTypeObject *type, PyObject *, PyObject *) {
    return create<wrpPye_uafn_rocolbase_invalidate>(type);
}
