// Test-only module `_protocols_stream`: the module's stream protocol type and
// buffer view, a wrapper of another managed class (`Thing`), the stream
// converters and validity functions, and the raw I/O callbacks called through
// the very table the managed side was handed.  Handles cross as ints (0 for
// null).
#include <string>
#include <vector>

#include "core/base_slots.h"
#include "core/callback_tables.h"
#include "core/sealed_dealloc.h"
#include "core/wrapping.h"
#include "module/registration.h"
#include "tests/native/test_module.h"
#include "protocols/buffer_view.h"
#include "protocols/stream.h"

namespace {

PyObject *from_handle(void *handle) { return handle != nullptr ? PyLong_FromVoidPtr(handle) : PyLong_FromLong(0); }

// wrap(kind, value): the stream converter to Python.  Kinds 2 and 6 carry
// the object itself (for kind 6 the call hands over a reference of its own),
// others a handle, which passes to the result.
PyObject *wrap(PyObject *, PyObject *args) {
    unsigned int kind;
    PyObject *value;
    if (!PyArg_ParseTuple(args, "IO", &kind, &value)) {
        return nullptr;
    }
    VariantArg arg = {kind, value};
    if (kind == kVariantOwnedObject) {
        Py_INCREF(value);
    } else if (kind != kVariantLentObject) {
        arg.value = value == Py_None ? nullptr : PyLong_AsVoidPtr(value);
        if (PyErr_Occurred()) {
            return nullptr;
        }
    }
    return wrpPye_conv_clr_to_py_stream(arg);
}

// to_clr(obj): the stream converter from Python, (kind, handle or object).
PyObject *to_clr(PyObject *, PyObject *obj) {
    // A call of its own: what the converter keeps ends with it.
    return zorvik_test::in_call([&]() -> PyObject * {
        VariantArg arg = {99, nullptr};
        if (!wrpPye_conv_py_to_clr_stream(obj, &arg)) {
            return nullptr;
        }
        if (arg.kind == kVariantLentObject) {
            return Py_BuildValue("(IO)", arg.kind, static_cast<PyObject *>(arg.value));
        }
        return Py_BuildValue("(IN)", arg.kind, from_handle(arg.value));
    });
}

// not_valid(): the report, None or the reason.
PyObject *not_valid(PyObject *, PyObject *) {
    const char *reason = "untouched";
    if (!wrpPye_bltp_stream_is_not_valid(reason)) {
        Py_RETURN_NONE;
    }
    return PyUnicode_FromString(reason);
}

// invalidate(): the guard, False or its exception.
PyObject *invalidate(PyObject *, PyObject *) {
    if (wrpPye_uafn_stream_invalidate()) {
        return nullptr;
    }
    Py_RETURN_FALSE;
}

PyObject *init_fields(PyObject *, PyObject *obj) {
    PyObject *result = wrpPye_init_fields_stream(obj);
    Py_XINCREF(result);
    return result;
}

PyObject *static_tables_address(PyObject *, PyObject *) {
    return PyLong_FromVoidPtr(const_cast<void *>(static_cast<const void *>(ZORVIK_MODULE_VARIABLE(m_all_statconceptp_pytocsfx))));
}

int add_type(PyObject *module, PyTypeObject *type, const char *name) {
    Py_INCREF(type);
    if (PyModule_AddObject(module, name, reinterpret_cast<PyObject *>(type)) != 0) {
        Py_DECREF(type);
        return -1;
    }
    return 0;
}

// ---- a wrapper of another managed class: `Thing` ------------------------------

PyObject *thing_new(PyTypeObject *type, PyObject *, PyObject *) { return type->tp_alloc(type, 0); }

PyTypeObject g_thing = {PyVarObject_HEAD_INIT(nullptr, 0)};

int register_thing(PyObject *module) {
    g_thing.tp_name = "_protocols_stream.Thing";
    g_thing.tp_basicsize = sizeof(PySealTpObject);
    g_thing.tp_flags = Py_TPFLAGS_DEFAULT;
    g_thing.tp_new = thing_new;
    g_thing.tp_dealloc = zorvik_test::module_function(wrapClrObject_tp_dealloc);
    return fn_register_static_type(module, &g_thing, "Thing", false, true, nullptr);
}

// wrap_thing(handle): a Thing owning the handle.
PyObject *wrap_thing(PyObject *, PyObject *arg) {
    void *handle = PyLong_AsVoidPtr(arg);
    return PyErr_Occurred() ? nullptr : fn_conv_clr_sealtp_to_py_sealtp(handle, &g_thing);
}

// ---- raw I/O entries, called by position as the managed side calls them -----------

template <typename Fn> Fn entry(int position) {
    return reinterpret_cast<Fn>(ZORVIK_MODULE_VARIABLE(m_all_statconceptp_pytocsfx)[ZORVIK_STATIC_RAWIO][position]);
}

// (answer, the exception the entry left pending or None[, managed memory]):
// the exception is taken off, so that both are seen.
PyObject *outcome(long long answer, const std::vector<uint8_t> *memory = nullptr) {
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    if (value != nullptr && traceback != nullptr) {
        PyException_SetTraceback(value, traceback);
    }
    Py_XDECREF(type);
    Py_XDECREF(traceback);
    PyObject *exception = value != nullptr ? value : (Py_INCREF(Py_None), Py_None);
    if (memory == nullptr) {
        return Py_BuildValue("(LN)", answer, exception);
    }
    return Py_BuildValue("(LNN)", answer, exception,
                         PyBytes_FromStringAndSize(reinterpret_cast<const char *>(memory->data()),
                                                   static_cast<Py_ssize_t>(memory->size())));
}

// rawio_write(file, data, count=len(data)): entry 0 over a managed copy of data.
PyObject *rawio_write(PyObject *, PyObject *args) {
    PyObject *file;
    Py_buffer data;
    int count = -1;
    if (!PyArg_ParseTuple(args, "Oy*|i", &file, &data, &count)) {
        return nullptr;
    }
    std::vector<uint8_t> memory(static_cast<const uint8_t *>(data.buf),
                                static_cast<const uint8_t *>(data.buf) + data.len);
    PyBuffer_Release(&data);
    if (PyTuple_GET_SIZE(args) < 3) {
        count = static_cast<int>(memory.size());
    }
    return outcome(entry<py_rawio_write_fn>(ZORVIK_RAWIO_WRITE)(file, memory.data(), count));
}

// rawio_write_byte(file, value): entry 1.
PyObject *rawio_write_byte(PyObject *, PyObject *args) {
    PyObject *file;
    int value;
    if (!PyArg_ParseTuple(args, "Oi", &file, &value)) {
        return nullptr;
    }
    return outcome(entry<py_rawio_write_byte_fn>(ZORVIK_RAWIO_WRITE_BYTE)(file, value));
}

// rawio_read(file, size, count=size): entry 2 into a managed block of size
// bytes of 0xEE, which comes back as the third item.
PyObject *rawio_read(PyObject *, PyObject *args) {
    PyObject *file;
    Py_ssize_t size;
    int count = -1;
    if (!PyArg_ParseTuple(args, "On|i", &file, &size, &count)) {
        return nullptr;
    }
    std::vector<uint8_t> memory(static_cast<size_t>(size), 0xEE);
    if (PyTuple_GET_SIZE(args) < 3) {
        count = static_cast<int>(size);
    }
    const int32_t answer = entry<py_rawio_read_fn>(ZORVIK_RAWIO_READ)(file, memory.data(), count);
    return outcome(answer, &memory);
}

// rawio_seek(file, offset, whence): entry 4.
PyObject *rawio_seek(PyObject *, PyObject *args) {
    PyObject *file;
    long long offset;
    int whence;
    if (!PyArg_ParseTuple(args, "OLi", &file, &offset, &whence)) {
        return nullptr;
    }
    return outcome(entry<py_rawio_seek_fn>(ZORVIK_RAWIO_SEEK)(file, offset, whence));
}

// rawio_truncate(file, size): entry 5.
PyObject *rawio_truncate(PyObject *, PyObject *args) {
    PyObject *file;
    long long size;
    if (!PyArg_ParseTuple(args, "OL", &file, &size)) {
        return nullptr;
    }
    return outcome(entry<py_rawio_truncate_fn>(ZORVIK_RAWIO_TRUNCATE)(file, size));
}

// rawio_call(name, file): the entries that take the file object only.
struct FileOnlyEntry {
    const char *name;
    int position;
    char answer; // 'i' 32-bit, 'L' 64-bit, 'v' none
};

const FileOnlyEntry kFileOnlyEntries[] = {
    {"readbyte", ZORVIK_RAWIO_READBYTE, 'i'}, {"flush", ZORVIK_RAWIO_FLUSH, 'i'},
    {"close", ZORVIK_RAWIO_CLOSE, 'v'},       {"readable", ZORVIK_RAWIO_READABLE, 'i'},
    {"writable", ZORVIK_RAWIO_WRITABLE, 'i'}, {"seekable", ZORVIK_RAWIO_SEEKABLE, 'i'},
    {"tell", ZORVIK_RAWIO_TELL, 'L'},         {"length", ZORVIK_RAWIO_LENGTH, 'L'},
};

PyObject *rawio_call(PyObject *, PyObject *args) {
    const char *name;
    PyObject *file;
    if (!PyArg_ParseTuple(args, "sO", &name, &file)) {
        return nullptr;
    }
    for (const FileOnlyEntry &e : kFileOnlyEntries) {
        if (std::string(name) != e.name) {
            continue;
        }
        if (e.answer == 'v') {
            entry<py_rawio_close_fn>(e.position)(file);
            return outcome(0);
        }
        return outcome(e.answer == 'i' ? entry<py_object_fn>(e.position)(file)
                                       : entry<py_rawio_position_fn>(e.position)(file));
    }
    PyErr_Format(PyExc_ValueError, "no raw I/O entry '%s' takes the file object only", name);
    return nullptr;
}

// rawio_close_pending(file, exception): entry 7 called while `exception` is
// pending, as when the managed side closes the file while unwinding.
PyObject *rawio_close_pending(PyObject *, PyObject *args) {
    PyObject *file, *exception;
    if (!PyArg_ParseTuple(args, "OO", &file, &exception)) {
        return nullptr;
    }
    PyErr_SetObject(reinterpret_cast<PyObject *>(Py_TYPE(exception)), exception);
    entry<py_rawio_close_fn>(ZORVIK_RAWIO_CLOSE)(file);
    return outcome(0);
}

PyMethodDef g_methods[] = {
    {"wrap", wrap, METH_VARARGS, nullptr},
    {"to_clr", to_clr, METH_O, nullptr},
    {"not_valid", not_valid, METH_NOARGS, nullptr},
    {"invalidate", invalidate, METH_NOARGS, nullptr},
    {"init_fields", init_fields, METH_O, nullptr},
    {"static_tables_address", static_tables_address, METH_NOARGS, nullptr},
    {"rawio_write", rawio_write, METH_VARARGS, nullptr},
    {"rawio_write_byte", rawio_write_byte, METH_VARARGS, nullptr},
    {"rawio_read", rawio_read, METH_VARARGS, nullptr},
    {"rawio_seek", rawio_seek, METH_VARARGS, nullptr},
    {"rawio_truncate", rawio_truncate, METH_VARARGS, nullptr},
    {"rawio_call", rawio_call, METH_VARARGS, nullptr},
    {"rawio_close_pending", rawio_close_pending, METH_VARARGS, nullptr},
    {"wrap_thing", wrap_thing, METH_O, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_protocols_stream", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" ZORVIK_EXPORT PyObject *PyInit__protocols_stream(void) {
    PyObject *module = fn_start_test_module(&g_definition);
    if (module == nullptr) {
        return nullptr;
    }
    // The module's own types, as it registered them.
    if (add_type(module, &ZORVIK_MODULE_VARIABLE(wrpPye_tyds_StreamWrapper), "_StreamWrapper") < 0 ||
        add_type(module, &ZORVIK_MODULE_VARIABLE(wrpPye_tyds_ShlBufferView), "_ShlBufferView") < 0 || register_thing(module) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
