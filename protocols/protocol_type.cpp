// The static types of the protocol family and of the generic collections,
// from their shape (protocols/types.h).
#include "core/base_slots.h"
#include "core/handles.h"
#include "core/sealed_dealloc.h"
#include "protocols/iteration.h"
#include "protocols/types.h"

PyTypeObject fn_protocol_type(const ProtocolTypeShape &shape) {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = shape.name;
    // An iterator has room to remember its end.
    type.tp_basicsize = shape.iternext != nullptr ? sizeof(PyIterTpObject) : sizeof(PySealTpObject);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_dealloc = wrapClrObject_tp_dealloc;
    type.tp_repr = shape.repr;
    type.tp_hash = wrapClrObject_tp_hash;
    type.tp_richcompare = wrapClrObject_tp_richcompare;
    type.tp_init = wrapClrObject_tp_init_fault;
    type.tp_new = shape.create;
    type.tp_methods = shape.methods;
    type.tp_getset = shape.getset;
    type.tp_as_sequence = shape.sequence;
    type.tp_as_mapping = shape.mapping;
    type.tp_iter = shape.iter;
    type.tp_iternext = shape.iternext;
    return type;
}
