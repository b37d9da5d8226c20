"""Strings, characters and bytes across the managed boundary."""
import array
import codecs
import os
import pathlib
import struct
import sys
import unittest

import _core_text as native
import zorvik.imaging as imaging
from support import standin
from support.objects import ReplacedErrorHandlers, Unraisables

UNTOUCHED = -7
CODECS = {1: "latin-1", 2: "utf-16-le", 4: "utf-32-le"}


class StrSub(str):
    pass


class PathLike:
    def __init__(self, value):
        self.value = value

    def __fspath__(self):
        return self.value


def fresh(text):
    """An equal str that is neither interned nor shared (so never immortal)."""
    return "".join(list(text))


def refcount_is_meaningful(obj):
    return sys.getrefcount(obj) < 1 << 30


def expected_width(text):
    top = max(map(ord, text), default=0)
    return 1 if top < 0x100 else 2 if top < 0x10000 else 4


class StrViewTest(unittest.TestCase):
    TEXTS = ["", "plain ascii", "caf\xe9 \xff", "\u20ac and \u0101", "a\ud800 lone", "\U0001F600 wide \xe9",
             "nul\x00inside"]
    VIEWS = [native.string_value, native.string_arg, native.read_string]

    def test_views_are_the_strs_own_storage(self):
        for view in self.VIEWS:
            for text in map(fresh, self.TEXTS):
                with self.subTest(view=view.__name__, text=text):
                    length, width, address, stored = view(text)
                    self.assertEqual(length, len(text))
                    self.assertEqual(width, expected_width(text))
                    self.assertEqual(stored, text.encode(CODECS[width], "surrogatepass"))
                    # nothing copied: the data lies inside the str object itself
                    self.assertGreater(address, id(text))
                    self.assertLess(address, id(text) + sys.getsizeof(text))

    def test_subclass_of_str_is_viewed_too(self):
        text = StrSub("sub\u20ac")
        for view in self.VIEWS:
            with self.subTest(view=view.__name__):
                self.assertEqual(view(text)[:2], (4, 2))

    def test_empty_str_gives_length_zero_width_one_and_a_pointer(self):
        length, width, address, _ = native.string_value("")
        self.assertEqual((length, width), (0, 1))
        self.assertNotEqual(address, 0)

    def test_none_gives_length_minus_one_and_nothing_else(self):
        self.assertEqual(native.string_arg(None), (-1, UNTOUCHED, 0, None))

    def test_other_types_are_refused(self):
        for value, name in [(5, "int"), (b"abc", "bytes"), (pathlib.PurePosixPath("p"), "PurePosixPath")]:
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.string_arg(value)
                self.assertEqual(str(caught.exception), "can't build String from '%s'" % name)

    def test_views_take_no_reference(self):
        text = fresh("counted \u20ac")
        before = sys.getrefcount(text)
        for view in self.VIEWS:
            view(text)
        self.assertEqual(sys.getrefcount(text), before)


class StrOrPathTest(unittest.TestCase):
    def check_decoded(self, value, text):
        (length, width, _, stored), temporary = native.strorpath(value)
        self.assertEqual(temporary, text)
        self.assertIs(type(temporary), str)
        self.assertEqual((length, width), (len(text), expected_width(text)))
        self.assertEqual(stored, text.encode(CODECS[width], "surrogatepass"))
        if isinstance(value, bytes) and refcount_is_meaningful(temporary):
            # decoded afresh: the converter's one reference, released by the caller
            self.assertEqual(sys.getrefcount(temporary), 2)

    def test_path_like_objects_give_their_decoded_text_as_a_temporary(self):
        cases = [
            (pathlib.PurePosixPath("/tmp/caf\xe9"), "/tmp/caf\xe9"),
            (PathLike(fresh("/srv/\u20ac")), "/srv/\u20ac"),
            (PathLike(b"/srv/bytes"), "/srv/bytes"),
            (b"/tmp/raw", "/tmp/raw"),
            (b"/tmp/\xff\xfe", os.fsdecode(b"/tmp/\xff\xfe")),
        ]
        for value, text in cases:
            with self.subTest(value=value):
                self.check_decoded(value, text)

    def test_str_needs_no_temporary(self):
        for text in [fresh("/plain/\u20ac"), StrSub("/sub"), ""]:
            with self.subTest(text=text):
                (length, width, address, _), temporary = native.strorpath(text)
                self.assertIsNone(temporary)
                self.assertEqual((length, width), (len(text), expected_width(text)))

    def test_none_gives_length_minus_one_and_no_temporary(self):
        self.assertEqual(native.strorpath(None), ((-1, UNTOUCHED, 0, None), None))

    def test_decoder_failures_are_its_own(self):
        for value in [5, PathLike(5), 1.5]:
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.strorpath(value)
                with self.assertRaises(TypeError) as direct:
                    os.fsdecode(value)
                self.assertEqual(str(caught.exception), str(direct.exception))
        with self.assertRaises(ValueError):
            native.strorpath(b"nul\x00inside")

    def test_reference_counts_are_unchanged(self):
        path = pathlib.PurePosixPath("/tmp/refs")
        text = os.fspath(path)  # kept by the path, handed out as the temporary
        before = sys.getrefcount(path), sys.getrefcount(text)
        for _ in range(10):
            native.strorpath(path)
        self.assertEqual((sys.getrefcount(path), sys.getrefcount(text)), before)


class CharTest(unittest.TestCase):
    def test_one_code_unit(self):
        for text, unit in [("A", 0x41), ("\x00", 0), ("\xe9", 0xE9), ("\u20ac", 0x20AC), ("\ufeff", 0xFEFF),
                           ("\uffff", 0xFFFF), (StrSub("z"), 0x7A)]:
            with self.subTest(text=text):
                self.assertEqual(native.to_char(text), unit)

    def test_anything_but_one_unit_is_refused(self):
        for text in ["", "ab", "\U0001F600", "\U00010000"]:
            with self.subTest(text=text):
                with self.assertRaises(TypeError) as caught:
                    native.to_char(text)
                self.assertEqual(str(caught.exception), "string must contain one UTF-16 code unit")

    def test_lone_surrogate_fails_to_encode(self):
        with self.assertRaises(UnicodeEncodeError):
            native.to_char("\ud800")

    def test_non_str_is_refused(self):
        for value, name in [(65, "int"), (b"A", "bytes"), (None, "NoneType")]:
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.to_char(value)
                self.assertEqual(str(caught.exception), "can't build Char from '%s'" % name)


class BytesArgTest(unittest.TestCase):
    READERS = [native.bytes_arg, native.read_buffer]

    def test_contiguous_buffers_are_lent_in_place(self):
        numbers = array.array("i", [1, -2, 3])
        cases = [b"abc\x00\xff", bytearray(b"writable"), memoryview(b"view of bytes"), numbers,
                 memoryview(b"0123456789")[2:6], b""]
        for reader in self.READERS:
            for value in cases:
                with self.subTest(reader=reader.__name__, value=value):
                    ok, held, address, length, error = reader(value)
                    self.assertEqual((ok, held, error), (1, 1, None))
                    self.assertEqual(length, len(bytes(value)))
                    self.assertNotEqual(address, 0)  # even when empty, unlike None

    def test_none_leaves_the_record_as_initialised(self):
        self.assertEqual(native.bytes_arg(None), (1, 0, 0, 0, None))

    def test_buffer_reader_makes_no_none_or_type_test(self):
        for value in [None, 5]:
            with self.subTest(value=value):
                ok, held, address, length, error = native.read_buffer(value)
                self.assertEqual((ok, held, address, length), (0, 0, 0, 0))
                self.assertIs(type(error), BufferError)
                self.assertEqual(str(error), "can't get internal buffer")

    def test_objects_without_the_buffer_protocol_are_refused(self):
        for value, name in [("text", "str"), (5, "int"), ([1, 2], "list")]:
            with self.subTest(value=value):
                ok, held, _, _, error = native.bytes_arg(value)
                self.assertEqual((ok, held), (0, 0))
                self.assertIs(type(error), TypeError)
                self.assertEqual(str(error), "can't build byte[] from '%s'" % name)

    def test_non_contiguous_view_gives_no_simple_buffer(self):
        for reader in self.READERS:
            with self.subTest(reader=reader.__name__):
                ok, held, _, _, error = reader(memoryview(b"abcdef")[::2])
                self.assertEqual((ok, held), (0, 0))
                self.assertIs(type(error), BufferError)
                self.assertEqual(str(error), "can't get internal buffer")
                self.assertIsNone(error.__context__)  # replaced, not chained

    def test_refused_held_buffers_are_released_by_the_caller(self):
        cases = [
            (dict(length=16, strided=True), "buffer is not contiguous"),
            (dict(length=2 ** 31), "buffer is too long"),
            (dict(length=2 ** 40), "buffer is too long"),
            (dict(length=-1), "buffer has a negative length"),  # -1 would read as None
        ]
        for reader in self.READERS:
            for arguments, text in cases:
                with self.subTest(reader=reader.__name__, **arguments):
                    exporter = native.FakeBuffer(*arguments.values())
                    ok, held, address, length, error = reader(exporter)
                    self.assertEqual((ok, held, address, length), (0, 1, 0, 0))
                    self.assertIs(type(error), BufferError)
                    self.assertEqual(str(error), text)
                    self.assertEqual(exporter.exports, 0)

    def test_longest_buffer_is_accepted(self):
        exporter = native.FakeBuffer(2 ** 31 - 1)
        for reader in self.READERS:
            with self.subTest(reader=reader.__name__):
                self.assertEqual(reader(exporter), (1, 1, exporter.address, 2 ** 31 - 1, None))
                self.assertEqual(exporter.exports, 0)

    def test_exporter_reference_counts_are_unchanged(self):
        data = bytes(range(50))
        before = sys.getrefcount(data)
        for reader in self.READERS:
            for _ in range(10):
                reader(data)
        self.assertEqual(sys.getrefcount(data), before)


class BufferTableTest(unittest.TestCase):
    @unittest.skipUnless(struct.calcsize("P") == 8, "64-bit platforms")
    def test_record_size(self):
        self.assertEqual(native.sizeof_buffer_record(), 80)

    def test_create_zero_fills_and_returns_the_storage(self):
        self.assertEqual(native.create_buffer_record(), (True, True))


class TextBuilderTest(unittest.TestCase):
    BUILDERS = [native.from_utf16, native.from_utf16_value, native.from_utf16_unraisable]
    CASES = [
        ([], ""),
        ([0x41, 0x42], "AB"),
        ([0xE9, 0x20AC, 0x101], "\xe9\u20ac\u0101"),
        ([0xD83D, 0xDE00], "\U0001F600"),
        ([0xFEFF, 0x41], "\ufeffA"),
        ([0xFFFE, 0x41], "\ufffeA"),
        ([0x41, 0x0, 0x42], "A\x00B"),
        ([0xD800, 0x41], "\ud800A"),
        ([0x41, 0xDC00], "A\udc00"),
        ([0xDE00, 0xD83D], "\ude00\ud83d"),
    ]

    def test_units_decode_little_endian_keeping_marks_and_lone_surrogates(self):
        for builder in self.BUILDERS:
            for units, text in self.CASES:
                with self.subTest(builder=builder.__name__, units=units):
                    built = builder(units)
                    self.assertIs(type(built), str)
                    self.assertEqual(built, text)

    def test_count_limits_the_units(self):
        for builder in self.BUILDERS:
            with self.subTest(builder=builder.__name__):
                self.assertEqual(builder([0x41, 0x42, 0x43], 2), "AB")
                self.assertEqual(builder([0x41], 0), "")
                self.assertEqual(builder(None, 0), "")

    def test_built_str_carries_one_reference(self):
        for builder in self.BUILDERS:
            with self.subTest(builder=builder.__name__):
                built = builder([0x100, 0x41, 0x42])
                self.assertEqual(sys.getrefcount(built), 2)

    def test_bad_arguments_raise(self):
        for builder in [native.from_utf16, native.from_utf16_value]:
            for arguments in [([0x41], -1), (None, 3)]:
                with self.subTest(builder=builder.__name__, arguments=arguments):
                    with self.assertRaises(SystemError):
                        builder(*arguments)

    def test_unraisable_builder_reports_and_leaves_nothing_pending(self):
        with Unraisables() as reports:
            result = native.from_utf16_unraisable([0x41], -1)
        self.assertIsNone(result)
        self.assertEqual(len(reports), 1)
        self.assertEqual(reports[0].object, "FormatCallbackException")
        self.assertIs(reports[0].exc_type, SystemError)


class TextWithoutTheCodecTest(unittest.TestCase):
    """Text crosses both ways without the codec: a program's own error
    handlers are never called, and the text is what the codec makes with
    the interpreter's handlers, unit for unit."""
    TEXTS = ["", "A", "plain ascii", "caf\xe9 \xff", "\u20ac and \u0101", "\ufeff\ufffe", "nul\x00inside",
             "\U0001F600", "a\U00010000\U0010FFFFb", "a\ud800b", "\udc00", "\ud800\ud800", "\ude00\ud83d",
             "\ud83d", "wide \U0001F600 and lone \udfff", "\xe9\ud800\U0001F600" * 50000, "x" * 1000000]
    # As the codec makes them, with the interpreter's own handlers.
    UNITS = [text.encode("utf-16-le", "surrogatepass") for text in TEXTS]

    def test_str_builder(self):
        # A str holding a pair's two halves as code points crosses as the pair.
        for text, encoded in zip(self.TEXTS + ["\ud83d\ude00"], self.UNITS + [b"\x3d\xd8\x00\xde"]):
            expected = encoded.decode("utf-16-le", "surrogatepass")
            units = list(array.array("H", encoded))
            with self.subTest(text=ascii(text[:12]), length=len(text)):
                with ReplacedErrorHandlers() as handlers:
                    built = native.from_utf16(units)
                self.assertEqual(len(handlers.calls), 0, "the replaced handlers ran")
                self.assertIs(type(built), str)
                self.assertEqual(built, expected)

    def test_a_strs_code_units(self):
        for text, encoded in zip(self.TEXTS + ["\ud83d\ude00"], self.UNITS + [b"\x3d\xd8\x00\xde"]):
            with self.subTest(text=ascii(text[:12]), length=len(text)):
                standin.clear_py_values()
                with ReplacedErrorHandlers() as handlers:
                    answer, error = standin.py_callback("unicode_units", fresh(text))
                self.assertEqual(len(handlers.calls), 0, "the replaced handlers ran")
                self.assertEqual((answer, error), (1, None))
                (kind, units), = standin.py_values()
                standin.clear_py_values()
                self.assertEqual(units.encode("utf-16-le", "surrogatepass"), encoded)

    def test_a_managed_strings_round_trip(self):
        options = imaging.imageoptions.JpegOptions()
        for text in self.TEXTS[:-2]:
            with self.subTest(text=ascii(text)):
                with ReplacedErrorHandlers() as handlers:
                    options.comment = text
                    comment = options.comment
                    listed = imaging.NonGenericList([text])[0]
                self.assertEqual(len(handlers.calls), 0, "the replaced handlers ran")
                self.assertEqual((comment, listed), (text, text))

    def test_interned_names(self):
        broken = [b"\xff", b"a\x80b", b"\xc0\xaf", b"\xc3", b"\xc3A", b"\xe0\x9f\xbf", b"\xed\xa0\x80",
                  b"\xe2\x82", b"\xf0\x8f\xbf\xbf", b"\xf4\x90\x80\x80", b"\xf5\x80", b"ok \xe2\x82\xacx\xe2("]
        for data in [b"name", "caf\xe9 \u20ac \U0001F600".encode()] + broken:
            with self.subTest(data=data):
                try:
                    expected = data.decode("utf-8")
                except UnicodeDecodeError as error:
                    expected = (UnicodeDecodeError, error.start, error.end, error.reason)
                with ReplacedErrorHandlers() as handlers:
                    try:
                        outcome = native.intern(data)
                    except UnicodeDecodeError as error:
                        outcome = (UnicodeDecodeError, error.start, error.end, error.reason)
                self.assertEqual(len(handlers.calls), 0, "the replaced handlers ran")
                self.assertEqual(outcome, expected)

    def test_char(self):
        for text, outcome in [("\xe9", 0xE9), ("\uffff", 0xFFFF), ("\ud800", UnicodeEncodeError),
                              ("a\udc00", UnicodeEncodeError), ("\U0001F600", TypeError),
                              ("\U000CD975", TypeError), ("a\U0001D800", TypeError)]:
            with self.subTest(text=ascii(text)):
                with ReplacedErrorHandlers() as handlers:
                    if isinstance(outcome, int):
                        self.assertEqual(native.to_char(text), outcome)
                    else:
                        self.assertRaises(outcome, native.to_char, text)
                self.assertEqual(len(handlers.calls), 0, "the replaced handlers ran")


class U16BufferTest(unittest.TestCase):
    def test_copy_of_the_units(self):
        for units in [[], [0x41], [0xD83D, 0xDE00, 0xFEFF, 0]]:
            with self.subTest(units=units):
                self.assertEqual(native.u16_buffer(units), units)

    def test_no_units_give_the_empty_string(self):
        for arguments in [([0x41, 0x42], 0), ([0x41], -1), (None, 5), (None, 0)]:
            with self.subTest(arguments=arguments):
                self.assertEqual(native.u16_buffer(*arguments), [])


class CharBuilderTest(unittest.TestCase):
    def test_one_unit_gives_one_character(self):
        for builder in [native.write_char, native.char_to_str]:
            for unit, text in [(0x41, "A"), (0, "\x00"), (0x20AC, "\u20ac"), (0xFEFF, "\ufeff"),
                               (0xFFFF, "\uffff"), (0xD800, "\ud800"), (0xDFFF, "\udfff")]:
                with self.subTest(builder=builder.__name__, unit=unit):
                    self.assertEqual(builder(unit), text)


class BytesBuilderTest(unittest.TestCase):
    def test_copy_as_bytearray(self):
        for data, count, expected in [(b"", 0, b""), (b"\x00\xff abc", 6, b"\x00\xff abc"), (b"abc", 2, b"ab"),
                                      (None, 0, b"")]:
            with self.subTest(data=data, count=count):
                built = native.bytes_builder(data, count)
                self.assertIs(type(built), bytearray)
                self.assertEqual(built, expected)
                self.assertEqual(sys.getrefcount(built), 2)

    def test_bad_arguments_raise(self):
        for data, count in [(b"abc", -1), (None, 4)]:
            with self.subTest(data=data, count=count):
                with self.assertRaises(SystemError):
                    native.bytes_builder(data, count)


class InternTest(unittest.TestCase):
    def test_interned_str_of_the_text(self):
        for data, text in [(b"zorvik_interned_name", "zorvik_interned_name"), (b"caf\xc3\xa9", "caf\xe9"),
                           (b"", "")]:
            with self.subTest(data=data):
                built = native.intern(data)
                self.assertEqual(built, text)
                self.assertIs(sys.intern(fresh(text)), built)
                self.assertIs(native.intern(data), built)

    def test_bad_texts_raise(self):
        with self.assertRaises(UnicodeDecodeError):
            native.intern(b"\xff")
        with self.assertRaises(SystemError):
            native.intern(None)


if __name__ == "__main__":
    unittest.main()
