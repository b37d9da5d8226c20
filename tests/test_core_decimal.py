"""decimal.Decimal against the managed 128-bit decimal."""
import decimal
import fractions
import random
import sys
import types
import unittest
from decimal import Decimal, DecimalTuple

import _core_numbers as native
from support.leaks import setUpModule, tearDownModule  # noqa: F401

MAX_MANTISSA = 2 ** 96 - 1
SIGN_BIT = 1 << 31
TOO_LARGE = "value too large for .Net decimal"


def words(mantissa, scale=0, negative=False):
    """The four managed words of a mantissa, scale and sign."""
    if mantissa == 0:
        return (0, 0, 0, 0)
    flags = scale << 16 | (SIGN_BIT if negative else 0)
    return (mantissa & 0xFFFFFFFF, mantissa >> 32 & 0xFFFFFFFF, mantissa >> 64, flags)


def nearest_managed(value):
    """The managed words nearest to a Decimal, found with exact fractions:
    the most fractional digits (at most 28, no more than the value has) whose
    rounded mantissa, half to even, stays below 2**96; None when even the
    integer does not fit."""
    sign, digits, exponent = value.as_tuple()
    exact = fractions.Fraction(int("".join(map(str, digits)) or "0")) * fractions.Fraction(10) ** exponent
    for scale in range(min(28, max(0, -exponent)), -1, -1):
        mantissa = round(exact * 10 ** scale)
        if mantissa <= MAX_MANTISSA:
            return words(mantissa, scale, sign == 1)
    return None




class ToManagedTest(unittest.TestCase):
    def check(self, value, expected):
        self.assertEqual(native.convert("decimal", value), expected)
        self.assertEqual(native.read_decimal(value), expected)
        self.assertEqual(native.read_decimal_tuple(value.as_tuple()), expected)

    def test_known_values(self):
        point_28 = Decimal(MAX_MANTISSA).scaleb(-28, decimal.Context(prec=40))
        cases = [
            (Decimal(MAX_MANTISSA), words(MAX_MANTISSA)),
            (point_28, words(MAX_MANTISSA, 28)),
            (Decimal(MAX_MANTISSA + 1).scaleb(-28, decimal.Context(prec=40)), words((2 ** 96 + 4) // 10, 27)),
            (Decimal("1E-28"), words(1, 28)),
            (Decimal("6E-29"), words(1, 28)),
            (Decimal("5E-29"), words(0)),
            (Decimal("15E-29"), words(2, 28)),
            (Decimal("25E-29"), words(2, 28)),
            (Decimal("9E-30"), words(0)),
            (Decimal("0." + "1234567890" * 3 + "12"), words(1234567890123456789012345679, 28)),
            (Decimal("1E+28"), words(10 ** 28)),
            (Decimal("-1.50"), words(150, 2, True)),
            (Decimal("-0.00"), words(0)),
            (Decimal("0E+1000"), words(0)),
            (Decimal("1." + "0" * 100), words(10 ** 28, 28)),
            (Decimal(-(2 ** 63)), words(2 ** 63, 0, True)),
        ]
        for value, expected in cases:
            with self.subTest(value=value):
                self.assertEqual(expected, nearest_managed(value))
                self.check(value, expected)

    def test_extreme_exponents_of_tiny_values(self):
        for value in (Decimal("1E-999999999"), Decimal("-" + "9" * 50 + "E-999999"), DecimalTuple(0, (5,), -(2 ** 63))):
            with self.subTest(value=value):
                self.assertEqual(native.convert("decimal", value), words(0))

    def test_digit_5_followed_by_non_zero_digits_rounds_up(self):
        cases = [
            (Decimal("5000001E-35"), words(1, 28)),
            (Decimal("0." + "0" * 27 + "25000000000000000000001"), words(3, 28)),
            # keeping 29 digits overflows; the 28 kept round on "49", not on a rounded "5"
            (Decimal("7.92281625142643375935439503549"), words(7922816251426433759354395035, 27)),
        ]
        for value, expected in cases:
            with self.subTest(value=value):
                self.assertEqual(expected, nearest_managed(value))
                self.check(value, expected)

    def test_random_values_against_exact_fractions(self):
        chooser = random.Random(20240611)
        for _ in range(3000):
            digits = "".join(chooser.choice("0123456789") for _ in range(chooser.randint(1, 40)))
            value = Decimal("%s%sE%d" % (chooser.choice("-+"), digits, chooser.randint(-45, 5)))
            expected = nearest_managed(value)
            with self.subTest(value=value):
                if expected is None:
                    with self.assertRaises(OverflowError):
                        native.convert("decimal", value)
                else:
                    self.check(value, expected)

    def test_too_large(self):
        for value in (Decimal(MAX_MANTISSA + 1), Decimal("1E+29"), Decimal("1E+1000"), Decimal("-1E+29"),
                      Decimal(str(MAX_MANTISSA) + ".6"), Decimal("1" * 30 + ".5")):
            with self.subTest(value=value):
                self.assertIsNone(nearest_managed(value))
                with self.assertRaises(OverflowError) as caught:
                    native.convert("decimal", value)
                self.assertEqual(str(caught.exception), TOO_LARGE)

    def test_specials(self):
        cases = [(Decimal("Infinity"), "value too large for .Net 'Decimal'"),
                 (Decimal("-Infinity"), "value too large for .Net 'Decimal'"),
                 (Decimal("NaN"), "value is not a number"), (Decimal("-sNaN12"), "value is not a number")]
        for value, message in cases:
            with self.subTest(value=value):
                with self.assertRaises(OverflowError) as caught:
                    native.convert("decimal", value)
                self.assertEqual(str(caught.exception), message)

    def test_only_decimals_and_their_tuples(self):
        class Sub(Decimal):
            pass
        self.assertEqual(native.convert("decimal", Sub("1.5")), words(15, 1))
        self.assertEqual(native.convert("decimal", DecimalTuple(1, (2, 5), -1)), words(25, 1, True))
        for value, type_name in [(1.5, "float"), (1, "int"), ((0, (1,), 0), "tuple"), (None, "NoneType"),
                                 ("1.5", "str")]:
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.convert("decimal", value)
                self.assertEqual(str(caught.exception), "can't build Decimal from '%s'" % type_name)

    def test_failing_as_tuple_passes_its_error(self):
        class Broken(Decimal):
            def as_tuple(self):
                raise ArithmeticError("no tuple")
        with self.assertRaises(ArithmeticError):
            native.convert("decimal", Broken(1))

    def test_without_decimal_module(self):
        saved = sys.modules["decimal"]
        sys.modules["decimal"] = types.ModuleType("decimal")
        try:
            with self.assertRaises(ImportError) as caught:
                native.convert("decimal", Decimal(1))
        finally:
            sys.modules["decimal"] = saved
        self.assertIsInstance(caught.exception.__cause__, AttributeError)


class TupleValidationTest(unittest.TestCase):
    def test_the_tuple_reader_needs_only_the_attributes(self):
        record = types.SimpleNamespace(sign=1, digits=(4, 2), exponent=-1)
        self.assertEqual(native.read_decimal_tuple(record), words(42, 1, True))
        with self.assertRaises(AttributeError):
            native.read_decimal_tuple(types.SimpleNamespace(sign=0, exponent=0))

    def test_leading_zeros_and_empty_digits(self):
        self.assertEqual(native.read_decimal_tuple(DecimalTuple(0, (0, 0, 1), 28)), words(10 ** 28))
        self.assertEqual(native.read_decimal_tuple(DecimalTuple(0, (), 5)), words(0))

    def test_malformed_tuples(self):
        cases = [
            (DecimalTuple(0, (1,), "x"), TypeError, "can't build 'Decimal' from exponent value 'x'"),
            (DecimalTuple(0, (1,), 1.5), TypeError, "unknown exponent type 'float'"),
            (DecimalTuple(2, (1,), 0), ValueError, "the sign of a DecimalTuple must be 0 or 1"),
            (DecimalTuple(-1, (1,), 0), ValueError, "the sign of a DecimalTuple must be 0 or 1"),
            (DecimalTuple(2 ** 80, (1,), 0), ValueError, "the sign of a DecimalTuple must be 0 or 1"),
            (DecimalTuple("0", (1,), 0), TypeError, "the sign of a DecimalTuple must be an integer, not 'str'"),
            (DecimalTuple(0, [1], 0), TypeError, "the digits of a DecimalTuple must be a tuple, not 'list'"),
            (DecimalTuple(0, (1, 10), 0), ValueError, "a digit of a DecimalTuple must be between 0 and 9"),
            (DecimalTuple(0, (1, -1), 0), ValueError, "a digit of a DecimalTuple must be between 0 and 9"),
            (DecimalTuple(0, (1, "2"), 0), TypeError, "a digit of a DecimalTuple must be an integer, not 'str'"),
        ]
        for value, error, message in cases:
            with self.subTest(value=value):
                with self.assertRaises(error) as caught:
                    native.read_decimal_tuple(value)
                self.assertEqual(str(caught.exception), message)
        with self.assertRaises(OverflowError):
            native.read_decimal_tuple(DecimalTuple(0, (1,), 2 ** 64))


class ToPythonTest(unittest.TestCase):
    def test_known_words(self):
        cases = [
            (words(0), (0, (0,), 0)),
            (words(1, 2, True), (1, (1,), -2)),
            (words(MAX_MANTISSA, 28), (0, tuple(map(int, str(MAX_MANTISSA))), -28)),
            ((0, 0, 0, SIGN_BIT | 2 << 16), (1, (0,), -2)),
            ((0, 0, 1, 0), (0, tuple(map(int, str(2 ** 64))), 0)),
        ]
        for managed, parts in cases:
            with self.subTest(managed=managed):
                result = native.write_decimal(managed)
                self.assertIs(type(result), Decimal)
                self.assertEqual(result.as_tuple(), DecimalTuple(*parts))

    def test_round_trip_gives_the_nearest_value(self):
        chooser = random.Random(7)
        for _ in range(500):
            digits = "".join(chooser.choice("0123456789") for _ in range(chooser.randint(1, 32)))
            exponent = chooser.randint(-32, min(-1, 28 - len(digits)))  # at most 28 integer digits
            value = Decimal("%s%sE%d" % (chooser.choice("-+"), digits, exponent))
            expected = nearest_managed(value)
            with self.subTest(value=value):
                back = native.write_decimal(native.convert("decimal", value))
                low, middle, high, flags = expected
                mantissa = low | middle << 32 | high << 64
                exact = fractions.Fraction(mantissa, 10 ** (flags >> 16 & 0xFF)) * (-1 if flags >> 31 else 1)
                self.assertEqual(fractions.Fraction(back), exact)


def convert_repeatedly(values):
    for _ in range(100):
        for value in values:
            try:
                native.convert("decimal", value)
                native.write_decimal(native.read_decimal(value))
            except OverflowError:
                pass


class ReferenceTest(unittest.TestCase):
    def test_conversions_keep_reference_counts(self):
        values = [Decimal("1.25"), Decimal("1E+40"), Decimal("NaN"), DecimalTuple(0, (1, 2), -1)]
        before = [sys.getrefcount(value) for value in values]
        convert_repeatedly(values)
        self.assertEqual([sys.getrefcount(value) for value in values], before)


if __name__ == "__main__":
    unittest.main()
