"""Values of the EMF+ records in zorvik.imaging.fileformats.emf.emfplus.records:
every value kind through real properties, narrow results read at their
width, records carried by an EMF comment and cast back to their kind,
objects wrapped in the declared type, a second __init__, managed nulls and
flags beyond the enumeration's width."""
import ctypes
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))

import zorvik.imaging as imaging  # noqa: E402
from support import format_types, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

RECORDS = imaging.fileformats.emf.emfplus.records
OBJECTS = imaging.fileformats.emf.emfplus.objects
CONSTS = imaging.fileformats.emf.emfplus.consts
EMF = imaging.fileformats.emf.emf.records
NAMESPACE = "Zorvik.Imaging.FileFormats.Emf.EmfPlus.Records"
FULL = "zorvik.imaging.fileformats.emf.emfplus.records."

_TYPES = format_types.FormatTypes((NAMESPACE,))
wrapper_class = _TYPES.wrapper_class


def record(name):
    """A new record of that kind, made from a plain record."""
    if name == "EmfPlusRecord":
        return RECORDS.EmfPlusRecord()
    return getattr(RECORDS, name)(RECORDS.EmfPlusRecord())


def bits(obj, field):
    return standin.model_field_bits(inline_handle(obj), field)


def narrow_getters():
    """(type, Python name, managed field, entry result, value converter) of
    every property whose getter answers fewer than 32 bits."""
    found = []
    for name, (_, entry) in _TYPES.catalogued().items():
        results = {get: result for get, result, _ in entry["entries"]}
        for prop in entry.get("properties", []):
            result = results[prop["get"]]
            if result in ("u8", "i16"):
                found.append((name, prop["python"], prop["get"][len("get_"):], result, prop["value"]))
    return found


# A value of each narrow kind whose top bit within its width is set, so that
# a read of the wrong signedness shows too: (raw bits, what Python reads).
NARROW_NUMBERS = {"uint8": (0xC8, 200), "int16": (0xFFFE, -2)}


def enumeration_member(converter):
    """The member of the largest value of that enumeration."""
    return max(getattr(CONSTS, converter), key=lambda member: member.value)


class NarrowResultsTest(unittest.TestCase):
    def test_every_narrow_getter_reads_its_width_only(self):
        # The stand-in answers a one-byte or two-byte result with the upper
        # bits of the register set: a 32-bit read would see them.
        cases = narrow_getters()
        self.assertEqual(len(cases), 44)
        for name, python, field, result, converter in cases:
            with self.subTest(name, property=python):
                obj = record(name)
                if converter in NARROW_NUMBERS:
                    raw, expected = NARROW_NUMBERS[converter]
                else:
                    expected = enumeration_member(converter)
                    raw = expected.value & (0xFF if result == "u8" else 0xFFFF)
                standin.set_model_field_bits(inline_handle(obj), field, raw)
                entry = standin.managed_function(wrapper_class(name), "get_" + field, ctypes.c_uint32,
                                                 ctypes.c_void_p)
                register = entry(inline_handle(obj))
                self.assertEqual(register & (0xFF if result == "u8" else 0xFFFF), raw)
                self.assertNotEqual(register, raw)  # upper bits set
                got = getattr(obj, python)
                self.assertIs(type(got), type(expected))
                self.assertEqual(got, expected)

    def test_narrow_values_set_and_read_back(self):
        clip, graphics = record("EmfPlusSetClipRect"), record("EmfPlusSetTsGraphics")
        clip.cm = CONSTS.EmfPlusCombineMode.COMBINE_MODE_COMPLEMENT
        self.assertIs(clip.cm, CONSTS.EmfPlusCombineMode.COMBINE_MODE_COMPLEMENT)
        graphics.render_origin_x = -32768
        graphics.filter_type = enumeration_member("EmfPlusFilterType")
        self.assertEqual((graphics.render_origin_x, bits(graphics, "RenderOriginX")), (-32768, 0x8000))
        self.assertIs(graphics.filter_type, enumeration_member("EmfPlusFilterType"))


class ValueKindsTest(unittest.TestCase):
    def test_integers(self):
        base, contrast = record("EmfPlusRecord"), record("EmfPlusSetTextContrast")
        for obj, name, field in ((base, "flags", "Flags"), (contrast, "text_contrast", "TextContrast")):
            for value, raw in ((-32768, 0x8000), (32767, 0x7FFF), (-1, 0xFFFF)):
                with self.subTest(name, value=value):
                    setattr(obj, name, value)
                    self.assertEqual((getattr(obj, name), bits(obj, field)), (value, raw))
        path = record("EmfPlusDrawPath")
        for value in (0, 255):
            path.object_id = value
            self.assertEqual((path.object_id, bits(path, "ObjectId")), (value, value))
        driver = record("EmfPlusDrawDriverString")
        driver.matrix_present = 1
        self.assertIs(type(driver.matrix_present), int)  # an int32, not a bool
        driver.matrix_present = -2 ** 31
        self.assertEqual(driver.matrix_present, -2 ** 31)
        # ARGB colours and brush ids hold the managed signed value: opaque blue.
        clear, fill = record("EmfPlusClear"), record("EmfPlusFillPath")
        clear.argb_32_color, fill.brush_id = -16776961, -16776961
        self.assertEqual((clear.argb_32_color, bits(clear, "Argb32Color")), (-16776961, 0xFF0000FF))
        self.assertEqual(fill.brush_id, -16776961)
        base.size = -1
        self.assertEqual((base.size, bits(base, "Size")), (-1, 0xFFFFFFFF))

    def test_refused_values_leave_the_record_unchanged(self):
        base, path, clip = record("EmfPlusRecord"), record("EmfPlusDrawPath"), record("EmfPlusSetClipRect")
        arc, driver, clear = record("EmfPlusDrawArc"), record("EmfPlusDrawDriverString"), record("EmfPlusClear")
        combine = CONSTS.EmfPlusCombineMode
        cases = [
            (base, "flags", 32768, OverflowError, "value '32768' is out of the INT16 range"),
            (base, "flags", -32769, OverflowError, "value '-32769' is out of the INT16 range"),
            (base, "flags", True, TypeError, "integer argument expected, got 'bool'"),
            (base, "size", 2 ** 31, OverflowError, "value '2147483648' is out of the INT32 range"),
            (path, "object_id", 256, OverflowError, "value '256' is out of the UINT8 range"),
            (path, "object_id", -1, OverflowError, None),
            (path, "object_id", 1.0, TypeError, "integer argument expected, got 'float'"),
            (clip, "cm", 1, TypeError, "can't build EmfPlusCombineMode value from 'int'"),
            (clip, "cm", CONSTS.EmfPlusObjectType.OBJECT_TYPE_PEN, TypeError,
             "can't build EmfPlusCombineMode value from 'EmfPlusObjectType'"),
            (clip, "cm", None, TypeError, "can't build EmfPlusCombineMode value from 'NoneType'"),
            (arc, "rect_float", 1, TypeError, "can't build bool from 'int'"),
            (arc, "rect_float", None, TypeError, "can't build bool from 'NoneType'"),
            (arc, "start_angle", True, TypeError, "numeric argument expected, got 'bool'"),
            (arc, "start_angle", "1", TypeError, "numeric argument expected, got 'str'"),
            (clip, "clip_rect", None, TypeError, "can't build RectangleF value from 'NoneType'"),
            (driver, "matrix_present", True, TypeError, "integer argument expected, got 'bool'"),
            (driver, "transform_matrix", "m", TypeError, "can't build Matrix value from 'str'"),
            # The unsigned form of an opaque colour is beyond the signed range.
            (clear, "argb_32_color", 0xFF0000FF, OverflowError, "value '4278190335' is out of the INT32 range"),
        ]
        clip.cm = combine.COMBINE_MODE_XOR
        clip.clip_rect = imaging.RectangleF(1, 2, 3, 4)
        for obj, name, value, error, text in cases:
            with self.subTest(type(obj).__name__, name=name, value=value):
                before = repr(getattr(obj, name))
                with self.assertRaises(error) as caught:
                    setattr(obj, name, value)
                if text is not None:
                    self.assertEqual(str(caught.exception), text)
                self.assertEqual(repr(getattr(obj, name)), before)

    def test_bool_exact(self):
        arc = record("EmfPlusDrawArc")
        for value in (True, False):
            arc.rect_float = value
            self.assertIs(arc.rect_float, value)
        standin.set_model_field_bits(inline_handle(arc), "RectFloat", 2)
        self.assertIs(arc.rect_float, True)  # nonzero is True

    def test_single_precision(self):
        offset, translate = record("EmfPlusOffsetClip"), record("EmfPlusTranslateWorldTransform")
        for obj in (offset, translate):
            with self.subTest(type(obj).__name__):
                obj.dx = 0.1
                self.assertEqual(obj.dx, 0.10000000149011612)
                obj.dx = 1e39
                self.assertEqual(obj.dx, math.inf)
                obj.dx = 3  # an int is taken as a number
                self.assertEqual((obj.dx, type(obj.dx)), (3.0, float))

    def test_structures_and_classes(self):
        clip, driver = record("EmfPlusSetClipRect"), record("EmfPlusDrawDriverString")
        clip.clip_rect = imaging.RectangleF(1.5, 2, 3, 4)
        got = clip.clip_rect
        self.assertIs(type(got), imaging.RectangleF)
        self.assertEqual((got.x, got.y, got.width, got.height), (1.5, 2.0, 3.0, 4.0))
        self.assertIsNone(driver.transform_matrix)
        driver.transform_matrix = imaging.Matrix()
        first, second = driver.transform_matrix, driver.transform_matrix
        self.assertIs(type(first), imaging.Matrix)
        self.assertIsNot(first, second)
        driver.transform_matrix = None  # a class takes None, a structure does not
        self.assertIsNone(driver.transform_matrix)

    def test_strings(self):
        text = record("EmfPlusDrawString")
        # Views of 1, 2 and 4 bytes a character: the model reads each at its size.
        for value in (None, "", "caf\xe9", "\u20ac5", "a\U0001f600b", None):
            with self.subTest(value=value):
                text.string_data = value
                self.assertIs(type(text.string_data), type(value))
                self.assertEqual(text.string_data, value)
        class Text(str):
            pass
        text.string_data = Text("sub\U0001f600")
        self.assertEqual((type(text.string_data), text.string_data), (str, "sub\U0001f600"))
        for value, name in ((b"abc", "bytes"), (5, "int")):
            with self.assertRaises(TypeError) as caught:
                text.string_data = value
            self.assertEqual(str(caught.exception), "can't build String from '%s'" % name)

    def test_byte_arrays(self):
        for name, python in (("EmfPlusSerializableObject", "buffer"), ("EmfPlusComment", "private_data")):
            obj = record(name)
            with self.subTest(name):
                source = bytearray(b"abc")
                for value, expected in ((None, None), (b"", b""), (source, b"abc"), (memoryview(b"xyz"), b"xyz"),
                                        (bytes(range(256)), bytes(range(256)))):
                    setattr(obj, python, value)
                    got = getattr(obj, python)
                    self.assertEqual(got, expected)
                    if expected is not None:
                        self.assertIs(type(got), bytearray)
                getattr(obj, python).append(1)  # a copy at every read
                self.assertEqual(getattr(obj, python), bytes(range(256)))
                with self.assertRaisesRegex(TypeError, r"^can't build byte\[\] from 'str'$"):
                    setattr(obj, python, "abc")
                strided = memoryview(b"abcdef")[::2]
                with self.assertRaisesRegex(BufferError, "^can't get internal buffer$"):
                    setattr(obj, python, strided)
                strided.release()  # no view of it is left held
                self.assertEqual(getattr(obj, python), bytes(range(256)))

    def test_arrays(self):
        driver, rects, clip = record("EmfPlusDrawDriverString"), record("EmfPlusDrawRects"), record("EmfPlusSetTsClip")
        driver.glyphs = [1, -32768, 32767]
        self.assertEqual(type(driver.glyphs).__name__, "_ArrayWrapper_FAEE3A42")
        self.assertEqual(list(driver.glyphs), [1, -32768, 32767])
        driver.glyphs = (4, 5)
        self.assertEqual(list(driver.glyphs), [4, 5])
        kept = driver.glyphs
        other = record("EmfPlusDrawDriverString")
        other.glyphs = kept  # a wrapper of the array type
        self.assertEqual(list(other.glyphs), [4, 5])
        driver.glyph_pos = [imaging.PointF(1, 2), imaging.PointF(3, 4)]
        self.assertEqual(type(driver.glyph_pos).__name__, "_ArrayWrapper_A55370F3")
        self.assertEqual([(p.x, p.y) for p in driver.glyph_pos], [(1.0, 2.0), (3.0, 4.0)])
        rects.rect_data = (imaging.RectangleF(0, 0, 1, 1),)
        self.assertEqual(type(rects.rect_data).__name__, "_ArrayWrapper_8857538E")
        self.assertEqual(rects.rect_data[0].width, 1.0)
        clip.rects = [imaging.Rectangle(1, 2, 3, 4)]
        self.assertEqual(type(clip.rects).__name__, "_ArrayWrapper_062F9082")
        self.assertEqual(clip.rects[0].height, 4)
        driver.glyphs = None
        self.assertIsNone(driver.glyphs)
        for value, name in (((n for n in (1, 2)), "generator"), (5, "int"), ({1: 2}, "dict")):
            with self.subTest(name):
                with self.assertRaises(TypeError) as caught:
                    other.glyphs = value
                self.assertEqual(str(caught.exception), "can't build Array value from '%s'" % name)
        class Lying:
            """A sequence longer by its length than by its items."""

            def __len__(self):
                return 5

            def __getitem__(self, index):
                if index < 2:
                    return index
                raise IndexError(index)

        # A str passes as a sequence; the managed side refuses its items, and
        # the lying sequence's missing ones.
        with self.assertRaisesRegex(RuntimeError, r"(?s)^Proxy error\(.*\): .*IndexError: 2"):
            other.glyphs = Lying()
        for value in ("ab", [1, 40000]):
            with self.subTest(value=value):
                with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(.*\): .*(integer argument expected, "
                                            r"got 'str'|value '40000' is out of the INT16 range)"):
                    other.glyphs = value
        self.assertEqual(list(other.glyphs), [4, 5])

    def test_getters_wrap_in_the_declared_type(self):
        obj, serial = record("EmfPlusObject"), record("EmfPlusSerializableObject")
        obj.object_data = OBJECTS.EmfPlusPen()
        self.assertIs(type(obj.object_data), OBJECTS.EmfPlusGraphicsObjectType)
        self.assertIs(type(OBJECTS.EmfPlusPen._cast_as(obj.object_data).value), OBJECTS.EmfPlusPen)
        self.assertIsNone(OBJECTS.EmfPlusBrush._cast_as(obj.object_data).value)
        serial.image_effect = OBJECTS.EmfPlusBlurEffect()
        self.assertIs(type(serial.image_effect), OBJECTS.EmfPlusImageEffectsObjectType)
        self.assertIs(type(OBJECTS.EmfPlusBlurEffect._cast_as(serial.image_effect).value), OBJECTS.EmfPlusBlurEffect)
        with self.assertRaises(TypeError) as caught:
            obj.object_data = OBJECTS.EmfPlusBlurEffect()
        self.assertEqual(str(caught.exception), "can't build EmfPlusGraphicsObjectType value from "
                         "'zorvik.imaging.fileformats.emf.emfplus.objects.EmfPlusBlurEffect'")
        obj.object_data = None
        self.assertIsNone(obj.object_data)


class CommentRecordsTest(unittest.TestCase):
    def test_records_through_an_emf_comment_and_back(self):
        arc, clear = record("EmfPlusDrawArc"), record("EmfPlusClear")
        arc.start_angle, arc.sweep_angle, arc.object_id, arc.rect_float = 30.0, -90.5, 7, True
        arc.rectangle_data = imaging.RectangleF(1, 2, 3, 4)
        clear.argb_32_color = -1
        comment = EMF.EmfCommentEmfPlus(EMF.EmfRecord())
        comment.emf_plus_records = [arc, clear]
        records = comment.emf_plus_records
        self.assertEqual(type(records).__name__, "_ArrayWrapper_147D39B3")
        self.assertEqual(type(iter(records)).__name__, "_IterWrapper_147D39B3")
        by_index, by_iteration = [records[i] for i in range(len(records))], list(records)
        for items in (by_index, by_iteration):
            self.assertEqual([type(item) for item in items], [RECORDS.EmfPlusRecord] * 2)
        for items in (by_index, by_iteration):
            with self.subTest(items=items):
                drawn = RECORDS.EmfPlusDrawArc._cast_as(items[0])
                self.assertIs(type(drawn.value), RECORDS.EmfPlusDrawArc)
                got = drawn.value
                self.assertEqual((got.start_angle, got.sweep_angle, got.object_id, got.rect_float),
                                 (30.0, -90.5, 7, True))
                self.assertEqual(got.rectangle_data.height, 4.0)
                self.assertIsNone(RECORDS.EmfPlusDrawArc._cast_as(items[1]).value)
                self.assertEqual(RECORDS.EmfPlusClear._cast_as(items[1]).value.argb_32_color, -1)
        # A copy made from an item takes the fields the record base has.
        arc.flags = -3
        comment.emf_plus_records = (arc,)
        self.assertEqual(RECORDS.EmfPlusClear(comment.emf_plus_records[0]).flags, -3)
        comment.emf_plus_records = None
        self.assertIsNone(comment.emf_plus_records)

    def test_a_refused_item_fails_in_the_managed_setter(self):
        comment = EMF.EmfCommentEmfPlus(EMF.EmfRecord())
        comment.emf_plus_records = [record("EmfPlusClear")]
        with self.assertRaisesRegex(RuntimeError, "can't build EmfPlusRecord value from 'int'"):
            comment.emf_plus_records = [record("EmfPlusClear"), 5]
        self.assertEqual(len(comment.emf_plus_records), 1)


class FaultsTest(unittest.TestCase):
    def test_a_second_init_releases_the_first_handle(self):
        source = RECORDS.EmfPlusRecord()
        for label, made, args, kwargs in [("no source", RECORDS.EmfPlusRecord(), (), {}),
                                          ("source", RECORDS.EmfPlusRecord(), (source,), {}),
                                          ("keyword", RECORDS.EmfPlusRecord(), (), {"source": source}),
                                          ("record", record("EmfPlusDrawArc"), (source,), {}),
                                          ("terminal-server record", record("EmfPlusSetTsGraphics"), (), {"source": source})]:
            with self.subTest(label):
                first, live, freed = inline_handle(made), standin.live_handles(), standin.free_count()
                made.__init__(*args, **kwargs)
                self.assertNotIn(inline_handle(made), (first, None))
                self.assertFalse(standin.is_live(first))
                self.assertEqual(standin.live_handles(), live)
                self.assertEqual(standin.free_count() - freed, 1)
        # A null source the managed side refuses: the old handle is gone all
        # the same, and the record holds the null it was given.
        made = record("EmfPlusClear")
        first, live = inline_handle(made), standin.live_handles()
        with self.assertRaisesRegex(RuntimeError, "^Proxy error"):
            made.__init__(None)
        self.assertFalse(standin.is_live(first))
        self.assertEqual(standin.live_handles(), live - 1)
        # A second __init__ whose arguments fit no overload keeps the first handle.
        made = RECORDS.EmfPlusRecord()
        first, live = inline_handle(made), standin.live_handles()
        with self.assertRaises(TypeError):
            made.__init__(1)
        with self.assertRaises(TypeError):
            record("EmfPlusClear").__init__(5)
        self.assertEqual((inline_handle(made), standin.live_handles()), (first, live))

    def test_managed_nulls_read_as_none(self):
        # A string or byte array the model never held: the managed side
        # answers null with no error pending (or, by default, None itself).
        for null in (True, False):
            with self.subTest(null=null):
                text, serial, comment = (record("EmfPlusDrawString"), record("EmfPlusSerializableObject"),
                                         record("EmfPlusComment"))
                standin.null_object_results(null)
                try:
                    self.assertEqual((text.string_data, serial.buffer, comment.private_data), (None, None, None))
                finally:
                    standin.null_object_results(False)
                text.string_data, serial.buffer, comment.private_data = "x", b"y", b"z"
                self.assertEqual((text.string_data, serial.buffer, comment.private_data), ("x", b"y", b"z"))

    def test_flags_beyond_the_width_are_refused(self):
        flags = CONSTS.EmfPlusDriverStringOptionsFlags
        driver = record("EmfPlusDrawDriverString")
        both = flags.DRIVER_STRING_OPTIONS_CMAP_LOOKUP | flags.DRIVER_STRING_OPTIONS_VERTICAL
        driver.driver_string_options_flags = both
        self.assertEqual(bits(driver, "DriverStringOptionsFlags"), 3)
        self.assertEqual(driver.driver_string_options_flags, both)
        self.assertIsInstance(driver.driver_string_options_flags, flags)
        for value in (1 << 32 | 1, 1 << 40 | 2, 1 << 32):
            with self.subTest(value=hex(value)):
                with self.assertRaises(OverflowError) as caught:
                    driver.driver_string_options_flags = flags(value)
                self.assertEqual(str(caught.exception), "value '%d' is out of the INT32 range" % value)
                self.assertEqual(bits(driver, "DriverStringOptionsFlags"), 3)
        driver.driver_string_options_flags = flags(1 << 31)  # the width's top bit
        self.assertEqual(bits(driver, "DriverStringOptionsFlags") & 0xFFFFFFFF, 1 << 31)
        with self.assertRaises(TypeError) as caught:
            driver.driver_string_options_flags = 3
        self.assertEqual(str(caught.exception), "can't build EmfPlusDriverStringOptionsFlags value from 'int'")


if __name__ == "__main__":
    unittest.main()
