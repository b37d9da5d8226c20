// Module `_pybind_calls` of bench/per_call.py: the measured calls bound with
// pybind11, as a pybind11 binding of the stand-in's entries would be.  Its
// Point, Size and RasterImage hold a handle: those made by borrow_point(),
// borrow_size() and borrow_raster_image() borrow a zorvik.imaging instance's,
// those its constructors make own theirs.
#include <pybind11/pybind11.h>

#include <utility>

#include "bench/standin_entries.h"

namespace py = pybind11;

namespace {

constexpr uint32_t kBoxedValue = 1; // VariantArg kind of a boxed managed value

// Holds null pointers until bind() runs. Handle's destructor calls through it as well, so it must
// be filled before an owned handle dies.
PointEntries g_entries;
RasterImageEntries g_image_entries;

// A managed exception is already the pending Python error.
void check_managed_call() {
    if (PyErr_Occurred()) {
        // error_already_set takes over the pending error, and pybind11 restores it at the
        // binding's edge, so the Python caller gets the original exception.
        throw py::error_already_set();
    }
}

// Move-only holder of one handle. Copying is deleted because two owners would each release the
// same handle.
class Handle {
  public:
    Handle(void *handle, bool owned) : handle_(handle), owned_(owned) {}
    // The source is left with null, so its destructor releases nothing and an owned handle is
    // released once.
    Handle(Handle &&other) noexcept : handle_(std::exchange(other.handle_, nullptr)), owned_(other.owned_) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    Handle &operator=(Handle &&) = delete;
    ~Handle() {
        if (owned_ && handle_ != nullptr) {
            g_entries.release(handle_);
        }
    }
    void *get() const { return handle_; }
    // Only the pointer goes into the VariantArg, so this object must outlive the managed call that
    // uses it.
    VariantArg boxed() const { return VariantArg{kBoxedValue, handle_}; }

  private:
    void *handle_;
    bool owned_;
};

// A type of its own, like the three below, so that pybind11 can register each one separately and
// tell a Point from a Size when it picks an overload.
struct Point : Handle {
    using Handle::Handle;
};
struct Size : Handle {
    using Handle::Handle;
};
struct RasterImage : Handle {
    using Handle::Handle;
};
struct ImageResizeSettings : Handle {
    using Handle::Handle;
};

Point made_point(void *handle) {
    // The handle is wrapped before the error check: if the check throws, unwinding destroys
    // `point` and releases a handle the failed call still returned.
    Point point(handle, true);
    check_managed_call();
    return point;
}

// The values count up from 0, so Tile is 0 and Clamp is 4.
enum class WrapMode : int32_t { Tile, TileFlipX, TileFlipY, TileFlipXY, Clamp };

} // namespace

// A C++ interface that Python code implements: the managed side's
// counterpart is a reverse entry.
struct RowSink {
    virtual ~RowSink() = default;
    virtual void finish_rows(int32_t rows) = 0;
};

struct PyRowSink : RowSink {
    // Looks up a Python method named finish_rows on the instance and calls it with `rows`; without
    // an override it raises, as there is no C++ body to fall back on.
    void finish_rows(int32_t rows) override { PYBIND11_OVERRIDE_PURE(void, RowSink, finish_rows, rows); }
};

PYBIND11_MODULE(_pybind_calls, m) {
    py::class_<RowSink, PyRowSink>(m, "RowSink").def(py::init<>()).def("finish_rows", &RowSink::finish_rows);
    // A count of 3 calls finish_rows with 0, 1 and 2; zero or a negative count calls nothing. An
    // exception from the Python method ends the loop.
    m.def("drive", [](RowSink &sink, int count) {
        for (int i = 0; i < count; ++i) {
            sink.finish_rows(i);
        }
    });

    // Has to run before the first Point call. The braced list follows the field order of
    // PointEntries, which is also the order of the parameters.
    m.def("bind", [](unsigned long long get_x, unsigned long long set_x, unsigned long long new_xy,
                     unsigned long long new_size, unsigned long long new_dw, unsigned long long new_empty,
                     unsigned long long add, unsigned long long release) {
        g_entries = point_entries_from({get_x, set_x, new_xy, new_size, new_dw, new_empty, add, release});
    });

    py::class_<Size>(m, "Size");
    // pybind11 tries the constructors in the order they are defined here, so a new overload's
    // position can change which one takes an argument.
    py::class_<Point>(m, "Point")
        .def(py::init([](int32_t x, int32_t y) { return made_point(g_entries.new_xy(x, y)); }), py::arg("x"),
             py::arg("y"))
        .def(py::init([](const Size &size) {
                 VariantArg boxed = size.boxed();
                 return made_point(g_entries.new_size(&boxed));
             }),
             py::arg("size"))
        .def(py::init([](int32_t dw) { return made_point(g_entries.new_dw(dw)); }), py::arg("dw"))
        .def(py::init([]() { return made_point(g_entries.new_empty()); }))
        .def_property(
            "x",
            [](const Point &self) {
                int32_t value = g_entries.get_x(self.get());
                // Checked before the value is returned, since a failed call's result means
                // nothing.
                check_managed_call();
                return value;
            },
            [](const Point &self, int32_t value) {
                g_entries.set_x(self.get(), value);
                check_managed_call();
            })
        .def_static(
            "add",
            [](const Point &point, const Size &size) -> py::object {
                VariantArg boxed_point = point.boxed(), boxed_size = size.boxed();
                Point sum = made_point(g_entries.add(&boxed_point, &boxed_size));
                // made_point() has already thrown if an error was pending, so null here is a real
                // null result and becomes None.
                if (sum.get() == nullptr) {
                    return py::none();
                }
                // Point cannot be copied, so it is moved into the Python object; `sum` is left
                // with null and releases nothing.
                return py::cast(std::move(sum));
            },
            py::arg("point"), py::arg("size"));

    m.def("bind_images", [](unsigned long long get_argb_32_pixel, unsigned long long resize_by_settings,
                            unsigned long long image_resize) {
        g_image_entries = raster_image_entries_from({get_argb_32_pixel, resize_by_settings, image_resize});
    });

    py::class_<ImageResizeSettings>(m, "ImageResizeSettings");
    // resize: its own form first, then the one it inherits from Image.
    py::class_<RasterImage>(m, "RasterImage")
        .def(
            "get_argb_32_pixel",
            [](const RasterImage &self, int32_t x, int32_t y) {
                int32_t argb = g_image_entries.get_argb_32_pixel(self.get(), x, y);
                check_managed_call();
                return argb;
            },
            py::arg("x"), py::arg("y"))
        .def(
            "resize",
            [](const RasterImage &self, int32_t new_width, int32_t new_height, const ImageResizeSettings &settings) {
                g_image_entries.resize_by_settings(self.get(), new_width, new_height, settings.get());
                check_managed_call();
            },
            py::arg("new_width"), py::arg("new_height"), py::arg("settings"))
        .def(
            "resize",
            [](const RasterImage &self, int32_t new_width, int32_t new_height) {
                g_image_entries.image_resize(self.get(), new_width, new_height);
                check_managed_call();
            },
            py::arg("new_width"), py::arg("new_height"));

    // Instances over a zorvik.imaging instance's handle, which keeps it.
    m.def("borrow_point", [](uintptr_t handle) { return Point(reinterpret_cast<void *>(handle), false); });
    // With owned false the destructor leaves the handle alone, so the zorvik.imaging instance must
    // outlive this Size.
    m.def("borrow_size", [](uintptr_t handle) { return Size(reinterpret_cast<void *>(handle), false); });
    m.def("borrow_raster_image", [](uintptr_t handle) { return RasterImage(reinterpret_cast<void *>(handle), false); });

    py::enum_<WrapMode>(m, "WrapMode")
        .value("TILE", WrapMode::Tile)
        .value("TILE_FLIP_X", WrapMode::TileFlipX)
        .value("TILE_FLIP_Y", WrapMode::TileFlipY)
        .value("TILE_FLIP_XY", WrapMode::TileFlipXY)
        .value("CLAMP", WrapMode::Clamp);
    // The empty body leaves just the argument conversion: a WrapMode member is accepted, while a
    // plain int raises TypeError.
    m.def("wrap_mode_arg", [](WrapMode) {}, py::arg("mode"));
}
