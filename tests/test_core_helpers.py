"""Argument helpers, imports by name, the import and initialisation errors,
and the two deprecated exported entry points."""
import array
import collections
import ctypes
import importlib.util
import os
import sys
import types
import unittest

import _core_helpers as native

UNABLE_MODULE = ("Unable to import the specified module %s. The module not found or errors occurred while "
                 "initializing it.")
UNABLE_TYPE = ("Unable to import the specified type %s from the module %s. The type not found or errors occurred "
               "while initializing it.")
UNABLE_FUNCTION = "Unable to import the specified function %s from the module %s. The function not found."


class ArgumentCountTest(unittest.TestCase):
    def test_out_of_range_texts(self):
        cases = [
            ((2, "pop", 0, 1), "pop() takes at most 1 argument (2 given)"),
            ((2, None, 1, 1), "function takes exactly 1 argument (2 given)"),
            ((0, "insert", 2, 2), "insert() takes exactly 2 arguments (0 given)"),
            ((1, "index", 2, 4), "index() takes at least 2 arguments (1 given)"),
            ((5, "index", 2, 4), "index() takes at most 4 arguments (5 given)"),
            ((0, "x" * 200, 1, 1), "x" * 150 + "() takes exactly 1 argument (0 given)"),
        ]
        for args, text in cases:
            with self.subTest(args=args[1:]):
                with self.assertRaises(TypeError) as caught:
                    native.check_args(*args)
                self.assertEqual(str(caught.exception), text)

    def test_in_range(self):
        for args in ((0, "pop", 0, 1), (1, "pop", 0, 1), (3, None, 3, 3)):
            self.assertIs(native.check_args(*args), False)


class IndexArgumentTest(unittest.TestCase):
    def test_integers(self):
        class Index:
            def __index__(self):
                return 42

        for value, expected in ((0, 0), (-5, -5), (True, 1), (Index(), 42), (2 ** 62, 2 ** 62)):
            with self.subTest(value=value):
                self.assertEqual(native.to_ssize(value), expected)

    def test_refusals(self):
        with self.assertRaises(OverflowError):
            native.to_ssize(2 ** 64)
        for value, name in ((1.5, "float"), ("1", "str"), (None, "NoneType")):
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.to_ssize(value)
                self.assertEqual(str(caught.exception), "argument should be integer or None, not '%s'" % name)

    def test_optional(self):
        self.assertEqual(native.optional_to_ssize((None,), -1), -1)
        self.assertEqual(native.optional_to_ssize((3, "ignored"), -1), 3)
        with self.assertRaisesRegex(TypeError, "not 'list'"):
            native.optional_to_ssize(([],), -1)
        with self.assertRaises(SystemError):
            native.optional_to_ssize((), -1)


class ProtocolCheckTest(unittest.TestCase):
    def test_length_and_iteration(self):
        def generator():
            yield 1

        class OnlyGetItem:
            def __getitem__(self, index):
                raise IndexError

        cases = [
            ([], True, True), ((), True, True), ("", True, True), ({}, True, True), (set(), True, True),
            (array.array("b"), True, True), (generator(), False, True), (OnlyGetItem(), False, True),
            (5, False, False), (object(), False, False),
        ]
        for obj, length, iteration in cases:
            with self.subTest(obj=type(obj).__name__):
                self.assertEqual((native.has_length(obj), native.has_iter(obj)), (length, iteration))


class ImportTest(unittest.TestCase):
    def test_types_functions_and_nested_types(self):
        self.assertIs(native.import_type("collections", "OrderedDict"), collections.OrderedDict)
        self.assertIs(native.import_function("os.path", "join"), os.path.join)
        self.assertIs(native.import_function("builtins", "len"), len)  # a type is not required
        self.assertIs(native.import_type_ex(["unittest", "TestCase"]), unittest.TestCase)
        self.assertIs(native.import_type_ex([__name__, "ImportTest", "Nested", "Deeper"]), ImportTest.Nested.Deeper)

    class Nested:
        class Deeper:
            pass

        not_a_type = 5

    def test_missing_module(self):
        for call in (lambda: native.import_type("no_such_module_here", "T"),
                     lambda: native.import_function("no_such_module_here", "f"),
                     lambda: native.import_type_ex(["no_such_module_here", "T", "U"])):
            with self.assertRaises(ImportError) as caught:
                call()
            self.assertEqual(str(caught.exception), UNABLE_MODULE % "no_such_module_here")
            self.assertIsInstance(caught.exception.__cause__, ImportError)
            self.assertIs(caught.exception.__context__, caught.exception.__cause__)

    def test_missing_attribute(self):
        cases = [
            (lambda: native.import_type("collections", "Missing"), UNABLE_TYPE % ("Missing", "collections")),
            (lambda: native.import_function("collections", "missing"), UNABLE_FUNCTION % ("missing", "collections")),
            (lambda: native.import_type_ex([__name__, "ImportTest", "Absent", "Deeper"]),
             "ImportTest does not contain nested type Absent"),
        ]
        for call, text in cases:
            with self.subTest(text=text):
                with self.assertRaises(ImportError) as caught:
                    call()
                self.assertEqual(str(caught.exception), text)
                self.assertIsInstance(caught.exception.__cause__, AttributeError)

    def test_what_says_nothing_about_the_module_goes_through(self):
        # Raised by the module's body, then by its attribute lookup: an error
        # outside Exception, or MemoryError, as it is; any other becomes the
        # ImportError of the operation, caused by it.
        class Loader:
            error = None

            def find_spec(self, name, path=None, target=None):
                return importlib.util.spec_from_loader(name, self) if name == "raising_module" else None

            def create_module(self, spec):
                return None

            def exec_module(self, module):
                raise self.error("in the body")

        def lookup(name):
            raise Loader.error("in the lookup")

        loader = Loader()
        calls = [
            (lambda m: native.import_type(m, "T"), UNABLE_TYPE % ("T", "%s")),
            (lambda m: native.import_function(m, "f"), UNABLE_FUNCTION % ("f", "%s")),
            (lambda m: native.import_type_ex([m, "T", "U"]), UNABLE_TYPE % ("T", "%s")),
        ]
        sys.meta_path.insert(0, loader)
        try:
            for error, wrapped in [(KeyboardInterrupt, False), (SystemExit, False), (MemoryError, False),
                                   (GeneratorExit, False), (ValueError, True), (ImportError, True)]:
                Loader.error = error
                looked_up = sys.modules["looked_up_module"] = types.ModuleType("looked_up_module")
                looked_up.__getattr__ = lookup
                for call, attribute_text in calls:
                    for module, text in [("raising_module", UNABLE_MODULE % "raising_module"),
                                         ("looked_up_module", attribute_text % "looked_up_module")]:
                        with self.subTest(error=error.__name__, module=module, text=text):
                            with self.assertRaises(BaseException) as caught:
                                call(module)
                            if wrapped:
                                self.assertIs(type(caught.exception), ImportError)
                                self.assertEqual(str(caught.exception), text)
                                self.assertIs(type(caught.exception.__cause__), error)
                            else:
                                self.assertIs(type(caught.exception), error)
                                self.assertIsNone(caught.exception.__cause__)
        finally:
            sys.meta_path.remove(loader)
            sys.modules.pop("looked_up_module", None)

    def test_wrong_kind_of_attribute(self):
        cases = [
            (lambda: native.import_type("os.path", "join"), "Attribute must be type object, not 'function'"),
            (lambda: native.import_type_ex([__name__, "ImportTest", "Nested", "not_a_type"]),
             "Attribute must be type object, not 'int'"),
            (lambda: native.import_function("os", "sep"), "Attribute must be a callable object, not 'str'"),
        ]
        for call, text in cases:
            with self.subTest(text=text):
                with self.assertRaises(TypeError) as caught:
                    call()
                self.assertEqual(str(caught.exception), text)

    def test_a_path_needs_a_module_and_a_type(self):
        for path in ([], ["collections"]):
            with self.assertRaises(SystemError):
                native.import_type_ex(path)


class ErrorHelperTest(unittest.TestCase):
    CASES = [
        (("module", "m"), UNABLE_MODULE % "m"),
        (("function", "f", "m"), UNABLE_FUNCTION % ("f", "m")),
        (("type", "T", "m"), UNABLE_TYPE % ("T", "m")),
        (("nested", "zorvik.imaging.Outer", "Inner"), "zorvik.imaging.Outer does not contain nested type Inner"),
        (("init1", -1015, "zorvik.imaging.Color"), "Type initialization internal error (-1015) <zorvik.imaging.Color>"),
        (("init2", -1014, "zorvik.imaging", "Color"),
         "Type initialization internal error (-1014) <zorvik.imaging,Color>"),
    ]

    def test_import_errors_chain_over_a_pending_exception(self):
        for args, text in self.CASES:
            with self.subTest(which=args[0]):
                pending = KeyError("cause")
                with self.assertRaises(ImportError) as caught:
                    native.raise_error(pending, *args)
                self.assertEqual(str(caught.exception), text)
                self.assertIs(caught.exception.__cause__, pending)
                self.assertIs(caught.exception.__context__, pending)

    def test_import_errors_alone(self):
        for args, text in self.CASES:
            with self.subTest(which=args[0]):
                with self.assertRaises(ImportError) as caught:
                    native.raise_error(None, *args)
                self.assertEqual(str(caught.exception), text)
                self.assertIsNone(caught.exception.__cause__)

    def test_enumeration_initialisation(self):
        with self.assertRaises(ImportError) as caught:
            native.raise_error(None, "enum", "members are missing", "zorvik.imaging.ColorModes")
        self.assertEqual(str(caught.exception), "enum type 'zorvik.imaging.ColorModes' is not initialized")
        self.assertIsInstance(caught.exception.__cause__, TypeError)
        self.assertEqual(str(caught.exception.__cause__), "members are missing")


class DeprecatedEntryTest(unittest.TestCase):
    def test_both_entries_are_exported_and_refuse(self):
        library = ctypes.PyDLL(importlib.util.find_spec("zorvik.imaging").origin)
        convert = library.wrapClrObject_conv_py_to_clr_capsifc
        convert.argtypes, convert.restype = (ctypes.py_object, ctypes.c_void_p), ctypes.c_int
        factory = library.wrapClrObject_conv_clr_to_py_capsifc
        factory.argtypes, factory.restype = (ctypes.c_void_p,), ctypes.py_object
        cases = [
            (lambda: convert(object(), None), "The type object convert function is deprecated. The Python extension "
                                              "you use is not compatible with the satellite module."),
            (lambda: factory(None), "The type factory function is deprecated. The Python extension you use is not "
                                    "compatible with the satellite module."),
        ]
        for call, text in cases:
            with self.subTest(text=text):
                with self.assertRaises(NotImplementedError) as caught:
                    call()
                self.assertEqual(str(caught.exception), text)


if __name__ == "__main__":
    unittest.main()
