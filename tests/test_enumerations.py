"""Enumeration types: made from the catalogue at import, converted on the
Python side only, builtins answered by each enumeration's host table."""
import ast
import enum
import os
import sys
import tempfile
import unittest

from support import procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

import zorvik.imaging as imaging
import _wrapper_enums as converters

API_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "api")
WRAP_MODE_CLASS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_WrapMode_F2CC5E1D"
ENTRY_ORDER = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_AsUniEnum", "btp_CastAs",
               "btp_IsAssignable", "btp_GetType"]


def root_catalogue():
    with open(os.path.join(API_DIR, "catalogue.py"), encoding="utf-8") as source:
        return ast.literal_eval(source.read())


class TypesTest(unittest.TestCase):
    def test_every_root_enumeration_as_catalogued(self):
        entries = root_catalogue()["enumerations"]
        self.assertEqual(len(entries), 44)
        for entry in entries:
            with self.subTest(entry["name"]):
                made = getattr(imaging, entry["name"])
                base = enum.IntFlag if entry["base"] == "IntFlag" else enum.IntEnum
                self.assertTrue(issubclass(made, base))
                self.assertEqual(made.__name__, entry["name"])
                # Aliases (a later name with an earlier value) resolve to the first member.
                first = {}
                for name, value in entry["members"]:
                    first.setdefault(value, name)
                    self.assertEqual(made[name], value)
                    self.assertEqual(made[name].name, first[value])
                self.assertEqual(list(made.__members__), [name for name, _ in entry["members"]])
                for marker in ("_zorvik_clr_host", "_qelsc2p_handle"):
                    self.assertNotIn(marker, vars(made))

    def test_wrap_mode(self):
        wrap_mode = imaging.WrapMode
        self.assertEqual(wrap_mode.TILE_FLIP_XY, 3)
        self.assertIs(wrap_mode(3), wrap_mode.TILE_FLIP_XY)
        self.assertEqual([member.name for member in wrap_mode],
                         ["TILE", "TILE_FLIP_X", "TILE_FLIP_Y", "TILE_FLIP_XY", "CLAMP"])
        self.assertEqual(sum(issubclass(getattr(imaging, e["name"]), enum.IntFlag)
                             for e in root_catalogue()["enumerations"]), 3)


class ConverterTest(unittest.TestCase):
    def test_refused_values(self):
        cases = [(3, "int"), (True, "bool"), (None, "NoneType"), (imaging.DashStyle.DASH, "DashStyle")]
        for value, type_name in cases:
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    converters.to_managed("WrapMode", value)
                self.assertEqual(str(caught.exception), "can't build WrapMode value from '%s'" % type_name)

    def test_values_at_each_width(self):
        cases = [
            ("WrapMode", imaging.WrapMode.TILE_FLIP_XY, 3),
            ("ResolutionUnit", imaging.ResolutionUnit.CM, 2),
            ("FileFormat", imaging.FileFormat.BMP | imaging.FileFormat.GIF, 6),
        ]
        high = max(imaging.FileFormat)
        cases.append(("FileFormat", high, int(high)))
        all_styles = 0
        for member in imaging.FontStyle:
            all_styles |= member
        cases.append(("FontStyle", imaging.FontStyle(all_styles), int(all_styles)))
        for name, member, value in cases:
            with self.subTest(name=name, value=value):
                self.assertEqual(converters.to_managed(name, member), value)
                self.assertIs(type(converters.to_python(name, value)), type(member))
                self.assertEqual(converters.to_python(name, value), value)

    def test_flag_combination_wider_than_the_type(self):
        wide = imaging.FontStyle(1 << 40)
        with self.assertRaises(OverflowError) as caught:
            converters.to_managed("FontStyle", wide)
        self.assertEqual(str(caught.exception), "value '1099511627776' is out of the INT32 range")

    def test_results(self):
        with self.assertRaises(ValueError):
            converters.to_python("WrapMode", 5)
        combined = converters.to_python("FontStyle", 7)
        self.assertEqual(combined, imaging.FontStyle.BOLD | imaging.FontStyle.ITALIC | imaging.FontStyle.UNDERLINE)
        self.assertIs(converters.to_python("WrapMode", 1), imaging.WrapMode.TILE_FLIP_X)

    def test_the_converters_are_the_modules_own(self):
        # The test module calls the module's converter: its members are the
        # module's, not those of a copy.
        self.assertEqual(converters.to_managed("WrapMode", imaging.WrapMode.CLAMP), 4)
        self.assertIs(converters.to_python("WrapMode", 4), imaging.WrapMode.CLAMP)


class BuiltinsTest(unittest.TestCase):
    def setUp(self):
        standin.clear_call_log()
        standin.enable_call_log()
        self.addCleanup(standin.enable_call_log, False)

    def calls(self):
        return [line for line in standin.call_log() if line.startswith(WRAP_MODE_CLASS)]

    def test_answers_without_managed_calls(self):
        wrap_mode = imaging.WrapMode
        self.assertIs(wrap_mode._qelsc2p_asserttp(), Ellipsis)
        self.assertIs(wrap_mode.TILE._qelsc2p_asserttp(), Ellipsis)
        for result in (wrap_mode.TILE._cast_from(object()), wrap_mode._cast_to(wrap_mode.TILE),
                       wrap_mode._cast_as(5), wrap_mode._cast_as(None)):
            self.assertEqual((result.status, result.value), (0, None))
        self.assertIs(wrap_mode._is_assignable(wrap_mode.TILE), False)
        self.assertIs(wrap_mode._is_assignable(None), False)
        self.assertEqual(self.calls(), [])

    def test_refusals(self):
        wrap_mode = imaging.WrapMode
        with self.assertRaises(TypeError):
            wrap_mode._cast_from(5)  # an instance method read from the class
        with self.assertRaises(TypeError) as caught:
            wrap_mode._reinterpret_obj(wrap_mode.TILE)
        self.assertEqual(str(caught.exception),
                         "_reinterpret_obj() expects a .Net Object argument, got a WrapMode object")

    def test_cast_to_none_asks_the_managed_side(self):
        imaging.WrapMode._cast_to(None)
        self.assertEqual(self.calls(), [WRAP_MODE_CLASS + ".btp_CastTo"])

    def test_method_kinds(self):
        wrap_mode = imaging.WrapMode
        self.assertIs(wrap_mode.TILE._qelsc2p_asserttp.__self__, wrap_mode)
        for name in ("_type_of", "_cast_to", "_reinterpret_obj", "_cast_as", "_is_assignable"):
            self.assertIsInstance(vars(wrap_mode)[name], type(vars(wrap_mode)["_qelsc2p_asserttp"]), name)
        for name in ("_cast_from", "_as_uni_enum", "get_type"):
            self.assertIs(getattr(wrap_mode.TILE, name).__self__, wrap_mode.TILE, name)


class BindingTest(unittest.TestCase):
    def test_lazy_binding_and_a_missing_entry(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("""
                import zorvik.imaging as imaging
                from support import standin
                print(sum(1 for r in standin.read_bind_log(%r) if "WrapMode" in r.class_name))
                wrap_mode = imaging.WrapMode
                for call in (wrap_mode._type_of, lambda: wrap_mode._cast_to(None), lambda: wrap_mode.TILE.get_type(),
                             wrap_mode.TILE._as_uni_enum, lambda: wrap_mode._is_assignable(None)):
                    try:
                        call()
                    except TypeError as error:
                        print(str(error))
                print(wrap_mode.TILE._cast_from(1).status, wrap_mode._qelsc2p_asserttp())
                """ % log, ZORVIK_STANDIN_FAIL_BIND=WRAP_MODE_CLASS + ":btp_CastAs", ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr)
            records = [r for r in standin.read_bind_log(log) if r.class_name == WRAP_MODE_CLASS]
        lines = done.stdout.decode().splitlines()
        self.assertEqual(lines[0], "0")  # nothing bound by the import
        expected = ("While initializing the host for the '%s (Assembly=WrpInterop.Zorvik.Imaging)' type, an error "
                    "occurred - Method 'btp_CastAs' not found (error=-2146233069)" % WRAP_MODE_CLASS)
        self.assertEqual(lines[1:6], [expected] * 5)
        self.assertEqual(lines[6], "0 Ellipsis")
        self.assertEqual([r.method for r in records], ENTRY_ORDER[:5])
        self.assertEqual([r.status for r in records][-1], standin.METHOD_NOT_FOUND)


if __name__ == "__main__":
    unittest.main()
