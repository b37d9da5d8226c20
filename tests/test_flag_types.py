"""Every flag enumeration, of a signed width or an unsigned one, makes its
values alike on every interpreter: a value read from managed bits goes back
as the same bits through `~~value` and `value & ~member`; a negative integer
is the signed value of its bits for a signed width, and kept as given, which
its conversion refuses, for an unsigned one, whose values within the width
(its top bit's too) are the base's, one object each, with a plain IntFlag's
text; `len()`, where the interpreter's Flag has it, counts the bits of the
width."""
import enum
import os
import pickle
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))

import zorvik.imaging as imaging  # noqa: E402
import _wrapper_enums as converters  # noqa: E402
import catalogue  # noqa: E402
from support import standin  # noqa: E402
from support.flags import FLAG_ROWS, UNSIGNED_FLAG_ROWS, edges, signed, stored  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

WIDTHS = {"Int32": 32, "Int16": 16, "Byte": 8, "UInt16": 16, "UInt32": 32, "UInt64": 64}
SIGNED = {"Int32", "Int16"}
UNTOUCHED = 5  # a field's bits before a write that must store nothing


class Row:
    """A flag type, and how a value of it is read from managed bits and
    written back: through a property of a new owner, or through its
    converters where no owner is given."""

    def __init__(self, flags, width, is_signed, make=None, prop=None, field=None):
        self.flags, self.width, self.is_signed = flags, width, is_signed
        self.make, self.prop, self.field = make, prop, field
        self.mask = (1 << width) - 1

    def number(self, bits):
        return signed(bits, self.width) if self.is_signed else bits

    def read(self, bits):
        if self.make is None:
            return converters.to_python(self.flags.__name__, bits)
        owner = self.make()
        standin.set_model_field_bits(inline_handle(owner), self.field, bits)
        return getattr(owner, self.prop)

    def write(self, value):
        """The bits the value stores; the error, with nothing stored."""
        if self.make is None:
            return converters.to_managed(self.flags.__name__, value) & self.mask
        if self.prop == "style":  # a font's style is given to its constructor
            return stored(imaging.Font("Arial", 10.0, value), self.field, self.width)
        owner = self.make()
        standin.set_model_field_bits(inline_handle(owner), self.field, UNTOUCHED)
        try:
            setattr(owner, self.prop, value)
        finally:
            self.left = stored(owner, self.field, self.width)
        return self.left


def rows():
    found = [Row(getattr(module, name), width, True, make, prop, field)
             for name, module, width, make, prop, field in FLAG_ROWS]
    found += [Row(getattr(module, name), width, False, make, prop, field)
              for name, module, width, make, prop, field in UNSIGNED_FLAG_ROWS]
    return found


FLAG_TYPES = rows()


def lowest_member(flags):
    return min(int(member) for member in flags.__members__.values() if int(member) > 0)


def top_bit_rows():
    """(label, row, bits): of each unsigned width, its top bit alone, with
    the lowest member's bit and with every other bit; FileFormat's with BMP
    too (from 2**63 up the bits' long long is negative)."""
    found = []
    for row in FLAG_TYPES:
        if not row.is_signed:
            top, name = 1 << (row.width - 1), row.flags.__name__
            found += [("%s: the top bit" % name, row, top),
                      ("%s: the top bit and the lowest member" % name, row, top | lowest_member(row.flags)),
                      ("%s: every bit" % name, row, row.mask)]
    file_format = next(row for row in FLAG_TYPES if row.flags is imaging.FileFormat)
    return found + [("FileFormat: the top bit and BMP", file_format, 1 << 63 | int(imaging.FileFormat.BMP))]


TOP_BIT_ROWS = top_bit_rows()


def bits_read(row):
    """The width's edges and the bits just above the highest member's, each
    with the lowest member's bit."""
    low = lowest_member(row.flags)
    above = 1 << max(int(member) for member in row.flags.__members__.values()).bit_length()
    return [bits | low for bits in edges(row.width) + [above & row.mask]]


class FlagTypesTest(unittest.TestCase):
    def test_the_table_is_every_flag_enumeration(self):
        catalogued = {(entry["name"], WIDTHS[entry["underlying"]], entry["underlying"] in SIGNED)
                      for namespace in catalogue.load() for entry in namespace["enumerations"]
                      if entry["base"] == "IntFlag"}
        self.assertEqual({(row.flags.__name__, row.width, row.is_signed) for row in FLAG_TYPES}, catalogued)
        self.assertEqual(len(catalogued), 21)

    def test_a_value_read_goes_back_as_its_bits(self):
        for row in FLAG_TYPES:
            member = row.flags(lowest_member(row.flags))
            for bits in bits_read(row):
                with self.subTest(row.flags.__name__, bits=hex(bits)):
                    value = row.read(bits)
                    self.assertIs(type(value), row.flags)
                    self.assertEqual(int(value), row.number(bits))
                    self.assertEqual(row.write(~~value), bits)
                    self.assertEqual(row.write(value & ~member), bits & ~int(member))

    def test_a_negative_integer_is_the_signed_value_or_kept_and_refused(self):
        for row in FLAG_TYPES:
            low = lowest_member(row.flags)
            top_and_low = -(1 << (row.width - 1)) | low  # the signed integer of those bits
            for what, value, number in [("-1", row.flags(-1), -1), ("~member", ~row.flags(low), ~low),
                                        ("-top | member", row.flags(top_and_low), top_and_low)]:
                with self.subTest(row.flags.__name__, what=what):
                    self.assertIs(type(value), row.flags)
                    self.assertEqual(int(value), number)
                    self.assertIs(value._name_, None)
                    if row.is_signed:
                        self.assertEqual(row.write(value), number & row.mask)
                        continue
                    with self.assertRaises(OverflowError):
                        row.write(value)
                    if row.make is not None and row.prop != "style":
                        self.assertEqual(row.left, UNTOUCHED)
                    self.assertEqual(int(~value), ~number)  # and back to the bits it was made of

    @unittest.skipUnless(hasattr(imaging.FontStyle.BOLD, "__len__"), "this interpreter's Flag has no len()")
    def test_len_counts_the_bits_of_the_width(self):
        for row in FLAG_TYPES:
            low = lowest_member(row.flags)
            for bits in bits_read(row) + [~low & row.mask]:
                with self.subTest(row.flags.__name__, bits=hex(bits)):
                    self.assertEqual(len(row.read(bits)), bin(bits).count("1"))
                    self.assertEqual(len(row.flags(row.number(bits))), bin(bits).count("1"))
            if row.is_signed:
                with self.subTest(row.flags.__name__, what="~member"):
                    self.assertEqual(len(~row.flags(low)), row.width - 1)

    @unittest.skipUnless(hasattr(imaging.FontStyle.BOLD, "__len__"), "this interpreter's Flag has no len()")
    def test_the_other_operations_answer_as_for_the_same_bits(self):
        # Iteration, `in` and `bool`, against an IntFlag of the same members
        # holding the bits as an unsigned integer.
        for row in FLAG_TYPES:
            plain = enum.IntFlag("Plain", [(name, int(member) & row.mask)
                                           for name, member in row.flags.__members__.items()])
            low = lowest_member(row.flags)
            for bits in bits_read(row) + [~low & row.mask, 0]:
                value, same = row.read(bits), plain(bits)
                with self.subTest(row.flags.__name__, bits=hex(bits)):
                    # (None for a bit only a mask of several names, as the
                    # interpreter iterates such a value)
                    self.assertEqual([getattr(member, "_name_", None) for member in value],
                                     [getattr(member, "_name_", None) for member in same])
                    self.assertEqual([member in value for member in row.flags],
                                     [member in same for member in plain])
                    self.assertEqual(bool(value), bool(same))

    def test_a_value_with_the_top_bit_is_one_object_made_by_the_base(self):
        for label, row, bits in TOP_BIT_ROWS:
            with self.subTest(label):
                value = row.read(bits)
                self.assertIs(type(value), row.flags)
                self.assertEqual(int(value), bits)
                self.assertIs(row.read(bits), value)
                self.assertIs(row.flags(bits), value)
                self.assertIs(row.flags.__dict__["_value2member_map_"].get(bits), value)

    def test_a_value_with_the_top_bit_reads_as_a_plain_intflags(self):
        for label, row, bits in TOP_BIT_ROWS:
            plain = enum.IntFlag(row.flags.__name__, [(name, int(member))
                                                      for name, member in row.flags.__members__.items()])
            with self.subTest(label):
                for value in (row.read(bits), row.flags(bits)):
                    self.assertEqual((str(value), repr(value)), (str(plain(bits)), repr(plain(bits))))

    def test_a_pickle_of_an_inverted_member_loads_as_its_integer(self):
        for flags in (imaging.FontStyle, imaging.StringFormatFlags, imaging.FileFormat):
            low = lowest_member(flags)
            with self.subTest(flags.__name__):
                loaded = pickle.loads(pickle.dumps(~flags(low)))
                self.assertIs(type(loaded), flags)
                self.assertEqual(int(loaded), ~low)


if __name__ == "__main__":
    unittest.main()
