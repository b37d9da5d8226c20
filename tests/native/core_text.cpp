// Test-only module `_core_text`: drives the str, character and bytes
// converters as the generated code calls them, and the readers, buffer table
// and builders as the managed side calls them.
#include <cstring>
#include <string>
#include <vector>

#include "core/conv_bytes.h"
#include "core/strings.h"
#include "tests/native/test_module.h"

namespace {

// (length, width, address, code points as stored) of a view; length -1
// leaves the other fields as they were, which shows in width and address.
PyObject *view_tuple(const PyStringArg &view) {
    const auto address = reinterpret_cast<uintptr_t>(view.data);
    if (view.length < 0) {
        return Py_BuildValue("iiKO", view.length, view.bytes_per_char, static_cast<unsigned long long>(address),
                             Py_None);
    }
    return Py_BuildValue("iiKy#", view.length, view.bytes_per_char, static_cast<unsigned long long>(address),
                         static_cast<const char *>(view.data),
                         static_cast<Py_ssize_t>(view.length) * view.bytes_per_char);
}

const PyStringArg kUntouchedView = {-7, -7, nullptr};

PyObject *view_with(int (*converter)(PyObject *, void *), PyObject *obj) {
    PyStringArg view = kUntouchedView;
    return converter(obj, &view) ? view_tuple(view) : nullptr;
}

PyObject *string_value(PyObject *, PyObject *obj) { return view_with(fn_conv_py_string_to_clr_string_value, obj); }

PyObject *string_arg(PyObject *, PyObject *obj) { return view_with(fn_conv_py_string_to_clr_string, obj); }

PyObject *read_string(PyObject *, PyObject *obj) {
    PyStringArg view = kUntouchedView;
    return fn_read_py_string(obj, &view) ? view_tuple(view) : nullptr;
}

// (view tuple, temporary or None); the temporary is released here, as the
// caller of the converter does after the managed call.
PyObject *strorpath(PyObject *, PyObject *obj) {
    PyEphStrArg arg = {kUntouchedView, nullptr};
    if (!fn_conv_py_strorpath_to_clr_string(obj, &arg)) {
        return nullptr;
    }
    PyObject *view = view_tuple(arg.view);
    PyObject *answer = view ? Py_BuildValue("NO", view, arg.temporary ? arg.temporary : Py_None) : nullptr;
    Py_XDECREF(arg.temporary);
    return answer;
}

PyObject *to_char(PyObject *, PyObject *obj) {
    uint16_t unit = 0;
    return fn_conv_py_string_to_clr_char(obj, &unit) ? PyLong_FromLong(unit) : nullptr;
}

// What the managed side sees of a held buffer, and what went wrong:
// (ok, held, data address, length, error or None).  The buffer is released
// when held, as every caller must.
PyObject *held_tuple(int ok, PyBytesArg &arg) {
    PyObject *type, *error, *tb;
    PyErr_Fetch(&type, &error, &tb);
    PyErr_NormalizeException(&type, &error, &tb);
    if (tb != nullptr) {
        PyException_SetTraceback(error, tb);
    }
    Py_XDECREF(type);
    Py_XDECREF(tb);
    const auto address = static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(arg.data));
    PyObject *answer = Py_BuildValue("iIKiO", ok, arg.held, address, arg.length, error ? error : Py_None);
    Py_XDECREF(error);
    return answer;
}

PyObject *bytes_arg(PyObject *, PyObject *obj) {
    Py_buffer record;
    std::memset(&record, 0, sizeof record);
    PyBytesArg arg = {0, &record, nullptr, 0};
    const int ok = fn_conv_py_bytes_to_clr_bytes(obj, &arg);
    PyObject *answer = held_tuple(ok, arg);
    if (arg.held) {
        PyBuffer_Release(&record);
    }
    return answer;
}

// The buffer table as the managed side uses it: size, storage, zero-fill,
// read, release.
PyObject *read_buffer(PyObject *, PyObject *obj) {
    std::vector<unsigned char> storage(static_cast<size_t>(fn_get_sizeof_py_byffer()), 0xAB);
    auto *record = static_cast<Py_buffer *>(fn_create_py_byffer(storage.data()));
    PyBytesArg arg = {0, record, nullptr, 0};
    const int ok = fn_read_py_buffer(obj, &arg);
    PyObject *answer = held_tuple(ok, arg);
    if (arg.held) {
        fn_release_py_buffer(record);
    }
    return answer;
}

PyObject *sizeof_buffer_record(PyObject *, PyObject *) { return PyLong_FromLong(fn_get_sizeof_py_byffer()); }

// (same pointer back, every byte zero) after filling the storage with 0xAB.
PyObject *create_buffer_record(PyObject *, PyObject *) {
    std::vector<unsigned char> storage(static_cast<size_t>(fn_get_sizeof_py_byffer()), 0xAB);
    void *back = fn_create_py_byffer(storage.data());
    bool zero = true;
    for (unsigned char byte : storage) {
        zero = zero && byte == 0;
    }
    return Py_BuildValue("OO", back == storage.data() ? Py_True : Py_False, zero ? Py_True : Py_False);
}

// Units from a list of ints, or null for None; count defaults to the length.
bool parse_units(PyObject *args, std::vector<uint16_t> &units, const uint16_t **pointer, long long *count) {
    PyObject *list;
    *count = -1;
    if (!PyArg_ParseTuple(args, "O|L", &list, count)) {
        return false;
    }
    *pointer = nullptr;
    if (list == Py_None) {
        return true;
    }
    PyObject *items = PySequence_Fast(list, "units must be a sequence");
    if (items == nullptr) {
        return false;
    }
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(items); ++i) {
        units.push_back(static_cast<uint16_t>(PyLong_AsUnsignedLong(PySequence_Fast_GET_ITEM(items, i))));
    }
    Py_DECREF(items);
    if (PyErr_Occurred()) {
        return false;
    }
    if (PyTuple_GET_SIZE(args) < 2) {
        *count = static_cast<long long>(units.size());
    }
    units.push_back(0); // a valid pointer even for no units
    *pointer = units.data();
    return true;
}

template <typename Count, PyObject *(*builder)(const uint16_t *, Count)>
PyObject *build_text(PyObject *, PyObject *args) {
    std::vector<uint16_t> units;
    const uint16_t *pointer;
    long long count;
    if (!parse_units(args, units, &pointer, &count)) {
        return nullptr;
    }
    PyObject *text = builder(pointer, static_cast<Count>(count));
    if (text == nullptr && !PyErr_Occurred()) {
        Py_RETURN_NONE; // the unraisable builder reported it already
    }
    return text;
}

PyObject *u16_buffer(PyObject *, PyObject *args) {
    std::vector<uint16_t> units;
    const uint16_t *pointer;
    long long count;
    if (!parse_units(args, units, &pointer, &count)) {
        return nullptr;
    }
    auto *text = static_cast<std::u16string *>(fn_create_u16_buffer(pointer, static_cast<int32_t>(count)));
    if (text == nullptr) {
        return PyErr_NoMemory();
    }
    PyObject *list = PyList_New(0);
    for (size_t i = 0; list != nullptr && i < text->size(); ++i) {
        PyObject *unit = PyLong_FromLong((*text)[i]);
        if (unit == nullptr || PyList_Append(list, unit) != 0) {
            Py_CLEAR(list);
        }
        Py_XDECREF(unit);
    }
    delete text; // the managed side owns and frees it
    return list;
}

template <PyObject *(*builder)(uint16_t)>
PyObject *build_char(PyObject *, PyObject *arg) {
    const unsigned long unit = PyLong_AsUnsignedLong(arg);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return builder(static_cast<uint16_t>(unit));
}

// bytes_builder(bytes or None, count)
PyObject *bytes_builder(PyObject *, PyObject *args) {
    Py_buffer data = {};
    PyObject *source;
    int count;
    if (!PyArg_ParseTuple(args, "Oi", &source, &count)) {
        return nullptr;
    }
    if (source != Py_None && PyObject_GetBuffer(source, &data, PyBUF_SIMPLE) != 0) {
        return nullptr;
    }
    PyObject *array = fn_conv_clr_bytes_to_py_bytes(static_cast<const uint8_t *>(data.buf), count);
    PyBuffer_Release(&data);
    return array;
}

PyObject *intern(PyObject *, PyObject *arg) {
    if (arg == Py_None) {
        return fn_intern_from_string(nullptr);
    }
    const char *text = PyBytes_AsString(arg);
    return text ? fn_intern_from_string(text) : nullptr;
}

// A buffer exporter that says whatever it is told: FakeBuffer(length,
// strided).  Its data is a few bytes that nobody reads; it counts its
// exports so that tests see every held buffer released.
struct FakeBuffer {
    PyObject_HEAD
    Py_ssize_t length;
    int strided;
    Py_ssize_t exports;
    Py_ssize_t shape[1];
    Py_ssize_t strides[1];
    char data[8];
};

int fake_init(PyObject *self, PyObject *args, PyObject *) {
    auto *fake = reinterpret_cast<FakeBuffer *>(self);
    fake->strided = 0;
    return PyArg_ParseTuple(args, "n|p", &fake->length, &fake->strided) ? 0 : -1;
}

int fake_getbuffer(PyObject *self, Py_buffer *view, int) {
    auto *fake = reinterpret_cast<FakeBuffer *>(self);
    std::memset(view, 0, sizeof *view);
    view->buf = fake->data;
    Py_INCREF(self);
    view->obj = self;
    view->len = fake->length;
    view->readonly = 1;
    view->itemsize = 1;
    view->ndim = 1;
    if (fake->strided) { // whatever was asked
        fake->shape[0] = fake->length / 2;
        fake->strides[0] = 2;
        view->shape = fake->shape;
        view->strides = fake->strides;
    }
    ++fake->exports;
    return 0;
}

void fake_releasebuffer(PyObject *self, Py_buffer *) { --reinterpret_cast<FakeBuffer *>(self)->exports; }

PyObject *fake_get_exports(PyObject *self, void *) {
    return PyLong_FromSsize_t(reinterpret_cast<FakeBuffer *>(self)->exports);
}

PyObject *fake_get_address(PyObject *self, void *) {
    return PyLong_FromVoidPtr(reinterpret_cast<FakeBuffer *>(self)->data);
}

PyGetSetDef g_fake_getset[] = {
    {"exports", fake_get_exports, nullptr, nullptr, nullptr},
    {"address", fake_get_address, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyType_Slot g_fake_slots[] = {
    {Py_tp_init, reinterpret_cast<void *>(fake_init)},
    {Py_tp_new, reinterpret_cast<void *>(PyType_GenericNew)},
    {Py_tp_getset, g_fake_getset},
#if PY_VERSION_HEX >= 0x03090000
    {Py_bf_getbuffer, reinterpret_cast<void *>(fake_getbuffer)},
    {Py_bf_releasebuffer, reinterpret_cast<void *>(fake_releasebuffer)},
#endif
    {0, nullptr},
};

PyType_Spec g_fake_spec = {"_core_text.FakeBuffer", sizeof(FakeBuffer), 0, Py_TPFLAGS_DEFAULT, g_fake_slots};

#if PY_VERSION_HEX < 0x03090000
PyBufferProcs g_fake_buffer_procs = {fake_getbuffer, fake_releasebuffer};
#endif

PyMethodDef g_methods[] = {
    {"string_value", string_value, METH_O, nullptr},
    {"string_arg", string_arg, METH_O, nullptr},
    {"read_string", read_string, METH_O, nullptr},
    {"strorpath", strorpath, METH_O, nullptr},
    {"to_char", to_char, METH_O, nullptr},
    {"bytes_arg", bytes_arg, METH_O, nullptr},
    {"read_buffer", read_buffer, METH_O, nullptr},
    {"sizeof_buffer_record", sizeof_buffer_record, METH_NOARGS, nullptr},
    {"create_buffer_record", create_buffer_record, METH_NOARGS, nullptr},
    {"from_utf16", build_text<int32_t, fn_conv_clr_string_to_py_string>, METH_VARARGS, nullptr},
    {"from_utf16_value", build_text<int64_t, fn_conv_clr_string_to_py_string_value>, METH_VARARGS, nullptr},
    {"from_utf16_unraisable", build_text<int32_t, fn_conv_clr_string_to_py_unraisable>, METH_VARARGS, nullptr},
    {"u16_buffer", u16_buffer, METH_VARARGS, nullptr},
    {"write_char", build_char<fn_write_py_char>, METH_O, nullptr},
    {"char_to_str", build_char<fn_conv_clr_char_to_py_string>, METH_O, nullptr},
    {"bytes_builder", bytes_builder, METH_VARARGS, nullptr},
    {"intern", intern, METH_O, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_core_text", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__core_text(void) {
    PyObject *module = fn_start_test_module(&g_definition);
    if (module == nullptr) {
        return nullptr;
    }
    PyObject *fake = PyType_FromSpec(&g_fake_spec);
#if PY_VERSION_HEX < 0x03090000
    if (fake != nullptr) {
        reinterpret_cast<PyTypeObject *>(fake)->tp_as_buffer = &g_fake_buffer_procs;
    }
#endif
    if (fake == nullptr || PyModule_AddObject(module, "FakeBuffer", fake) != 0) {
        Py_XDECREF(fake);
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
