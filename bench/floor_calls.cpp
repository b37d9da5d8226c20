// Module `_floor_calls` of bench/per_call.py: the least a hand-written
// binding does for each measured call.  Each function is METH_FASTCALL,
// checks its arguments' types, reads the handle a zorvik.imaging instance
// keeps, calls the stand-in's entry through the function pointer it was
// bound to, checks for a managed exception and builds the result.
#include "core/handles.h"

#include "bench/standin_entries.h"

namespace {

PointEntries g_entries;
RasterImageEntries g_image_entries;
PyTypeObject *g_point_type;
PyTypeObject *g_size_type;
PyTypeObject *g_enum_type;
PyTypeObject *g_raster_image_type;
PyTypeObject *g_resize_settings_type;
ImageFormatEntries g_format_entries;
FontSettingsEntries g_font_entries;
PyTypeObject *g_file_format_type;
PyObject *g_value_map_name;

void *handle_of(PyObject *obj) { return reinterpret_cast<PySealTpObject *>(obj)->handle; }

bool is_exactly(PyObject *obj, PyTypeObject *type) { return Py_TYPE(obj) == type; }

bool to_int32(PyObject *obj, int32_t *out) {
    if (!PyLong_Check(obj)) {
        PyErr_Format(PyExc_TypeError, "an integer is required, got '%s'", Py_TYPE(obj)->tp_name);
        return false;
    }
    long value = PyLong_AsLong(obj);
    if (value == -1 && PyErr_Occurred()) {
        return false;
    }
    if (value < INT32_MIN || value > INT32_MAX) {
        PyErr_SetString(PyExc_OverflowError, "value out of range of a 32-bit integer");
        return false;
    }
    *out = static_cast<int32_t>(value);
    return true;
}

// `expected` arguments, the first an instance of `type`.
bool takes(const char *name, PyObject *const *args, Py_ssize_t count, Py_ssize_t expected, PyTypeObject *type) {
    if (count != expected) {
        PyErr_Format(PyExc_TypeError, "%s() takes %zd arguments (%zd given)", name, expected, count);
        return false;
    }
    if (Py_TYPE(args[0]) != type && !PyType_IsSubtype(Py_TYPE(args[0]), type)) {
        PyErr_Format(PyExc_TypeError, "%s() expects a %s first", name, type->tp_name);
        return false;
    }
    return true;
}

// A new Point over `handle` (owned), None for null; null with the error.
PyObject *point_from_handle(void *handle) {
    if (PyErr_Occurred()) {
        if (handle != nullptr) {
            g_entries.release(handle);
        }
        return nullptr;
    }
    if (handle == nullptr) {
        Py_RETURN_NONE;
    }
    PyObject *point = g_point_type->tp_alloc(g_point_type, 0);
    if (point == nullptr) {
        g_entries.release(handle);
        return nullptr;
    }
    auto *object = reinterpret_cast<PySealTpObject *>(point);
    object->handle = handle;
    object->kind = kVariantStcHandle;
    return point;
}

// TypeError listing why each constructor form refused the arguments.
PyObject *refuse_constructors(PyObject *const *args, Py_ssize_t count) {
    const char *first = count > 0 ? Py_TYPE(args[0])->tp_name : "nothing";
    PyObject *texts = Py_BuildValue("[NNNN]", PyUnicode_FromFormat("(x, y): 2 arguments, %zd given", count),
                                    PyUnicode_FromFormat("(size): can't build Size value from '%s'", first),
                                    PyUnicode_FromFormat("(dw): an integer is required, got '%s'", first),
                                    PyUnicode_FromFormat("(): 0 arguments, %zd given", count));
    if (texts != nullptr) {
        PyErr_SetObject(PyExc_TypeError, texts);
        Py_DECREF(texts);
    }
    return nullptr;
}

// Every address given; a ValueError from `name` otherwise.
template <size_t N> bool every_entry(const unsigned long long (&addresses)[N], const char *name) {
    for (unsigned long long address : addresses) {
        if (address == 0) {
            PyErr_Format(PyExc_ValueError, "%s() needs every entry", name);
            return false;
        }
    }
    return true;
}

// bind(get_x, set_x, new_xy, new_size, new_dw, new_empty, add, release,
//      Point, Size, WrapMode): entry addresses as ints, then the types.
PyObject *bind(PyObject *, PyObject *args) {
    unsigned long long a[kPointEntryCount];
    PyObject *types[3];
    if (!PyArg_ParseTuple(args, "KKKKKKKKO!O!O!", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7],
                          &PyType_Type, &types[0], &PyType_Type, &types[1], &PyType_Type, &types[2])) {
        return nullptr;
    }
    if (!every_entry(a, "bind")) {
        return nullptr;
    }
    g_entries = point_entries_from(a);
    // The types live as long as their modules, which outlive every call here.
    g_point_type = reinterpret_cast<PyTypeObject *>(types[0]);
    g_size_type = reinterpret_cast<PyTypeObject *>(types[1]);
    g_enum_type = reinterpret_cast<PyTypeObject *>(types[2]);
    Py_RETURN_NONE;
}

// bind_images(get_argb_32_pixel, resize_by_settings, image_resize,
//             RasterImage, ImageResizeSettings): as bind().
PyObject *bind_images(PyObject *, PyObject *args) {
    unsigned long long a[kRasterImageEntryCount];
    PyObject *types[2];
    if (!PyArg_ParseTuple(args, "KKKO!O!", &a[0], &a[1], &a[2], &PyType_Type, &types[0], &PyType_Type, &types[1])) {
        return nullptr;
    }
    if (!every_entry(a, "bind_images")) {
        return nullptr;
    }
    g_image_entries = raster_image_entries_from(a);
    g_raster_image_type = reinterpret_cast<PyTypeObject *>(types[0]);
    g_resize_settings_type = reinterpret_cast<PyTypeObject *>(types[1]);
    Py_RETURN_NONE;
}

// bind_formats(get_width, get_file_format, file_format_of_path, FileFormat):
// as bind().
PyObject *bind_formats(PyObject *, PyObject *args) {
    unsigned long long a[kImageFormatEntryCount];
    PyObject *type;
    if (!PyArg_ParseTuple(args, "KKKO!", &a[0], &a[1], &a[2], &PyType_Type, &type)) {
        return nullptr;
    }
    if (!every_entry(a, "bind_formats")) {
        return nullptr;
    }
    if (g_value_map_name == nullptr) {
        g_value_map_name = PyUnicode_InternFromString("_value2member_map_");
        if (g_value_map_name == nullptr) {
            return nullptr;
        }
    }
    g_format_entries = image_format_entries_from(a);
    g_file_format_type = reinterpret_cast<PyTypeObject *>(type);
    Py_RETURN_NONE;
}

// The FileFormat value of `bits`, made as a binding has to: the member the
// type's own map holds, and calling the type only for a value it lacks.
PyObject *file_format_member(uint64_t bits) {
    PyObject *value = PyLong_FromUnsignedLongLong(bits);
    if (value == nullptr) {
        return nullptr;
    }
    PyObject *values = PyDict_GetItemWithError(g_file_format_type->tp_dict, g_value_map_name);
    PyObject *member = nullptr;
    if (values != nullptr && PyDict_CheckExact(values)) {
        member = PyDict_GetItemWithError(values, value);
    }
    if (member != nullptr) {
        Py_INCREF(member);
    } else if (!PyErr_Occurred()) {
        member = PyObject_CallFunctionObjArgs(reinterpret_cast<PyObject *>(g_file_format_type), value, nullptr);
    }
    Py_DECREF(value);
    return member;
}

// image_width(image), image_file_format(image): an image's Width and
// FileFormat properties.
PyObject *image_width(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (!takes("image_width", args, count, 1, g_raster_image_type)) {
        return nullptr;
    }
    int32_t value = g_format_entries.get_width(handle_of(args[0]));
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return PyLong_FromLong(value);
}

PyObject *image_file_format(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (!takes("image_file_format", args, count, 1, g_raster_image_type)) {
        return nullptr;
    }
    uint64_t bits = g_format_entries.get_file_format(handle_of(args[0]));
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return file_format_member(bits);
}

// The view of the one str argument `name` takes; false with the error.
bool str_view(const char *name, PyObject *const *args, Py_ssize_t count, PyStringArg *view) {
    if (count != 1 || !PyUnicode_Check(args[0])) {
        PyErr_Format(PyExc_TypeError, "%s() takes a str", name);
        return false;
    }
#if PY_VERSION_HEX < 0x030C0000
    if (PyUnicode_READY(args[0]) != 0) {
        return false;
    }
#endif
    *view = PyStringArg{static_cast<int32_t>(PyUnicode_GET_LENGTH(args[0])),
                        static_cast<int32_t>(PyUnicode_KIND(args[0])), PyUnicode_DATA(args[0])};
    return true;
}

// bind_fonts(set_fonts_folder): as bind().
PyObject *bind_fonts(PyObject *, PyObject *args) {
    unsigned long long a[1];
    if (!PyArg_ParseTuple(args, "K", &a[0])) {
        return nullptr;
    }
    if (!every_entry(a, "bind_fonts")) {
        return nullptr;
    }
    g_font_entries.set_fonts_folder = entry_at<decltype(FontSettingsEntries::set_fonts_folder)>(a[0]);
    Py_RETURN_NONE;
}

// fonts_folder_set(path): FontSettings.SetFontsFolder.
PyObject *fonts_folder_set(PyObject *, PyObject *const *args, Py_ssize_t count) {
    PyStringArg path;
    if (!str_view("fonts_folder_set", args, count, &path)) {
        return nullptr;
    }
    g_font_entries.set_fonts_folder(&path);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

// file_format_of_path(path): Image.GetFileFormat of a file name.
PyObject *file_format_of_path(PyObject *, PyObject *const *args, Py_ssize_t count) {
    PyStringArg path;
    if (!str_view("file_format_of_path", args, count, &path)) {
        return nullptr;
    }
    uint64_t bits = g_format_entries.file_format_of_path(&path);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return file_format_member(bits);
}

// get_x(point): the X property.
PyObject *get_x(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (!takes("get_x", args, count, 1, g_point_type)) {
        return nullptr;
    }
    int32_t value = g_entries.get_x(handle_of(args[0]));
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return PyLong_FromLong(value);
}

// set_x(point, value): sets the X property.
PyObject *set_x(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (!takes("set_x", args, count, 2, g_point_type)) {
        return nullptr;
    }
    int32_t value;
    if (!to_int32(args[1], &value)) {
        return nullptr;
    }
    g_entries.set_x(handle_of(args[0]), value);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

// new_point(x, y) | new_point(size) | new_point(dw) | new_point(): the
// constructor forms in the wrapper's order.
PyObject *new_point(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (count == 2) {
        int32_t x, y;
        if (!to_int32(args[0], &x) || !to_int32(args[1], &y)) {
            return nullptr;
        }
        return point_from_handle(g_entries.new_xy(x, y));
    }
    if (count == 1 && is_exactly(args[0], g_size_type)) {
        VariantArg size{kVariantStcHandle, handle_of(args[0])};
        return point_from_handle(g_entries.new_size(&size));
    }
    if (count == 1 && PyLong_Check(args[0])) {
        int32_t dw;
        if (!to_int32(args[0], &dw)) {
            return nullptr;
        }
        return point_from_handle(g_entries.new_dw(dw));
    }
    if (count == 0) {
        return point_from_handle(g_entries.new_empty());
    }
    return refuse_constructors(args, count);
}

// point_add(point, size): the static Add.
PyObject *point_add(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (!takes("point_add", args, count, 2, g_point_type)) {
        return nullptr;
    }
    if (!is_exactly(args[1], g_size_type)) {
        PyErr_SetString(PyExc_TypeError, "point_add() expects a Size second");
        return nullptr;
    }
    VariantArg point{kVariantStcHandle, handle_of(args[0])};
    VariantArg size{kVariantStcHandle, handle_of(args[1])};
    return point_from_handle(g_entries.add(&point, &size));
}

// wrap_mode_arg(member): an enumeration member narrowed to its value.
PyObject *wrap_mode_arg(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (!takes("wrap_mode_arg", args, count, 1, g_enum_type)) {
        return nullptr;
    }
    int32_t value;
    if (!to_int32(args[0], &value)) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

// get_argb_32_pixel(image, x, y): one pixel of a raster image.
PyObject *get_argb_32_pixel(PyObject *, PyObject *const *args, Py_ssize_t count) {
    int32_t x, y;
    if (!takes("get_argb_32_pixel", args, count, 3, g_raster_image_type) || !to_int32(args[1], &x) ||
        !to_int32(args[2], &y)) {
        return nullptr;
    }
    int32_t argb = g_image_entries.get_argb_32_pixel(handle_of(args[0]), x, y);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return PyLong_FromLong(argb);
}

// raster_resize(image, width, height, settings) | raster_resize(image, width,
// height): RasterImage's own form, then the one it inherits from Image.
PyObject *raster_resize(PyObject *, PyObject *const *args, Py_ssize_t count) {
    const bool by_settings = count == 4 && is_exactly(args[3], g_resize_settings_type);
    int32_t width, height;
    if (!takes("raster_resize", args, count, by_settings ? 4 : 3, g_raster_image_type) || !to_int32(args[1], &width) ||
        !to_int32(args[2], &height)) {
        return nullptr;
    }
    if (by_settings) {
        g_image_entries.resize_by_settings(handle_of(args[0]), width, height, handle_of(args[3]));
    } else {
        g_image_entries.image_resize(handle_of(args[0]), width, height);
    }
    if (PyErr_Occurred()) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

// The managed side calling a Python method n times: through a reverse entry
// (its address, a `(impl, int32, slots)` entry with two slots), and, as the
// floor, the least a hand-written callback does: the method by name with an
// int.
PyObject *drive_reverse(PyObject *, PyObject *args) {
    unsigned long long address;
    PyObject *impl;
    int count;
    if (!PyArg_ParseTuple(args, "KOi", &address, &impl, &count)) {
        return nullptr;
    }
    auto *entry = reinterpret_cast<int (*)(PyObject *, int32_t, PyObject **)>(static_cast<uintptr_t>(address));
    for (int i = 0; i < count; ++i) {
        PyObject *slots[2] = {nullptr, nullptr};
        int answered = entry(impl, i, slots);
        Py_XDECREF(slots[0]);
        Py_XDECREF(slots[1]);
        if (!answered) {
            return nullptr;
        }
    }
    Py_RETURN_NONE;
}

PyObject *drive_method(PyObject *, PyObject *args) {
    PyObject *impl, *name;
    int count;
    if (!PyArg_ParseTuple(args, "OUi", &impl, &name, &count)) {
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        PyObject *rows = PyLong_FromLong(i);
        PyObject *result = rows != nullptr ? PyObject_CallMethodObjArgs(impl, name, rows, nullptr) : nullptr;
        Py_XDECREF(rows);
        if (result == nullptr) {
            return nullptr;
        }
        Py_DECREF(result);
    }
    Py_RETURN_NONE;
}

template <typename Fn> PyCFunction as_cfunction(Fn function) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

PyMethodDef g_methods[] = {
    {"bind", bind, METH_VARARGS, nullptr},
    {"bind_images", bind_images, METH_VARARGS, nullptr},
    {"bind_formats", bind_formats, METH_VARARGS, nullptr},
    {"image_width", as_cfunction(image_width), METH_FASTCALL, nullptr},
    {"image_file_format", as_cfunction(image_file_format), METH_FASTCALL, nullptr},
    {"file_format_of_path", as_cfunction(file_format_of_path), METH_FASTCALL, nullptr},
    {"bind_fonts", bind_fonts, METH_VARARGS, nullptr},
    {"fonts_folder_set", as_cfunction(fonts_folder_set), METH_FASTCALL, nullptr},
    {"get_x", as_cfunction(get_x), METH_FASTCALL, nullptr},
    {"set_x", as_cfunction(set_x), METH_FASTCALL, nullptr},
    {"new_point", as_cfunction(new_point), METH_FASTCALL, nullptr},
    {"point_add", as_cfunction(point_add), METH_FASTCALL, nullptr},
    {"wrap_mode_arg", as_cfunction(wrap_mode_arg), METH_FASTCALL, nullptr},
    {"get_argb_32_pixel", as_cfunction(get_argb_32_pixel), METH_FASTCALL, nullptr},
    {"raster_resize", as_cfunction(raster_resize), METH_FASTCALL, nullptr},
    {"drive_reverse", drive_reverse, METH_VARARGS, nullptr},
    {"drive_method", drive_method, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_floor_calls", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

PyMODINIT_FUNC PyInit__floor_calls(void) { return PyModule_Create(&g_definition); }
