"""An enumeration value made from managed bits is what calling its type with
the integer gives, the very object, on every interpreter: a member, an
unnamed flag value made before, a flag value made anew, an IntEnum's
refusal; a map of the type's values that a user replaced or changed is the
one asked.  Finding a known value runs no Python code."""
import sys
import unittest

import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle

EMF = imaging.fileformats.emf.emf
EXIF = imaging.exif

# (the type, a new owner, its property of the type, the managed field behind
# it, integers to read: members, unnamed values, values no member has)
OWNERS = [
    (EXIF.enums.ExifContrast, EXIF.ExifData, "contrast", "Contrast", [0, 1, 2, 3, 7]),
    (imaging.StringFormatFlags, imaging.StringFormat, "format_flags", "FormatFlags",
     [0, 1, 2, 3, 0x7FFF, -1, -(1 << 31) | 1, 1 << 30]),
    (imaging.FileFormat, imaging.imageoptions.IcoOptions, "format", "Format",
     [0, 1, 2, 3, 1 << 40, 1 << 63 | 2, (1 << 64) - 1]),
]


def read(owner, field, prop, number):
    standin.set_model_field_bits(inline_handle(owner), field, number)
    return getattr(owner, prop)


def outcome(call):
    """What the call gives: its value, else its error's type and text."""
    try:
        return call()
    except Exception as error:  # noqa: BLE001 -- the error is the outcome
        return type(error), str(error)


class EnumMembersTest(unittest.TestCase):
    def assertSameOutcome(self, got, called, again):
        """A value is the very object, which calling the type again gives as
        well (each value of the table is one the type keeps); an error is the
        same type and text."""
        if isinstance(called, tuple):
            self.assertEqual(got, called)
            self.assertEqual(again, called)
        else:
            self.assertIs(got, called)
            self.assertIs(again, called)

    def test_a_read_is_what_calling_the_type_gives(self):
        for enumeration, make, prop, field, numbers in OWNERS:
            owner = make()
            for number in numbers:
                with self.subTest(enumeration.__name__, number=number):
                    got = outcome(lambda: read(owner, field, prop, number))
                    called = outcome(lambda: enumeration(number))
                    self.assertSameOutcome(got, called, outcome(lambda: enumeration(number)))

    def test_a_replaced_or_changed_map_is_the_one_asked(self):
        class Answering(dict):
            def __getitem__(self, key):
                return other if key == 1 else dict.__getitem__(self, key)

        for enumeration, make, prop, field, _ in OWNERS:
            owner = make()
            kept = enumeration.__dict__["_value2member_map_"]
            other = enumeration(2)
            maps = [("replaced", lambda: setattr(enumeration, "_value2member_map_", {**kept, 1: other})),
                    ("changed", lambda: kept.__setitem__(1, other)),
                    ("of a dict subclass", lambda: setattr(enumeration, "_value2member_map_", Answering(kept)))]
            for what, change in maps:
                with self.subTest(enumeration.__name__, map=what):
                    saved = dict(kept)
                    change()
                    try:
                        self.assertIs(enumeration(1), other)
                        self.assertIs(read(owner, field, prop, 1), other)
                        self.assertIs(read(owner, field, prop, 2), other)
                    finally:
                        kept.clear()
                        kept.update(saved)
                        enumeration._value2member_map_ = kept
                    self.assertIs(read(owner, field, prop, 1), enumeration(1))
                    self.assertEqual(int(read(owner, field, prop, 1)), 1)

    def test_every_route_gives_the_same_object(self):
        record = EMF.records.EmfPolyDraw()
        points = EMF.consts.EmfPointEnum
        record.ab_types = [points.MOVETO, points(0x81), points.LINETO]
        self.assertEqual([item is kept for item, kept in zip(record.ab_types, [points.MOVETO, points(0x81),
                                                                                  points.LINETO])],
                         [True, True, True])
        style = imaging.Font("Arial", 10.0, imaging.FontStyle(3)).style
        self.assertIs(style, imaging.FontStyle(3))

    def test_reads_hold_no_reference_to_the_member_or_the_map(self):
        for enumeration, make, prop, field, numbers in OWNERS:
            owner = make()
            member = enumeration(1)
            values = enumeration.__dict__["_value2member_map_"]
            read(owner, field, prop, 1)
            with self.subTest(enumeration.__name__):
                before = sys.getrefcount(member), sys.getrefcount(values)
                for _ in range(1000):
                    getattr(owner, prop)
                self.assertEqual((sys.getrefcount(member), sys.getrefcount(values)), before)

    def test_a_member_read_runs_no_python_code(self):
        calls = {}
        for enumeration, make, prop, field, _ in OWNERS:
            owner = make()
            read(owner, field, prop, 1)
            made = calls[enumeration.__name__] = []
            sys.setprofile(lambda frame, event, arg: made.append(frame.f_code.co_name) if event == "call" else None)
            try:
                getattr(owner, prop)
            finally:
                sys.setprofile(None)
        self.assertEqual(calls, {enumeration.__name__: [] for enumeration, _, _, _, _ in OWNERS})


if __name__ == "__main__":
    unittest.main()
