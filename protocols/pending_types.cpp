// PLACEHOLDERS, to be deleted when the stream and buffer-view surfaces are
// merged (protocols/stream*.cpp, protocols/buffer_view*.cpp define the real
// types).  They only let the registration run: neither can be created.
#include "protocols/types.h"

namespace {

PyTypeObject placeholder_type(const char *name) {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = name;
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    return type;
}

} // namespace

PyTypeObject wrpPye_tyds_ShlBufferView = placeholder_type("zorvik.imaging._tiblor._interop._ShlBufferView");
PyTypeObject wrpPye_tyds_StreamWrapper = placeholder_type("zorvik.imaging._tiblor._interop._StreamWrapper");
