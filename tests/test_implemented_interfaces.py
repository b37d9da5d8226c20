"""Objects taken where an interface their managed class implements is
expected: a managed interrupt monitor as the thread's monitor, XMP values
into packages and collections, XMP packages enumerated as the enumerable
protocol does (their keys, in order) and disposable images as disposables."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

import _core_objects as native  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
from support import nomemory, procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from test_call_path import ROUNDS, SWEEP  # noqa: E402
from zorvik import lumiret  # noqa: E402

monitors = imaging.multithreading
xmp = imaging.xmp
PACKAGE = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpPacka_3A5D7F72"


def monitor_read_back(monitor):
    """The type of the thread's monitor read back once `monitor` is set."""
    monitors.InterruptMonitor.set_thread_local_instance(monitor)
    try:
        return type(monitors.InterruptMonitor.thread_local_instance)
    finally:
        monitors.InterruptMonitor.set_thread_local_instance(None)


def basic_package_with_flag():
    package = xmp.schemas.xmpbaseschema.XmpBasicPackage("ns", "urn:ns")
    package.set_value("ns:flag", xmp.types.basic.XmpBoolean(True))
    return list(package.keys)


def collection_with_integer():
    collection = xmp.XmpCollection()
    value = xmp.types.basic.XmpInteger(5)
    collection.append(value)
    return len(collection), collection[0] == value


def plain_package():
    """An XmpPackage that is no schema's: made by the model, as only the
    managed side makes one."""
    made = native.wrap("sealed", standin.new_model_object(PACKAGE), lumiret.Object)
    return xmp.XmpPackage._reinterpret_obj(made)


def schema_packages():
    schemas = xmp.schemas
    return [plain_package(), schemas.dicom.DicomPackage(), schemas.dublincore.DublinCorePackage(),
            schemas.pdf.PdfPackage(), schemas.photoshop.PhotoshopPackage(), schemas.xmpbaseschema.XmpBasicPackage(),
            schemas.xmpdm.XmpDynamicMediaPackage(), schemas.xmpmm.XmpMediaManagementPackage(),
            schemas.xmprm.XmpRightsManagementPackage()]


class TakenAsTheirInterfacesTest(unittest.TestCase):
    def test_uses_that_need_an_implemented_interface(self):
        cases = [
            ("a monitor is an IInterruptMonitor",
             lambda: monitors.IInterruptMonitor._is_assignable(monitors.InterruptMonitor()), True),
            ("a monitor is taken as the thread's", lambda: monitor_read_back(monitors.InterruptMonitor()),
             monitors.IInterruptMonitor),
            ("an XMP value is an IXmpType",
             lambda: xmp.types.IXmpType._is_assignable(xmp.types.basic.XmpBoolean(True)), True),
            ("an XMP value is set into a package", basic_package_with_flag, ["ns:flag"]),
            ("an XMP value is appended to a collection", collection_with_integer, (1, True)),
            ("a schema package is enumerated", lambda: list(xmp.schemas.dublincore.DublinCorePackage()), []),
            ("a format image is a disposable",
             lambda: imaging._tiblor._interop._IDisposableWrapper._is_assignable(
                 imaging.fileformats.bmp.BmpImage(4, 4)), True),
        ]
        for name, use, expected in cases:
            with self.subTest(name):
                self.assertEqual(use(), expected)

    def test_every_xmp_value_class_is_an_ixmptype(self):
        model = generate.Model(catalogue.load())
        descendants = [(data["namespace"], entry) for data in model.namespaces for entry in data["types"]
                       if "XmpTypeBase" in generate.model_ancestors(model, entry)[1:]]
        self.assertEqual(len(descendants), 26)
        for namespace, entry in descendants:
            with self.subTest(entry["name"]):
                made = native.wrap("sealed", standin.new_model_object(
                    catalogue.wrapper_class_name(namespace, entry["name"], entry["code"])), lumiret.Object)
                self.assertIs(xmp.types.IXmpType._is_assignable(made), True)
        self.assertIs(xmp.types.IXmpType._is_assignable(xmp.XmpCollection()), False)


class PackageEnumerationTest(unittest.TestCase):
    def test_every_package_enumerates_its_keys_in_order(self):
        for package in schema_packages():
            with self.subTest(type(package).__name__):
                self.assertEqual(list(package), [])
                package.add_value("k:a", "1")
                package.set_value("k:b", xmp.types.basic.XmpInteger(2))
                package.add_value("k:c", "3")
                self.assertEqual(list(package), ["k:a", "k:b", "k:c"])
                self.assertEqual(list(package), list(package.keys))
                package.remove("k:b")
                self.assertEqual(list(package), ["k:a", "k:c"])

    def test_an_iterator_keeps_the_keys_it_started_with(self):
        package = xmp.schemas.dublincore.DublinCorePackage()
        package.add_value("k:a", "1")
        package.add_value("k:b", "2")
        keys = iter(package)
        self.assertEqual(next(keys), "k:a")
        package.clear()
        self.assertEqual(list(keys), ["k:b"])
        self.assertEqual(list(package), [])

    @nomemory.needs_hook
    def test_a_failed_enumeration_leaks_nothing(self):
        setup = """
            package = zorvik.imaging.xmp.schemas.dublincore.DublinCorePackage()
            package.add_value("k:a", "1")
            package.add_value("k:b", "2")
            """
        done = procs.run_python(SWEEP, setup, "sweep(lambda: list(package), repr, 40, %d)" % ROUNDS)
        self.assertEqual(done.returncode, 0, done.stderr)
        outcomes, left = done.stdout.decode().splitlines()
        blocks, handles = map(int, left.split())
        self.assertEqual(eval(outcomes), ["MemoryError", "['k:a', 'k:b']"])
        self.assertLess(blocks, ROUNDS // 2, done.stdout)
        self.assertEqual(handles, 0, done.stdout)


if __name__ == "__main__":
    unittest.main()
