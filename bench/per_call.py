"""Per-call cost of zorvik.imaging operations, against the floor (a minimal
hand-written METH_FASTCALL function making the same stand-in call) and the
same call bound with pybind11, measured in one run.

    python3.12 bench/per_call.py [--build DIR] [--repeat N]

Runs with the interpreter that starts it, against DIR/py3.X/site and
DIR/py3.X/testsite (default DIR: build/ of this tree) and the stand-in in
DIR/runtime.  The floor and pybind11 modules (bench/*_calls.cpp) are compiled
with g++ into a temporary folder; pybind11-dev is installed with apt-get when
/usr/include/pybind11 is missing.  Not a test: it only prints.
"""
import argparse
import ctypes
import os
import struct
import subprocess
import sys
import sysconfig
import tempfile
import timeit

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import catalogue  # noqa: E402

PYBIND11_HEADERS = "/usr/include/pybind11"
LIB_SUFFIX = ".dylib" if sys.platform == "darwin" else ".so"
EXCHANGE_HOST = "Zorvik.Tiblor.Interop.ExchangeHost"
# Everything after the object header of a wrapper instance starts here.
HEADER = object.__basicsize__


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder (default: build/)")
    parser.add_argument("--repeat", type=int, default=25, help="timing repeats per case; the least is kept")
    return parser.parse_args()


def use_build(build):
    """Puts the built module on the path and points the host at the stand-in,
    as the tests' environment does, and the tests' support code after them:
    the bench calls the stand-in's control entries through it, as the tests
    do (`support.standin`, which finds the runtime by the tests' variables)."""
    tag = "py%d.%d" % sys.version_info[:2]
    site, testsite = (os.path.join(build, tag, name) for name in ("site", "testsite"))
    runtime_root = os.path.join(build, "runtime")
    runtime_dir = os.path.join(runtime_root, "netcore8.0")
    for path in (site, testsite, os.path.join(runtime_dir, "libcoreclr" + LIB_SUFFIX)):
        if not os.path.exists(path):
            sys.exit("%s is missing: build the tree for this interpreter first" % path)
    sys.path[:0] = [site, testsite]
    sys.path.append(os.path.join(ROOT, "tests"))
    os.environ["NETCORE_WRAPPER_NETCORE_DIR_zorvik"] = runtime_root
    os.environ["ZORVIK_TEST_RUNTIME_ROOT"] = runtime_root
    os.environ["ZORVIK_TEST_RUNTIME_DIR"] = runtime_dir


def ensure_pybind11():
    """True when the pybind11 headers are there, installing them if need be."""
    if os.path.isdir(PYBIND11_HEADERS):
        return True
    print("installing pybind11-dev with apt-get", file=sys.stderr)
    for command in (["apt-get", "install", "-y", "pybind11-dev"], ["apt-get", "update"],
                    ["apt-get", "install", "-y", "pybind11-dev"]):
        if subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0 \
                and os.path.isdir(PYBIND11_HEADERS):
            return True
    return os.path.isdir(PYBIND11_HEADERS)


def start_build(name, folder, extra_flags):
    """g++ building bench/<name>.cpp into module _<name> in folder."""
    output = os.path.join(folder, "_" + name + sysconfig.get_config_var("EXT_SUFFIX"))
    command = ["g++", "-O2", "-shared", "-fPIC", "-std=c++17", "-I" + sysconfig.get_paths()["include"],
               "-I" + ROOT] + extra_flags + [os.path.join(HERE, name + ".cpp"), "-o", output]
    return subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def finish_build(name, process):
    output = process.communicate()[0]
    if process.returncode != 0:
        print("building _%s failed:\n%s" % (name, output[-3000:]), file=sys.stderr)
        return False
    return True


def wrapper_classes(*names):
    """The managed classes whose entries back these zorvik.imaging types."""
    found = {}
    for data in catalogue.load(os.environ.get("ZORVIK_API_DIR")):
        if data["namespace"] == "Zorvik.Imaging":
            for entry in data["types"]:
                if entry["name"] in names:
                    found[entry["name"]] = catalogue.wrapper_class_name(data["namespace"], entry["name"], entry["code"])
    missing = [name for name in names if name not in found]
    if missing:
        sys.exit("the catalogue has no Zorvik.Imaging.%s" % ", ".join(missing))
    return found


class StandIn:
    """The stand-in runtime's control functions the bench needs, called as
    the tests call them: with the interpreter lock held, which the runtime
    needs (it is not thread-safe, and what fails in it raises a Python
    error)."""

    def __init__(self):
        from support import standin  # after use_build

        try:
            standin.library()
        except AttributeError as missing:
            sys.exit("the stand-in runtime lacks an entry (%s): rebuild the tree" % missing)
        self.standin = standin

    def entry(self, class_name, method):
        address = self.standin.find_method(class_name, method)
        if not address:
            sys.exit("the stand-in has no %s.%s" % (class_name, method))
        return address

    def calls_made(self, statement, namespace):
        """The managed entries one execution of the statement calls, in order."""
        self.standin.clear_call_log()
        self.standin.enable_call_log(True)
        try:
            exec(statement, namespace)
        finally:
            self.standin.enable_call_log(False)
        return self.standin.call_log()

    @staticmethod
    def handle_of(instance):
        """The managed handle a wrapper instance holds (still its own)."""
        return ctypes.c_void_p.from_address(id(instance) + HEADER).value


def ns_per_call(statements, namespaces, repeat):
    """Nanoseconds of one execution of each statement, less timeit's own
    loop.  The statements take turns, repeat rounds of about 20 ms each, so
    that a slower stretch of the machine touches all of them alike; the least
    time of each is kept."""
    timers = [timeit.Timer("pass")]
    for statement, namespace in zip(statements, namespaces):
        exec(statement, namespace)  # fails loudly before timing anything
        timers.append(timeit.Timer(statement, globals=namespace))
    numbers = [max(timer.autorange()[0] // 10, 1) for timer in timers]  # autorange runs >= 0.2 s
    best = [float("inf")] * len(timers)
    for _ in range(repeat):
        for index, (timer, number) in enumerate(zip(timers, numbers)):
            best[index] = min(best[index], timer.timeit(number) / number)
    return [(seconds - best[0]) * 1e9 for seconds in best[1:]]


def floor_type(name, **statics):
    """A class holding floor functions as they are: a built-in function is no
    descriptor, so `FloorPoint.add(p, s)` calls `point_add(p, s)` after the
    class's attribute lookup, as a wrapper type's static method is called."""
    return type(name, (), statics)


def caught(call):
    return "try:\n    %s\nexcept TypeError:\n    pass" % call


# operation: (zorvik, floor, pybind11) statements
CASES = [
    ("p.x", ("p.x", "get_x(p)", "q.x")),
    ("p.x = 1", ("p.x = 1", "set_x(p, 1)", "q.x = 1")),
    ("Point(3, 4)", ("Point(3, 4)", "new_point(3, 4)", "PbPoint(3, 4)")),
    # A static method is called on its type in every column: the floor's
    # function is a plain entry of a class's dictionary, as the module's is.
    ("Point.add(p, s)", ("Point.add(p, s)", "FloorPoint.add(p, s)", "PbPoint.add(q, t)")),
    ("Point('a') caught", (caught("Point('a')"), caught("new_point('a')"), caught("PbPoint('a')"))),
    ("enum argument", ("wrap_mode_arg(m)", "floor_wrap_mode_arg(m)", "pb_wrap_mode_arg(pm)")),
    ("r.get_argb_32_pixel(0, 0)", ("r.get_argb_32_pixel(0, 0)", "get_argb_32_pixel(r, 0, 0)",
                                   "pr.get_argb_32_pixel(0, 0)")),
    # An integer property and an enumeration one of the same class, and a
    # method giving an enumeration; no pybind11 column.
    ("r.width", ("r.width", "image_width(r)")),
    ("r.file_format (FileFormat)", ("r.file_format", "image_file_format(r)")),
    ("Image.get_file_format(path)", ("Image.get_file_format(path)", "FloorImage.get_file_format(path)")),
    # One overload taking a str, whose stand-in entry does nothing.
    ("FontSettings.set_fonts_folder(path)", ("FontSettings.set_fonts_folder(path)",
                                             "FloorFontSettings.set_fonts_folder(path)")),
    # The image is 3 x 2: the same size each time.
    ("r.resize(3, 2) inherited", ("r.resize(3, 2)", "raster_resize(r, 3, 2)", "pr.resize(3, 2)")),
    # The managed side calling a Python implementation's method 100 times.
    ("100 calls back into Python", ("drive_reverse(finish_rows, rows, 100)",
                                    "drive_method(rows, 'finish_rows', 100)", "drive(pb_rows, 100)")),
]
# The reverse entry the callback row calls: IAdvancedBufferProcessor.finish_rows.
FINISH_ROWS = "rwpPy_mtfn_048E264D_IAdvancedBufferProcessor_000_finish_rows"

# The file of the image the image rows use: 3 x 2 pixels in the stand-in's
# format, 32 bits a pixel.
RASTER_FILE = b"ZSRI" + struct.pack("<iiB3x", 3, 2, 32) + struct.pack("<6I", *range(0xFF000000, 0xFF000006))


def point_entries(standin, classes):
    """The addresses of PointEntries (bench/standin_entries.h), in its order."""
    addresses = [standin.entry(classes["Point"], method) for method in (
        "get_X", "set_X", "ctor_000_Point", "ctor_001_Point", "ctor_002_Point", "ctor_003_Point",
        "call_000_Add")]
    return addresses + [standin.entry(EXCHANGE_HOST, "FreeInstance")]


def raster_image_entries(standin, classes):
    """The addresses of RasterImageEntries (bench/standin_entries.h), in its order."""
    return [standin.entry(classes["RasterImage"], "call_000_GetArgb32Pixel"),
            standin.entry(classes["RasterImage"], "call_000_Resize"),
            standin.entry(classes["Image"], "call_000_Resize")]


def image_format_entries(standin, classes):
    """The addresses of ImageFormatEntries (bench/standin_entries.h), in its order."""
    return [standin.entry(classes["Image"], method) for method in ("get_Width", "get_FileFormat",
                                                                   "call_000_GetFileFormat")]


def raster_file(folder):
    """The path of a file of RASTER_FILE."""
    path = os.path.join(folder, "bench.zsri")
    with open(path, "wb") as out:
        out.write(RASTER_FILE)
    return path


def loaded_raster_image(imaging, folder):
    """A RasterImage over an image loaded from a file of RASTER_FILE."""
    return imaging.RasterImage._cast_to(imaging.Image.load(raster_file(folder))).value


def check_same_work(standin, namespaces):
    """Stops the bench unless the statements of each row make the same managed
    calls, once each has run before (so first-use bindings are done)."""
    for name, statements in CASES:
        calls = []
        for statement, namespace in zip(statements, namespaces):
            exec(statement, namespace)
            calls.append(standin.calls_made(statement, namespace))
        if any(made != calls[0] for made in calls[1:]):
            sys.exit("%s: the columns make different managed calls: %s" % (name, calls))


def print_table(rows):
    header = ("operation", "zorvik ns", "floor ns", "pybind11 ns", "zorvik/floor", "zorvik/pybind11")
    lines = [header]
    for name, zorvik, floor, pybind in rows:
        lines.append((name, "%.1f" % zorvik, "%.1f" % floor, "n/a" if pybind is None else "%.1f" % pybind,
                      "%.2f" % (zorvik / floor), "n/a" if pybind is None else "%.2f" % (zorvik / pybind)))
    widths = [max(len(line[i]) for line in lines) for i in range(len(header))]
    for index, line in enumerate(lines):
        print("  ".join(cell.ljust(widths[0]) if i == 0 else cell.rjust(widths[i]) for i, cell in enumerate(line)))
        if index == 0:
            print("  ".join("-" * width for width in widths))


def main():
    args = parse_args()
    use_build(os.path.abspath(args.build))
    with tempfile.TemporaryDirectory(prefix="zorvik-bench-") as folder:
        builds = {"floor_calls": start_build("floor_calls", folder, [])}
        if ensure_pybind11():
            builds["pybind_calls"] = start_build("pybind_calls", folder, ["-fvisibility=hidden"])
        else:
            print("pybind11-dev could not be installed: no pybind11 column", file=sys.stderr)
        built = {name: finish_build(name, process) for name, process in builds.items()}
        if not built["floor_calls"]:
            sys.exit(1)
        sys.path.insert(0, folder)
        import zorvik.imaging as imaging
        import _bench_converters
        import _floor_calls
        _pybind_calls = None
        if built.get("pybind_calls"):
            import _pybind_calls

        standin = StandIn()
        classes = wrapper_classes("Point", "Image", "RasterImage", "FontSettings")
        entries, image_entries = point_entries(standin, classes), raster_image_entries(standin, classes)
        _floor_calls.bind(*entries, imaging.Point, imaging.Size, imaging.WrapMode)
        _floor_calls.bind_images(*image_entries, imaging.RasterImage, imaging.ImageResizeSettings)
        _floor_calls.bind_formats(*image_format_entries(standin, classes), imaging.FileFormat)
        _floor_calls.bind_fonts(standin.entry(classes["FontSettings"], "call_000_SetFontsFolder"))
        p, s = imaging.Point(1, 2), imaging.Size(3, 4)
        r, path = loaded_raster_image(imaging, folder), raster_file(folder)
        rows = type("Rows", (imaging.IAdvancedBufferProcessor,), {"finish_rows": lambda self, count: None})()
        finish_rows = ctypes.cast(getattr(ctypes.CDLL(imaging.__file__), FINISH_ROWS), ctypes.c_void_p).value
        namespaces = [
            {"p": p, "s": s, "r": r, "Point": imaging.Point, "wrap_mode_arg": _bench_converters.wrap_mode_arg,
             "m": imaging.WrapMode.CLAMP, "drive_reverse": _floor_calls.drive_reverse,
             "finish_rows": finish_rows, "rows": rows, "Image": imaging.Image, "path": path,
             "FontSettings": imaging.FontSettings},
            {"p": p, "s": s, "r": r, "get_x": _floor_calls.get_x, "set_x": _floor_calls.set_x,
             "new_point": _floor_calls.new_point,
             "FloorPoint": floor_type("FloorPoint", add=_floor_calls.point_add),
             "floor_wrap_mode_arg": _floor_calls.wrap_mode_arg, "m": imaging.WrapMode.CLAMP,
             "get_argb_32_pixel": _floor_calls.get_argb_32_pixel, "raster_resize": _floor_calls.raster_resize,
             "drive_method": _floor_calls.drive_method, "rows": rows, "image_width": _floor_calls.image_width,
             "image_file_format": _floor_calls.image_file_format,
             "FloorImage": floor_type("FloorImage", get_file_format=_floor_calls.file_format_of_path),
             "FloorFontSettings": floor_type("FloorFontSettings", set_fonts_folder=_floor_calls.fonts_folder_set),
             "path": path},
        ]
        if _pybind_calls is not None:
            _pybind_calls.bind(*entries)
            _pybind_calls.bind_images(*image_entries)
            namespaces.append({"q": _pybind_calls.borrow_point(standin.handle_of(p)),
                               "t": _pybind_calls.borrow_size(standin.handle_of(s)),
                               "pr": _pybind_calls.borrow_raster_image(standin.handle_of(r)),
                               "PbPoint": _pybind_calls.Point, "pb_wrap_mode_arg": _pybind_calls.wrap_mode_arg,
                               "pm": _pybind_calls.WrapMode.CLAMP, "drive": _pybind_calls.drive,
                               "pb_rows": type("PbRows", (_pybind_calls.RowSink,),
                                               {"finish_rows": lambda self, count: None})()})
        check_same_work(standin, namespaces)

        rows = []
        for name, statements in CASES:
            times = ns_per_call(statements, namespaces, args.repeat)
            rows.append((name, times[0], times[1], times[2] if len(times) > 2 else None))
        print("Python %s (%s): least of %d rounds per call, timeit's own loop subtracted"
              % (sys.version.split()[0], sys.executable, args.repeat))
        print_table(rows)
        by_name = {name: zorvik for name, zorvik, _, _ in rows}
        print("an enumeration property read against an integer one of the same class: %.2fx"
              % (by_name["r.file_format (FileFormat)"] / by_name["r.width"]))
        namespaces.clear()  # the borrowing pybind11 instances go before p, s and r


if __name__ == "__main__":
    main()
