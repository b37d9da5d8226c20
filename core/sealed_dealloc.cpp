#include "core/sealed_dealloc.h"

#include "core/call_scope.h"
#include "core/handles.h"

namespace {

void sealed_dealloc(PyObject *self, uint32_t kind) {
    auto *sealed = reinterpret_cast<PySealTpObject *>(self);
    void *handle = sealed->handle;
    sealed->handle = nullptr;
    zorvik::fn_release_dropped_handle(handle, kind, sealed->taken);
    PyTypeObject *type = Py_TYPE(self);
    type->tp_free(self);
    if (type->tp_flags & Py_TPFLAGS_HEAPTYPE) {
        Py_DECREF(type);
    }
}

} // namespace

void wrapClrObject_tp_dealloc(PyObject *self) { sealed_dealloc(self, kVariantRefHandle); }

void wrapClrStruct_tp_dealloc(PyObject *self) { sealed_dealloc(self, kVariantStcHandle); }
