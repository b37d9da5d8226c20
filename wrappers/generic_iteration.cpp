#include "wrappers/generic_iteration.h"

#include "protocols/call_checks.h"
#include "protocols/types.h"

namespace zorvik {

PyObject *fn_generic_move_next(PyObject *self, const GenericElement &element, int32_t status, ElementValue &value) {
    switch (fn_item_status("MoveNext", status, kAllowDone | kAllowEmpty)) {
    case kItemDone:
        return fn_element_to_python(element, value);
    case kItemEmpty:
        fn_element_release(element, value); // nothing is delivered at the end
        return fn_iterator_end(self);
    default:
        fn_element_release(element, value);
        return nullptr;
    }
}

PyTypeObject fn_generic_type(const char *name, newfunc create, PyMethodDef *methods, getiterfunc iter,
                             iternextfunc iternext) {
    return fn_protocol_type({name, create, methods, nullptr, nullptr, nullptr, iter, iternext, wrapClrObject_tp_str});
}

PyObject *fn_generic_create(bool (*guard)(), PyTypeObject *type) {
    if (guard()) {
        return nullptr;
    }
    return type->tp_alloc(type, 0);
}

} // namespace zorvik
