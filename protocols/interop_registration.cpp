// Registration of the protocol types in zorvik.imaging._tiblor._interop.
#include "module/registration.h"
#include "protocols/types.h"

namespace {

struct ProtocolTypeEntry {
    PyTypeObject *type;
    const char *name;
    bool marked; // the buffer view wraps no managed object and carries no marks
};

const ProtocolTypeEntry kProtocolTypes[] = {
    {&wrpPye_tyds_IDisposableWrapper, "_IDisposableWrapper", true},
    {&wrpPye_tyds_IterWrapper, "_IterWrapper", true},
    {&wrpPye_tyds_IterableWrapper, "_IterableWrapper", true},
    {&wrpPye_tyds_IColWrapper, "_IColWrapper", true},
    {&wrpPye_tyds_IListWrapper, "_IListWrapper", true},
    {&wrpPye_tyds_RoColBaseWrapper, "_RoColBaseWrapper", true},
    {&wrpPye_tyds_ColBaseWrapper, "_ColBaseWrapper", true},
    {&wrpPye_tyds_ArrayWrapper, "_ArrayWrapper", true},
    {&wrpPye_tyds_ArrListWrapper, "_ArrListWrapper", true},
    {&wrpPye_tyds_ShlBufferView, "_ShlBufferView", false}, // protocols/buffer_view*.cpp
    {&wrpPye_tyds_StreamWrapper, "_StreamWrapper", true},  // protocols/stream*.cpp
};

} // namespace

int wrpPyj_mlof_FFFFFFFF_interop_wrappers(PyObject *module) {
    for (const ProtocolTypeEntry &entry : kProtocolTypes) {
        if (fn_register_static_type(module, entry.type, entry.name, false, entry.marked, nullptr) != 0) {
            return -1;
        }
    }
    return 0;
}
