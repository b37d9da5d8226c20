"""The Python-implementable interface types: heap types that are at once the
wrappers of managed objects (bound instances) and the bases of Python
implementations (unbound instances of Python subclasses)."""
import io
import json
import sys
import unittest
import weakref

import _core_objects as native
import zorvik.imaging as imaging
from support import procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

# Interface: its base interfaces, in declared order.
BASES = {
    "IImageDescriptor": (), "IHasMetadata": (), "IImageLoader": (), "IImageLoaderDescriptor": ("IImageDescriptor",),
    "IImageExporter": (), "IImageExporterDescriptor": ("IImageDescriptor",), "IImageCreator": (),
    "IImageCreatorDescriptor": ("IImageDescriptor",), "IMultipageImage": (), "IMultipageImageExt": ("IMultipageImage",),
    "IAnimationFrame": (), "IPartialPixelLoader": (), "IPartialArgb32PixelLoader": (),
    "IPartialArgb64PixelLoader": ("IPartialArgb32PixelLoader",), "IPartialRawDataLoader": (),
    "IRasterImageRawDataLoader": (), "IRasterImagePixelLoader": ("IRasterImageRawDataLoader",),
    "IRasterImageArgb32PixelLoader": ("IRasterImageRawDataLoader",),
    "IRasterImageArgb64PixelLoader": ("IRasterImageRawDataLoader",), "IBufferProcessor": (),
    "IAdvancedBufferProcessor": ("IBufferProcessor",),
}
BUILTINS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable", "get_type",
            "_qelsc2p_asserttp", "_qelsc2p_gettpextrabind"]
UNBOUND_METHOD = "the method cannot be invoked on an object that is not bound to clr object"
UNBOUND_PROPERTY = "the property cannot be get/set on an object that is not bound to clr object"
UNBOUND_SLOT = "the method cannot be invoked on an object that is not bound to the clr object"


def bound(interface, text="bound"):
    """A wrapper of exactly the interface bound to a new managed object."""
    return native.wrap("derivl", standin.new_object("Zorvik.Standin.Thing", text), interface)


class Loader(imaging.IImageLoader):
    pass


class TypeShapeTest(unittest.TestCase):
    def test_types_bases_and_layout(self):
        for name, bases in BASES.items():
            with self.subTest(name):
                cls = getattr(imaging, name)
                self.assertEqual(cls.__module__ + "." + cls.__qualname__, "zorvik.imaging." + name)
                self.assertEqual(cls.__bases__, tuple(getattr(imaging, base) for base in bases) or (object,))
                self.assertTrue(cls.__flags__ & (1 << 9), "a heap type")
                self.assertEqual(cls.__basicsize__, 16 if sys.version_info >= (3, 13) else 32)
                own = [key for key in vars(cls) if callable(vars(cls)[key]) or isinstance(
                    vars(cls)[key], (staticmethod, classmethod))]
                self.assertEqual([key for key in own if key in BUILTINS], BUILTINS)
                type("Implementation", (cls,), {})  # subclassable
                if sys.version_info >= (3, 10):
                    with self.assertRaises(TypeError):
                        cls.extra = 1  # immutable
        if (3, 9) <= sys.version_info < (3, 13):
            self.assertEqual((imaging.IImageLoader.__dictoffset__, imaging.IImageLoader.__weakrefoffset__), (16, 24))

    def test_a_derived_interface_holds_only_its_own_members(self):
        self.assertNotIn("load_raw_data", vars(imaging.IRasterImagePixelLoader))
        self.assertIn("load_partial_pixels", vars(imaging.IRasterImagePixelLoader))
        self.assertIs(imaging.IRasterImagePixelLoader.load_raw_data, imaging.IRasterImageRawDataLoader.load_raw_data)
        self.assertIs(imaging.IImageLoaderDescriptor.supported_format, imaging.IImageDescriptor.supported_format)


class CreationTest(unittest.TestCase):
    def test_the_interface_itself_cannot_be_made(self):
        for name in ("IImageLoader", "IHasMetadata", "IImageDescriptor"):
            full = "zorvik.imaging." + name
            with self.subTest(name), self.assertRaises(TypeError) as raised:
                getattr(imaging, name)()
            self.assertEqual(str(raised.exception), "Can't directly instantiate the '%s' abstract class. '%s' must "
                                                    "be subclassed." % (full, full))

    def test_initialisation_continues_after_the_interface_chain(self):
        class Named:
            def __init__(self, name, *, size=0):
                self.name, self.size = name, size

        class Both(imaging.IPartialArgb64PixelLoader, Named):
            pass
        made = Both("x", size=3)
        self.assertEqual((made.name, made.size), ("x", 3))
        with self.assertRaises(TypeError):
            Loader(1)  # object's __init__ takes no arguments

    def test_python_implementations_behave_as_plain_objects(self):
        first, second = Loader(), Loader()
        self.assertEqual(repr(first), object.__repr__(first))
        self.assertEqual(hash(first), object.__hash__(first))
        self.assertTrue(first == first)
        self.assertFalse(first == second)
        self.assertTrue(first != second)
        first.before = 0
        first.__dict__ = {"kept": 1}
        self.assertEqual(first.kept, 1)
        self.assertFalse(hasattr(first, "before"))
        self.assertIs(weakref.ref(first)(), first)

    def test_comparisons_pass_a_tuple_as_one_argument(self):
        class Recording:
            pass
        for name in ("__lt__", "__le__", "__eq__", "__ne__", "__gt__", "__ge__"):
            setattr(Recording, name, lambda self, other, name=name: (name, other))
        both = type("Both", (imaging.IImageLoader, Recording), {})()
        operators = {"__lt__": lambda a, b: a < b, "__le__": lambda a, b: a <= b, "__eq__": lambda a, b: a == b,
                     "__ne__": lambda a, b: a != b, "__gt__": lambda a, b: a > b, "__ge__": lambda a, b: a >= b}
        for name, compare in operators.items():
            for other in ((), (both,), (1, 2)):
                with self.subTest(name, other=other):
                    self.assertEqual(compare(both, other), (name, other))
        first = Loader()
        self.assertFalse(first == (first,))
        self.assertTrue(first != ())


class UnboundTest(unittest.TestCase):
    def test_unbound_members(self):
        exact_loader = imaging.IImageLoader.__new__(imaging.IImageLoader)
        exact_descriptor = imaging.IImageLoaderDescriptor.__new__(imaging.IImageLoaderDescriptor)
        implementation = type("Descriptor", (imaging.IImageLoaderDescriptor,), {})()
        cases = [
            # (call, expected NotImplementedError text)
            (lambda: exact_loader.load(1, 2), UNBOUND_METHOD),  # before the arguments are looked at
            (lambda: Loader().load(None, None), "'load' abstract method should be implemented in subclasses"),
            (lambda: exact_descriptor.can_load(), UNBOUND_METHOD),
            (lambda: implementation.create_instance(), "'create_instance' abstract method should be implemented in "
                                                       "subclasses"),
            # Inherited: the declaring interface decides exactness.
            (lambda: exact_descriptor.supported_format, "'supported_format' abstract property should be implemented "
                                                        "in subclasses"),
            (lambda: imaging.IImageDescriptor.__new__(imaging.IImageDescriptor).supported_format, UNBOUND_PROPERTY),
            (lambda: exact_loader.get_type(), UNBOUND_METHOD),
            (lambda: Loader().get_type(), "get_type method should be implemented in subclasses"),
            (lambda: repr(exact_loader), UNBOUND_SLOT),
            (lambda: hash(exact_loader), UNBOUND_SLOT),
            (lambda: exact_loader == exact_loader, UNBOUND_SLOT),
        ]
        for position, (action, text) in enumerate(cases):
            with self.subTest(position), self.assertRaises(NotImplementedError) as raised:
                action()
            self.assertEqual(str(raised.exception), text)

    def test_a_binding_that_is_not_a_safe_handle_leaves_the_instance_unbound(self):
        for value in (1, native.new_safe_handle(0)):
            wrapper = imaging.IImageLoader.__new__(imaging.IImageLoader)
            wrapper.__dict__["_qelsc2p_handle"] = value
            with self.subTest(value), self.assertRaisesRegex(NotImplementedError, UNBOUND_METHOD):
                wrapper.load(None, None)

    def test_read_only_properties_refuse_assignment(self):
        implementation = type("Frame", (imaging.IAnimationFrame,), {})()
        with self.assertRaises(AttributeError):
            implementation.frame_time = 3


class BoundTest(unittest.TestCase):
    def test_members_forward_to_the_managed_side(self):
        standin.enable_call_log()
        try:
            # The stand-in's built-in descriptor of its own format, and a
            # managed raw-data loader that records what it is given.
            descriptor = imaging.ImageLoadersRegistry.get_first_supported_descriptor_by_file_format(
                imaging.FileFormat.CUSTOM)
            self.assertIs(type(descriptor), imaging.IImageLoaderDescriptor)
            with imaging.StreamContainer(io.BytesIO(b"not an image")) as container:
                self.assertIs(descriptor.can_load(container, None), False)
            self.assertIs(type(descriptor.create_instance()), imaging.IImageLoader)
            self.assertIs(descriptor.supported_format, imaging.FileFormat.CUSTOM)
            processor = native.wrap("derivl", standin.new_raw_data_recorder(), imaging.IPartialRawDataLoader)
            point = imaging.Point(1, 2)
            rectangle = imaging.Rectangle(0, 0, 1, 1)
            self.assertIsNone(processor.process(rectangle, b"ab", point, point))
            self.assertIsNone(processor.process(rectangle, None, point, point, load_options=None))
            with self.assertRaises(TypeError) as raised:
                processor.process(rectangle)
            self.assertEqual(len(raised.exception.args[0]), 2)  # one text per overload
            log = standin.call_log()
        finally:
            standin.enable_call_log(False)
            standin.clear_call_log()
        called = [line.split(".")[-1] for line in log]
        for entry in ("call_000_CanLoad", "call_000_CreateInstance", "get_SupportedFormat", "call_000_Process",
                      "call_001_Process"):
            self.assertIn(entry, called)

    def test_the_wrapper_s_dictionary_cannot_be_replaced(self):
        with self.assertRaises(AttributeError) as raised:
            bound(imaging.IImageLoader).__dict__ = {}
        self.assertEqual(str(raised.exception), "the __dict__ attribute is read-only")

    def test_builtins(self):
        loader = bound(imaging.IImageLoader)
        self.assertIs(imaging.IImageLoader._qelsc2p_asserttp(), True)
        self.assertIs(Loader._qelsc2p_asserttp(), False)
        result = loader._cast_from(1)
        self.assertEqual((result.status, result.value), (0, None))
        with self.assertRaises(TypeError) as raised:
            imaging.IImageLoader._reinterpret_obj(loader)
        self.assertEqual(str(raised.exception),
                         "cannot convert from  'zorvik.imaging.IImageLoader' to 'zorvik.imaging.IImageLoader'")
        self.assertIs(imaging.IImageLoader._is_assignable(object()), False)
        result = imaging.IImageLoader._cast_to(None)  # a null reference casts to null
        self.assertEqual((result.status, result.value), (1, None))
        self.assertEqual(type(Loader._qelsc2p_gettpextrabind()).__name__, "SafeTargetHandle")


class ConverterTest(unittest.TestCase):
    """The converter to managed, seen through a member that takes the
    interface: the stand-in's default entries accept anything."""

    def test_what_passes_where_an_interface_is_expected(self):
        processor = bound(imaging.IRasterImageRawDataLoader)
        rectangle = imaging.Rectangle(0, 0, 1, 1)
        for loader in (None, type("Raw", (imaging.IPartialRawDataLoader,), {})(), bound(imaging.IPartialRawDataLoader)):
            with self.subTest(loader=type(loader).__name__):
                self.assertIsNone(processor.load_raw_data(rectangle, None, loader))
        # A managed object the managed side does not find assignable is refused
        # like any other object.
        for refused, name in ((1, "int"), ("x", "str"), (imaging.Point(1, 1), "zorvik.imaging.Point"),
                              (Loader(), "Loader")):
            with self.subTest(refused=name), self.assertRaises(TypeError) as raised:
                processor.load_raw_data(rectangle, None, refused)
            self.assertEqual(str(raised.exception), "can't build IPartialRawDataLoader value from '%s'" % name)


REPORT_FAILED_TABLES = """
import io
import json
import _core_objects as native
import zorvik.imaging as imaging
from support import standin
Descriptor = type("Descriptor", (imaging.IImageLoaderDescriptor,), {})
implementation = Descriptor()
implementation._qelsc2p_handle = native.new_safe_handle(standin.new_object("Zorvik.Standin.Thing", "x"))
answers = []
for call in (lambda: native.wrap("derivl", standin.new_object("Zorvik.Standin.Thing", "x"),
                                 imaging.IImageLoaderDescriptor),
             lambda: implementation.can_load(None, None), lambda: implementation.supported_format,
             lambda: imaging.IImageLoaderDescriptor(), lambda: Descriptor()):
    try:
        answers.append(["ok", type(call()).__name__])
    except Exception as error:
        answers.append([type(error).__name__, str(error)])
print(json.dumps(answers))
"""


def binding_text(class_name, method):
    return ("While initializing the host for the '%s (Assembly=%s)' type, an error occurred - Method '%s' not found "
            "(error=%d)" % (class_name, standin.ASSEMBLY, method, standin.METHOD_NOT_FOUND))


class FailedTableTest(unittest.TestCase):
    def test_members_of_a_failed_table_refuse_with_the_binding_text(self):
        descriptor = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IImageLo_6121702E"
        base = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IImageDe_78FF1DD1"
        done = procs.run_python(REPORT_FAILED_TABLES, ZORVIK_STANDIN_FAIL_BIND="%s:call_000_CanLoad;%s:get_SupportedFormat"
                                % (descriptor, base))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        own, inherited = binding_text(descriptor, "call_000_CanLoad"), binding_text(base, "get_SupportedFormat")
        self.assertEqual(json.loads(done.stdout.decode().splitlines()[-1]), [
            ["TypeError", own],  # no wrapper of exactly the interface is made
            # A Python implementation that Python code bound: each member
            # refuses with its own table's text, never jumping through an
            # entry that did not bind.
            ["TypeError", own],
            ["TypeError", inherited],
            ["TypeError", own],
            ["ok", "Descriptor"],  # Python implementations are made whatever the table's state
        ])


if __name__ == "__main__":
    unittest.main()
