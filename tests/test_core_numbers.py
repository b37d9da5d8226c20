"""Integers, floating-point numbers and truth values across the boundary."""
import enum
import math
import struct
import sys
import types
import unittest

import _core_numbers as native
from support.leaks import setUpModule, tearDownModule  # noqa: F401

WIDTHS = [(bits, signed) for bits in (8, 16, 32, 64) for signed in (True, False)]


def converter_name(bits, signed):
    return ("int%d" if signed else "uint%d") % bits


def limits(bits, signed):
    return (-(1 << (bits - 1)), (1 << (bits - 1)) - 1) if signed else (0, (1 << bits) - 1)


def range_message(value, bits, signed):
    return "value '%d' is out of the %sINT%d range" % (value, "" if signed else "U", bits)


class Colour(enum.IntEnum):
    RED = 1
    HUGE = 1 << 40


class Access(enum.IntFlag):
    READ = 1
    WRITE = 2


class Mixed(int, enum.Enum):
    ONE = 1


class Plain(enum.Enum):
    ONE = 1


class PlainInt(int):
    pass


class PlainFloat(float):
    pass




class IntegerRangeTest(unittest.TestCase):
    def test_limits_of_every_width_pass(self):
        for bits, signed in WIDTHS:
            for value in limits(bits, signed):
                with self.subTest(bits=bits, signed=signed, value=value):
                    self.assertEqual(native.convert(converter_name(bits, signed), value), value)

    def test_one_past_the_limits_of_narrow_widths_gives_the_module_text(self):
        for bits, signed in WIDTHS:
            if bits == 64:
                continue
            low, high = limits(bits, signed)
            outside = [high + 1, low - 1] if signed else [high + 1]
            for value in outside:
                with self.subTest(bits=bits, signed=signed, value=value):
                    with self.assertRaises(OverflowError) as caught:
                        native.convert(converter_name(bits, signed), value)
                    self.assertEqual(str(caught.exception), range_message(value, bits, signed))

    def test_values_outside_64_bits_and_negative_unsigned_give_the_interpreter_error(self):
        cases = [(name, value) for name in ("int64",) for value in (1 << 63, -(1 << 63) - 1)]
        cases += [(converter_name(bits, False), value) for bits in (8, 16, 32, 64) for value in (-1, 1 << 64)]
        cases += [(converter_name(bits, True), 1 << 64) for bits in (8, 16, 32)]
        for name, value in cases:
            with self.subTest(name=name, value=value):
                with self.assertRaises(OverflowError) as caught:
                    native.convert(name, value)
                self.assertFalse(str(caught.exception).startswith("value '"), str(caught.exception))

    def test_unsigned_values_print_unsigned(self):
        with self.assertRaises(OverflowError) as caught:
            native.convert("uint32", (1 << 64) - 1)
        self.assertEqual(str(caught.exception), "value '18446744073709551615' is out of the UINT32 range")


class IntegerRuleTest(unittest.TestCase):
    def test_enumeration_members_convert_by_value(self):
        members = [Colour.RED, Access.WRITE, Access.READ | Access.WRITE, Mixed.ONE]
        for bits, signed in WIDTHS:
            for member in members:
                with self.subTest(bits=bits, signed=signed, member=member):
                    self.assertEqual(native.convert(converter_name(bits, signed), member), int(member))

    def test_enumeration_member_out_of_range(self):
        with self.assertRaises(OverflowError) as caught:
            native.convert("int32", Colour.HUGE)
        self.assertEqual(str(caught.exception), range_message(1 << 40, 32, True))

    def test_refused_objects_name_their_type(self):
        cases = [(True, "bool"), (False, "bool"), (1.0, "float"), ("1", "str"), (None, "NoneType"),
                 (PlainInt(1), "PlainInt"), (Plain.ONE, "Plain")]
        for bits, signed in WIDTHS:
            for value, type_name in cases:
                with self.subTest(bits=bits, signed=signed, value=value):
                    with self.assertRaises(TypeError) as caught:
                        native.convert(converter_name(bits, signed), value)
                    self.assertEqual(str(caught.exception), "integer argument expected, got '%s'" % type_name)

    def test_integer_rule_answers(self):
        cases = [(7, 1), (1 << 80, 1), (Colour.RED, 1), (Access.READ, 1), (Mixed.ONE, 1),
                 (True, 0), (PlainInt(3), 0), (Plain.ONE, 0), (2.0, 0), ("7", 0)]
        for value, answer in cases:
            with self.subTest(value=value):
                self.assertEqual(native.long_check(value), answer)

    def test_without_enum_module_only_int_subclasses_fail(self):
        saved = sys.modules["enum"]
        sys.modules["enum"] = types.ModuleType("enum")
        try:
            with self.assertRaises(ImportError) as caught:
                native.convert("int32", Colour.RED)
            exact = native.convert("int32", 5)
            as_double = native.convert("double", 2.5)
        finally:
            sys.modules["enum"] = saved
        self.assertIsInstance(caught.exception.__cause__, AttributeError)
        self.assertEqual((exact, as_double), (5, 2.5))


def single(value):
    """The nearest single-precision value (within the range)."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


class FloatingPointTest(unittest.TestCase):
    SPECIALS = [math.inf, -math.inf, 0.0, -0.0]

    def assertSameFloat(self, actual, expected):
        self.assertIs(type(actual), float)
        if math.isnan(expected):
            self.assertTrue(math.isnan(actual), actual)
        else:
            self.assertEqual(actual, expected)
            self.assertEqual(math.copysign(1, actual), math.copysign(1, expected))

    def test_double_values(self):
        cases = [1.5, PlainFloat(2.25), 1e308, 5e-324, math.nan] + self.SPECIALS
        cases += [1 << 63, (1 << 64) - 1, -(1 << 63), (1 << 53) + 1, Colour.RED, Access.WRITE]
        for value in cases:
            with self.subTest(value=value):
                self.assertSameFloat(native.convert("double", value), float(value))

    def test_two_to_the_63_goes_through_the_unsigned_read(self):
        self.assertEqual(native.convert("double", 1 << 63), 9223372036854775808.0)

    def test_single_values_round_to_nearest(self):
        cases = [0.1, 1.0 / 3, 1e-46, 3e-39, (1 << 24) + 1, (1 << 64) - 1, Colour.RED]
        for value in cases:
            with self.subTest(value=value):
                self.assertSameFloat(native.convert("float", value), single(value))

    def test_single_values_beyond_the_range_become_infinities(self):
        float_max = (2 - 2 ** -23) * 2.0 ** 127
        halfway = 2.0 ** 128 - 2.0 ** 103  # between the largest single and 2**128: to even, the infinity
        cases = [(float_max, float_max), (halfway - 2.0 ** 75, float_max), (halfway, math.inf),
                 (-halfway, -math.inf), (1e39, math.inf), (1e308, math.inf), (math.nan, math.nan)]
        cases += [(value, value) for value in self.SPECIALS]
        for value, expected in cases:
            with self.subTest(value=value):
                self.assertSameFloat(native.convert("float", value), expected)

    def test_integers_beyond_64_bits_give_the_interpreter_error(self):
        for name in ("double", "float"):
            for value in (1 << 64, -(1 << 63) - 1):
                with self.subTest(name=name, value=value):
                    with self.assertRaises(OverflowError):
                        native.convert(name, value)

    def test_refused_objects_name_their_type(self):
        cases = [(True, "bool"), ("1.0", "str"), (None, "NoneType"), (PlainInt(1), "PlainInt"),
                 (1j, "complex")]
        for name in ("double", "float"):
            for value, type_name in cases:
                with self.subTest(name=name, value=value):
                    with self.assertRaises(TypeError) as caught:
                        native.convert(name, value)
                    self.assertEqual(str(caught.exception), "numeric argument expected, got '%s'" % type_name)


class BoolTest(unittest.TestCase):
    def test_exact_bool_only(self):
        self.assertEqual(native.convert("bool", True), 1)
        self.assertEqual(native.convert("bool", False), 0)
        for value, type_name in [(1, "int"), (0, "int"), (None, "NoneType"), (1.0, "float"),
                                 (Colour.RED, "Colour")]:
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.convert("bool", value)
                self.assertEqual(str(caught.exception), "can't build bool from '%s'" % type_name)


class Truthy:
    def __init__(self, answer):
        self.answer = answer

    def __bool__(self):
        if isinstance(self.answer, Exception):
            raise self.answer
        return self.answer


class ReadEntriesTest(unittest.TestCase):
    def test_read_bool_takes_any_truth_value(self):
        cases = [(True, 1), (False, 0), (0, 0), (2, 1), ([], 0), ([0], 1), (None, 0), (Truthy(True), 1),
                 (Truthy(False), 0)]
        for value, answer in cases:
            with self.subTest(value=value):
                self.assertEqual(native.read_bool(value), answer)
        with self.assertRaises(ZeroDivisionError):
            native.read_bool(Truthy(ZeroDivisionError()))

    def test_read_vers_long_picks_the_narrowest_type(self):
        int32, int64, uint64 = 1, 2, 3
        cases = [(0, int32), (-1, int32), (2 ** 31 - 1, int32), (-2 ** 31, int32), (2 ** 31, int64),
                 (-2 ** 31 - 1, int64), (2 ** 63 - 1, int64), (-2 ** 63, int64), (2 ** 63, uint64),
                 (2 ** 64 - 1, uint64), (Colour.HUGE, int64), (True, int32)]
        for value, code in cases:
            with self.subTest(value=value):
                self.assertEqual(native.read_vers_long(value), (code, value))

    def test_read_vers_long_refuses_integers_beyond_64_bits(self):
        for value in (2 ** 64, -2 ** 63 - 1):
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.read_vers_long(value)
                self.assertEqual(str(caught.exception), "can't build integer value from 'int'")

    def test_read_double(self):
        for value in (1.5, 2, -0.0, math.inf, Colour.RED):
            with self.subTest(value=value):
                result = native.read_double(value)
                self.assertEqual((result, math.copysign(1, result)), (float(value), math.copysign(1, value)))
        self.assertTrue(math.isnan(native.read_double(math.nan)))
        with self.assertRaises(TypeError):
            native.read_double("1.5")


class WriteEntriesTest(unittest.TestCase):
    def test_builders_give_exact_types(self):
        cases = [
            (native.write_bool, 0, False), (native.write_bool, 5, True), (native.write_bool, -1, True),
            (native.write_long, -2 ** 31, -2 ** 31), (native.write_long, 2 ** 31 - 1, 2 ** 31 - 1),
            (native.write_ulong, 2 ** 32 - 1, 2 ** 32 - 1),
            (native.write_longlong, -2 ** 63, -2 ** 63), (native.write_longlong, 2 ** 63 - 1, 2 ** 63 - 1),
            (native.write_ulonglong, 2 ** 64 - 1, 2 ** 64 - 1),
            (native.write_double, -0.0, -0.0), (native.write_double, math.inf, math.inf),
        ]
        for build, value, expected in cases:
            with self.subTest(build=build.__name__, value=value):
                result = build(value)
                self.assertIs(type(result), type(expected))
                self.assertEqual(result, expected)
        self.assertEqual(math.copysign(1, native.write_double(-0.0)), -1)
        self.assertTrue(math.isnan(native.write_double(math.nan)))


def convert_repeatedly(values, member, fraction):
    for _ in range(100):
        for value, name in values:
            try:
                native.convert(name, value)
            except (OverflowError, TypeError):
                pass
        native.read_vers_long(member)
        native.read_double(fraction)


class ReferenceTest(unittest.TestCase):
    def test_conversions_keep_reference_counts(self):
        big, fraction, member = 10 ** 30, 1.0 / 7, Colour.HUGE
        values = [(big, "int64"), (big, "double"), (fraction, "double"), (fraction, "float"),
                  (fraction, "int32"), (member, "int64"), (member, "int8"), (member, "double")]
        before = [sys.getrefcount(value) for value in (big, fraction, member)]
        convert_repeatedly(values, member, fraction)
        self.assertEqual([sys.getrefcount(value) for value in (big, fraction, member)], before)


if __name__ == "__main__":
    unittest.main()
