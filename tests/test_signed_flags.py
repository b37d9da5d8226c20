"""Flag enumerations of a signed managed width keep every bit both ways, on
every interpreter: a value is the sign-extended integer of its bits however
it is made (from managed bits, by the type of either integer of the same
bits, by an operator, by a pickle of any interpreter), and goes on as that
integer where an integer is taken."""
import os
import pickle
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))

import zorvik.imaging as imaging  # noqa: E402
import _core_objects as type_functions  # noqa: E402
import _wrapper_enums as converters  # noqa: E402
import catalogue  # noqa: E402
from support import standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402
from support.flags import EMF, FLAG_ROWS, edges, signed, stored  # noqa: E402

WIDTHS = {"Int32": 32, "Int16": 16}
PROPERTIES = [(getattr(module, name), width, make, prop, field) for name, module, width, make, prop, field in FLAG_ROWS]


class SignedFlagsTest(unittest.TestCase):
    def test_the_table_is_every_signed_flag_enumeration(self):
        catalogued = {(entry["name"], WIDTHS[entry["underlying"]]) for namespace in catalogue.load()
                      for entry in namespace["enumerations"]
                      if entry["base"] == "IntFlag" and entry["underlying"] in WIDTHS}
        self.assertEqual({(flags.__name__, width) for flags, width, _, _, _ in PROPERTIES}, catalogued)
        self.assertEqual(len(catalogued), 15)

    def test_a_property_reads_every_bit_and_writes_back_what_it_read(self):
        for flags, width, make, name, field in PROPERTIES:
            owner = make()
            writable = name != "style"  # a font's style is given to its constructor
            for bits in edges(width):
                with self.subTest(flags.__name__, bits=hex(bits)):
                    standin.set_model_field_bits(inline_handle(owner), field, bits)
                    got = getattr(owner, name)
                    self.assertIs(type(got), flags)
                    self.assertEqual(int(got), signed(bits, width))
                    if writable:
                        standin.set_model_field_bits(inline_handle(owner), field, 0)
                        setattr(owner, name, got)
                        self.assertEqual(stored(owner, field, width), bits)

    def test_both_integers_of_the_bits_are_one_value(self):
        for flags, width, make, name, field in PROPERTIES:
            if name == "style":
                continue
            owner = make()
            for bits in edges(width):
                value = flags(bits)
                with self.subTest(flags.__name__, bits=hex(bits)):
                    self.assertIs(flags(signed(bits, width)), value)
                    self.assertEqual(int(value), signed(bits, width))
                    setattr(owner, name, value)
                    self.assertEqual(stored(owner, field, width), bits)
                    self.assertIs(getattr(owner, name), value)

    def test_an_operator_keeps_every_bit(self):
        for flags, width, make, name, field in PROPERTIES:
            if name == "style":
                continue
            owner = make()
            mask = (1 << width) - 1
            top = 1 << (width - 1)
            low = min(int(member) for member in flags.__members__.values() if int(member) > 0)
            member = flags(low)
            cases = [("~member", lambda: ~member, ~low & mask),
                     ("member | top", lambda: member | flags(top), top | low),
                     ("top | an int", lambda: flags(top) | low, top | low),
                     ("every bit & member", lambda: flags(-1) & member, low),
                     ("top and member ^ member", lambda: flags(top | low) ^ member, top),
                     ("~(top and member)", lambda: ~flags(top | low), ~(top | low) & mask)]
            for what, make_value, bits in cases:
                with self.subTest(flags.__name__, what=what):
                    value = make_value()
                    self.assertIs(type(value), flags)
                    self.assertEqual(int(value), signed(bits, width))
                    setattr(owner, name, value)
                    self.assertEqual(stored(owner, field, width), bits)

    def test_a_pickle_of_any_interpreter_loads_as_the_same_bits(self):
        # Made on 3.8 of the bits 0x80000001 (the default protocol) and of
        # every bit (protocol 0): each interpreter's pickle of such a value
        # holds its integer.
        made_on_3_8 = [
            (imaging.FontStyle, 0x80000001,
             b"\x80\x04\x95)\x00\x00\x00\x00\x00\x00\x00\x8c\x0ezorvik.imaging\x94\x8c\tFontStyle\x94\x93\x94"
             b"J\x01\x00\x00\x80\x85\x94R\x94."),
            (imaging.FontStyle, 0xFFFFFFFF, b"czorvik.imaging\nFontStyle\np0\n(I-1\ntp1\nRp2\n."),
            (imaging.StringFormatFlags, 0x80000001,
             b"\x80\x04\x951\x00\x00\x00\x00\x00\x00\x00\x8c\x0ezorvik.imaging\x94\x8c\x11StringFormatFlags"
             b"\x94\x93\x94J\x01\x00\x00\x80\x85\x94R\x94."),
            (imaging.StringFormatFlags, 0xFFFFFFFF, b"czorvik.imaging\nStringFormatFlags\np0\n(I-1\ntp1\nRp2\n."),
        ]
        for flags, bits, data in made_on_3_8:
            with self.subTest(flags.__name__, bits=hex(bits)):
                value = pickle.loads(data)
                self.assertIs(value, flags(bits))
                self.assertIs(pickle.loads(pickle.dumps(flags(bits))), value)
                if flags is imaging.FontStyle:
                    self.assertEqual(stored(imaging.Font("Arial", 10.0, value), "Style", 32), bits)
                else:
                    owner = imaging.StringFormat()
                    owner.format_flags = value
                    self.assertEqual(stored(owner, "FormatFlags", 32), bits)

    def test_where_an_integer_is_taken_it_is_the_signed_integer(self):
        # An Int32 property and an Int16 one, each holding the bits as given.
        integer_owners = {32: (EMF.objects.EmfLogFont, "height", "Height"),
                          16: (imaging.fileformats.cdr.objects.CdrFont, "encoding", "Encoding")}
        for flags, width, _, _, _ in PROPERTIES:
            make, name, field = integer_owners[width]
            owner = make()
            for bits in edges(width):
                value = flags(bits)
                with self.subTest(flags.__name__, bits=hex(bits)):
                    # As an Object: read as the narrowest integer, an Int32.
                    self.assertEqual(standin.box_read(2, value), 1)
                    self.assertEqual(struct.unpack_from("<q", standin.box_words()), (signed(bits, width),))
                    setattr(owner, name, value)
                    self.assertEqual(stored(owner, field, width), bits)
                    self.assertEqual(getattr(owner, name), signed(bits, width))

    def test_the_type_functions_make_the_value_of_either_integer(self):
        for flags, width, _, _, _ in PROPERTIES:
            globals()["TARGET"] = flags  # a path names a module's attribute
            for bits in edges(width):
                for number in (bits, signed(bits, width)):
                    with self.subTest(flags.__name__, number=number):
                        self.assertIs(type_functions.from_enum([__name__, "TARGET"], number), flags(bits))

    def test_beyond_the_width_is_refused_and_nothing_stored(self):
        for flags, width, make, name, field in PROPERTIES:
            owner = make()
            top = 1 << (width - 1)
            for number in [1 << width, 1 << 40 | 1, -top - 1, -(1 << 40), 1 << width | top]:
                with self.subTest(flags.__name__, number=number):
                    value = flags(number)
                    self.assertEqual(int(value), number)
                    if name != "style":  # a font's style is given to its constructor
                        standin.set_model_field_bits(inline_handle(owner), field, 5)
                        with self.assertRaises(OverflowError) as caught:
                            setattr(owner, name, value)
                        self.assertEqual(str(caught.exception),
                                         "value '%d' is out of the INT%d range" % (number, width))
                        self.assertEqual(stored(owner, field, width), 5)
                    # Nor does a value beyond change the values within.
                    self.assertIs(flags(top), flags(-top))
                    self.assertEqual(int(flags(top)), -top)

    def test_parameters_and_overloads_take_every_bit(self):
        style = imaging.FontStyle
        options = imaging.StringFormatFlags
        cases = [("Font(name, size, style)", lambda v: imaging.Font("Arial", 10.0, style(v)), "Style"),
                 ("Font(prototype, style)",
                  lambda v: imaging.Font(imaging.Font("Arial", 10.0), style(v)), "Style"),
                 ("Font.create_with_size_style", lambda v: imaging.Font.create_with_size_style("Arial", 10.0, style(v)),
                  "Style"),
                 ("Font.create_from_prototype",
                  lambda v: imaging.Font.create_from_prototype(imaging.Font("Arial", 10.0), style(v)), "Style")]
        for what, make, field in cases:
            for bits in edges(32):
                with self.subTest(what, bits=hex(bits)):
                    made = make(bits)
                    self.assertEqual(stored(made, field, 32), bits)
        # Options name no property of a string format, which keeps them nowhere
        # to read back: they are taken, as the overload and the parameter.
        for bits in edges(32):
            imaging.StringFormat(options(bits))
            imaging.StringFormat.create_from_flags(options(bits))
        font = imaging.Font("Arial", 10.0, style(0xFFFFFFFF))
        self.assertEqual(int(font.style), signed(0xFFFFFFFF, 32))
        with self.assertRaises(TypeError):
            imaging.Font("Arial", 10.0, style(1 << 32))  # no overload takes it

    def test_the_converters_keep_every_bit(self):
        for flags, width, _, _, _ in PROPERTIES:
            for bits in edges(width):
                with self.subTest(flags.__name__, bits=hex(bits)):
                    got = converters.to_python(flags.__name__, signed(bits, width))
                    self.assertIs(type(got), flags)
                    self.assertEqual(int(got), signed(bits, width))
                    self.assertEqual(converters.to_managed(flags.__name__, got), signed(bits, width))
                    self.assertEqual(converters.to_managed(flags.__name__, flags(bits)), signed(bits, width))

    def test_the_builtins_give_the_managed_side_every_bit(self):
        for flags, width, _, _, _ in PROPERTIES:
            for bits in edges(width):
                with self.subTest(flags.__name__, bits=hex(bits)):
                    value = flags(bits)
                    box = value._as_uni_enum()
                    self.assertEqual(standin.object_text(inline_handle(box)), str(signed(bits, width)))
                    self.assertIsNotNone(value.get_type())


if __name__ == "__main__":
    unittest.main()
