"""Randomised bad input, seeded and bounded in time: every converter kind,
through the public surface where there is one, fed objects of every wrong
type, numbers at and past every width, odd texts and buffers and objects
that raise or lie.  Every failure must be the exception the path documents,
with the module's exact text or a known template of the interpreter's;
valid values drawn alongside must still cross intact, and no managed handle
may be left behind.  The seed and round of a failure are in its message
(support/bad_input.py says how to repeat it)."""
import ast
import datetime
import decimal
import io
import math
import operator
import os
import re
import sys
import unittest
import uuid
import warnings

import _core_datetime
import _core_numbers
import _core_text
import _protocols_objects
import _protocols_stream
import _wrapper_enums
import _wrapper_interfaces
import zorvik.imaging as imaging
from support import leaks, standin
from support.bad_input import (ARITY, INT32, INT64, INTERPRETER_OVERFLOW, SEED, WIDTHS, Counting, Index,
                               IntSubclass, Iterable, Lie, Ok, PathLike, Pools, RandomisedTestCase, Raises, Sized,
                               Tally, answer, expect_bool, expect_integer, expect_number, integer_overflow, is_integer,
                               limits, outcome, randomised, share_time, single, type_name)
from support.objects import NOT_BOUND, inline_handle

API_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "api")


def root_catalogue():
    with open(os.path.join(API_DIR, "catalogue.py"), encoding="utf-8") as source:
        return ast.literal_eval(source.read())


STRUCTURES = {entry["name"]: entry for entry in root_catalogue()["types"]
              if entry["kind"] == "structure" and hasattr(imaging, entry["name"])}
VALUE_TYPES = [getattr(imaging, name) for name in STRUCTURES]


def setUpModule():
    share_time(globals())
    warnings.simplefilter("ignore", DeprecationWarning)  # __index__ answering an int subclass
    leaks.setUpModule()


def tearDownModule():
    warnings.resetwarnings()
    leaks.tearDownModule()
    sys.stderr.write("bad input: %d inputs, seed %d\n" % (Tally.inputs, SEED))


def module_objects(rng):
    """Makers of the module's own objects, drawn as wrong objects too."""
    def bound():
        return rng.choice(VALUE_TYPES)()

    def unbound():
        value_type = rng.choice(VALUE_TYPES)
        return value_type.__new__(value_type)

    return [bound, unbound, lambda: imaging.WrapMode.CLAMP, lambda: imaging.FontStyle.BOLD]


class RandomTestCase(RandomisedTestCase):
    def setUp(self):
        super().setUp()
        self.pools = Pools(self.rng, module_objects(self.rng))

    def check(self, what, call, expected, *inputs):
        self.tried(what, *inputs)
        return self.assertOutcome(outcome(call), expected, what)


# ---- numbers, decimals, GUIDs, versions, by-reference lists ------------------------------

INTEGER_CONVERTERS = {"%sint%d" % ("" if signed else "u", bits): (bits, signed) for bits, signed in WIDTHS}
NUMBER_CONVERTERS = list(INTEGER_CONVERTERS) + ["double", "float", "bool"]


def expect_converted(name, obj):
    if name == "bool":
        return expect_bool(obj)
    if name in ("double", "float"):
        return expect_number(obj, name)
    return expect_integer(obj, *INTEGER_CONVERTERS[name])


def expect_vers_long(obj):
    """Read signed, then (an int only) unsigned; any failure is refused."""
    try:
        value = operator.index(obj)
    except Exception:  # noqa: BLE001 - any failure of the read is refused alike
        value = None
    high = (1 << 64) - 1 if isinstance(obj, int) else INT64[1]
    if value is None or not INT64[0] <= value <= high:
        return Raises(TypeError, "can't build integer value from '%s'" % type_name(obj))
    code = 1 if INT32[0] <= value <= INT32[1] else 2 if value <= INT64[1] else 3
    return Ok((code, int(value)))


MANTISSA_LIMIT = 1 << 96


def decimal_words(value):
    """The managed words of a decimal that is exact at its own scale."""
    sign, digits, exponent = value.as_tuple()
    mantissa = int("".join(map(str, digits)) or "0")
    if mantissa == 0:
        return (0, 0, 0, 0)
    return (mantissa & 0xFFFFFFFF, (mantissa >> 32) & 0xFFFFFFFF, mantissa >> 64, (-exponent << 16) | (sign << 31))


def expect_decimal_fields(sign, digits, exponent):
    """The converter's answer to a DecimalTuple of these fields: its checks
    in their order, then the managed value, rounded half to even at the
    largest scale (28 at most) whose mantissa fits 96 bits."""
    if type(exponent) is str:
        if exponent == "F":
            return Raises(OverflowError, "value too large for .Net 'Decimal'")
        if exponent in ("n", "N"):
            return Raises(OverflowError, "value is not a number")
        return Raises(TypeError, "can't build 'Decimal' from exponent value '%s'" % exponent)
    if not isinstance(exponent, int):
        return Raises(TypeError, "unknown exponent type '%s'" % type_name(exponent))
    if not INT64[0] <= exponent <= INT64[1]:
        return Raises(OverflowError, INTERPRETER_OVERFLOW)
    if not isinstance(sign, int):
        return Raises(TypeError, "the sign of a DecimalTuple must be an integer, not '%s'" % type_name(sign))
    if sign not in (0, 1):
        return Raises(ValueError, "the sign of a DecimalTuple must be 0 or 1")
    if not isinstance(digits, tuple):
        return Raises(TypeError, "the digits of a DecimalTuple must be a tuple, not '%s'" % type_name(digits))
    for digit in digits:
        if not isinstance(digit, int):
            return Raises(TypeError, "a digit of a DecimalTuple must be an integer, not '%s'" % type_name(digit))
        if not 0 <= digit <= 9:
            return Raises(ValueError, "a digit of a DecimalTuple must be between 0 and 9")
    mantissa = int("".join(str(int(d)) for d in digits) or "0")
    if mantissa == 0 or exponent < -(len(digits) + 40):
        return Ok((0, 0, 0, 0))  # a zero, or far below the smallest unit
    if exponent > 29:
        return Raises(OverflowError, "value too large for .Net decimal")
    context = decimal.Context(prec=200, Emin=-10 ** 6, Emax=10 ** 6)
    exact = context.create_decimal(decimal.DecimalTuple(int(sign), tuple(map(int, digits)), exponent))
    for scale in range(min(28, max(0, -exponent)), -1, -1):
        rounded = exact.quantize(decimal.Decimal(1).scaleb(-scale), rounding=decimal.ROUND_HALF_EVEN,
                                 context=context)
        if abs(int(rounded.scaleb(scale, context=context))) < MANTISSA_LIMIT:
            return Ok(decimal_words(rounded))
    return Raises(OverflowError, "value too large for .Net decimal")


def expect_version(obj):
    if obj is None:
        return Ok((-1,))
    if not isinstance(obj, tuple):
        return Raises(TypeError, "a tuple or None is required, not '%s'" % type_name(obj))
    if not 2 <= len(obj) <= 4:
        return Raises(ValueError, "a version number tuple must contains at least 2 and at most 4 elements "
                                  "(%d given)" % len(obj))
    for item in obj:
        if not isinstance(item, int):
            return Raises(ValueError, "an element of a version number tuple must be integer, not %s"
                          % type_name(item))
        if not INT64[0] <= item <= INT64[1]:
            return Raises(OverflowError, INTERPRETER_OVERFLOW)
        if item < 0:
            return Raises(ValueError, "an element of a version number tuple must be greater or equal zero, "
                                      "not %d" % item)
        if item > INT32[1]:
            return Raises(OverflowError, "an element of a version number tuple must be less or equal "
                                         "2147483647, not %d" % item)
    return Ok((len(obj),) + tuple(int(item) for item in obj))


class LyingUuid(uuid.UUID):
    """A UUID whose bytes_le answers whatever it is told."""

    @property
    def bytes_le(self):
        return self.__dict__["answer"]


def expect_guid(obj):
    if not isinstance(obj, uuid.UUID):
        return Raises(TypeError, "can't build Guid from '%s'" % type_name(obj))
    data = obj.bytes_le
    if not isinstance(data, bytes):
        return Raises(TypeError, "UUID.bytes_le must be bytes, not '%s'" % type_name(data))
    if len(data) != 16:
        return Raises(ValueError, "UUID.bytes_le must be 16 bytes long, not %d" % len(data))
    return Ok(data)


class NumbersTest(RandomTestCase):
    @randomised
    def test_integer_floating_point_and_boolean_converters(self):
        name = self.pools.choice(NUMBER_CONVERTERS)
        obj = self.pools.anything()
        self.check(name, lambda: _core_numbers.convert(name, obj), expect_converted(name, obj), obj)
        # valid values cross at their width
        name = self.pools.choice(list(INTEGER_CONVERTERS))
        value = self.rng.randint(*limits(*INTEGER_CONVERTERS[name]))
        self.check(name, lambda: _core_numbers.convert(name, value), Ok(value), value)
        number = self.pools.floating()
        self.check("float", lambda: _core_numbers.convert("float", number), Ok(single(float(number))), number)

    @randomised
    def test_vers_long_reader(self):
        obj = self.pools.choice([self.pools.integer_like, self.pools.lying_index])()
        self.check("read_vers_long", lambda: _core_numbers.read_vers_long(obj), expect_vers_long(obj), obj)

    @randomised
    def test_by_reference_and_out_lists(self):
        name = self.pools.choice(NUMBER_CONVERTERS)
        item = self.pools.anything()
        argument = self.pools.choice([[item], [item, "kept"], [], (item,), self.pools.wrong()])
        if type(argument) is not list or not argument:
            refused = "argument should be list contains default value, not '%s'" % type_name(argument)
            expected = Raises(TypeError, refused)
        else:
            expected = expect_converted(name, argument[0])
        self.check("byref", lambda: _core_numbers.call_byref(argument, name, "out"), expected, argument)
        if isinstance(expected, Ok):
            self.assertEqual(argument[0], "out")
        out = self.pools.choice([[], [1, 2], (), self.pools.wrong()])
        expected = Ok(None) if type(out) is list else Raises(
            TypeError, "argument should be empty list, not '%s'" % type_name(out))
        self.check("out", lambda: _core_numbers.call_out(out, "out"), expected, out)

    @randomised
    def test_decimals(self):
        pick = self.rng.random()
        if pick < 0.2:
            obj = self.pools.wrong()
            expected = Raises(TypeError, "can't build Decimal from '%s'" % type_name(obj))
        elif pick < 0.5:
            # exact at its scale: the words are its digits
            mantissa = self.rng.randrange(MANTISSA_LIMIT >> self.rng.randrange(0, 96))
            obj = decimal.Decimal(decimal.DecimalTuple(self.rng.randrange(2), tuple(map(int, str(mantissa))),
                                                       -self.rng.randrange(0, 29)))
            expected = Ok(decimal_words(obj))
        else:
            sign = self.pools.choice([0, 1] * 4 + [2, -1, True, 1.0, "0", IntSubclass(1)])
            digits = [self.rng.randrange(10) for _ in range(self.rng.randrange(0, 40))]
            if digits and self.rng.random() < 0.2:
                digits[self.rng.randrange(len(digits))] = self.pools.choice([10, -1, True, "1", 2.0])
            digits = self.pools.choice([tuple(digits)] * 4 + [digits, None])
            exponent = self.pools.choice([self.rng.randint(-60, 40), self.rng.randint(-60, 40),
                                          self.pools.integer(), "F", "n", "N", "x", 1.5, None])
            obj = decimal.DecimalTuple(sign, digits, exponent)
            expected = expect_decimal_fields(sign, digits, exponent)
        self.check("decimal", lambda: _core_numbers.convert("decimal", obj), expected, obj)

    @randomised
    def test_guids_and_versions(self):
        obj = self.pools.choice([self.pools.wrong, lambda: uuid.UUID(int=self.rng.getrandbits(128))])()
        if self.rng.random() < 0.3:
            obj = LyingUuid(int=self.rng.getrandbits(128))
            obj.__dict__["answer"] = self.pools.choice([self.pools.data(16), self.pools.data(), "x" * 16,
                                                        bytearray(16), None])
        self.check("guid", lambda: _core_numbers.convert("guid", obj), expect_guid(obj), obj)
        version = self.pools.choice([
            lambda: tuple(self.pools.choice([self.rng.randrange(100), self.pools.integer_like(),
                                             self.pools.anything()]) for _ in range(self.rng.randrange(6))),
            self.pools.wrong, lambda: None])()
        self.check("version", lambda: _core_numbers.convert("version", version), expect_version(version),
                   version)


# ---- text, characters and bytes -------------------------------------------------------

class StrSubclass(str):
    pass


def storage_width(text):
    largest = max(map(ord, text), default=0)
    return 1 if largest < 0x100 else 2 if largest < 0x10000 else 4


def stored_units(text, width):
    encoding = {1: "latin-1", 2: "utf-16-le", 4: "utf-32-le"}[width]
    return text.encode(encoding, "surrogatepass")


def expect_char(obj):
    if not isinstance(obj, str):
        return Raises(TypeError, "can't build Char from '%s'" % type_name(obj))
    if any(0xd800 <= ord(c) < 0xe000 for c in obj):
        return Raises(UnicodeEncodeError)  # the interpreter's encoder refuses it
    if len(obj.encode("utf-16-le")) != 2:
        return Raises(TypeError, "string must contain one UTF-16 code unit")
    return Ok(ord(obj))


def expect_path_text(obj):
    """The str the file-system path decoder makes, or its refusal."""
    if isinstance(obj, str):
        return Ok(str(obj))
    try:
        path = os.fsdecode(os.fspath(obj))
    except Exception as error:  # noqa: BLE001 - the decoder refuses the same way
        return Raises(type(error), str(error))
    return Raises(ValueError, "embedded null character") if "\0" in path else Ok(path)


def contiguous_length(obj):
    """The byte length of a C-contiguous buffer, or None when the object's
    buffer is not one."""
    view = memoryview(obj)
    return view.nbytes if view.c_contiguous else None


def expect_held_buffer(obj, converter):
    """(ok, held, length, error) of the bytes converter or the buffer reader."""
    if obj is None and converter:
        return (1, 0, 0, None)
    try:
        length = contiguous_length(obj)
    except TypeError:
        if converter:
            return (0, 0, 0, Raises(TypeError, "can't build byte[] from '%s'" % type_name(obj)))
        return (0, 0, 0, Raises(BufferError, "can't get internal buffer"))
    if length is None:
        return (0, 0, 0, Raises(BufferError, "can't get internal buffer"))
    return (1, 1, length, None)


class TextTest(RandomTestCase):
    def text_or_wrong(self):
        return self.pools.choice([self.pools.text, self.pools.text, self.pools.wrong,
                                  lambda: StrSubclass(self.pools.text())])()

    @randomised
    def test_strings_and_characters(self):
        obj = self.text_or_wrong()
        got = self.check("string", lambda: _core_text.string_arg(obj), Ok() if isinstance(obj, str) or obj is None
                         else Raises(TypeError, "can't build String from '%s'" % type_name(obj)), obj)
        if isinstance(obj, str):
            width = storage_width(obj)
            self.assertEqual((got[0], got[1], got[3]), (len(obj), width, stored_units(obj, width)))
        elif obj is None:
            self.assertEqual(got[0], -1)
        self.check("char", lambda: _core_text.to_char(obj), expect_char(obj), obj)

    @randomised
    def test_strings_or_paths(self):
        obj = self.pools.choice([self.text_or_wrong, lambda: self.pools.data(),
                                 lambda: PathLike(self.pools.choice([Lie, 3, None, self.pools.text(),
                                                                     self.pools.data()]))])()
        if isinstance(obj, (bytearray, memoryview)) or hasattr(obj, "buffer_info"):
            return  # buffers other than bytes: a deprecated path form
        expected = Ok() if obj is None else expect_path_text(obj)
        got = self.check("strorpath", lambda: _core_text.strorpath(obj), Ok() if isinstance(expected, Ok)
                         else expected, obj)
        if got is not None and obj is not None:
            view, temporary = got
            self.assertEqual(view[0], len(expected.value))
            self.assertEqual(temporary, None if isinstance(obj, str) else expected.value)

    @randomised
    def test_bytes_and_buffers(self):
        size, strided = self.pools.choice([0, 7, INT32[1], INT32[1] + 1, 1 << 40]), self.rng.random() < 0.5
        fake = _core_text.FakeBuffer(size, strided)
        obj = self.pools.choice([self.pools.buffer, self.pools.buffer, self.pools.wrong, lambda: fake])()
        for converter, call in ((True, _core_text.bytes_arg), (False, _core_text.read_buffer)):
            self.tried("bytes" if converter else "buffer", obj)
            ok, held, address, length, error = call(obj)
            if obj is fake:
                text = ("buffer is not contiguous" if strided and size // 2 > 1 else
                        "buffer is too long" if size > INT32[1] else None)
                expected = (int(text is None), 1, size if text is None else 0,
                            text and Raises(BufferError, text))
                self.assertEqual(fake.exports, 0, "a held buffer was not released")
            else:
                expected = expect_held_buffer(obj, converter)
            self.assertEqual((ok, held, length), expected[:3], repr(error))
            if expected[3] is None:
                self.assertIsNone(error)
            else:
                self.assertTrue(expected[3].matches(error), "%r for %r" % (error, expected[3]))


# ---- dates and times ----------------------------------------------------------------

EPOCH = datetime.datetime(1, 1, 1)
TICKS_PER_DAY = 864000000000
MAX_TICKS = 3155378975999999999
UTC_KIND = 1 << 62


def ticks_of(delta):
    return (delta // datetime.timedelta(microseconds=1)) * 10


class LyingZone(datetime.tzinfo):
    def __init__(self, offset):
        self.offset = offset

    def utcoffset(self, moment):
        return answer(self.offset)

    def dst(self, moment):
        return None

    def __repr__(self):
        return "LyingZone(%r)" % (self.offset,)


def expect_offset(obj):
    """None (naive), the offset as a timedelta, or the expected refusal."""
    zone = obj.tzinfo
    if not isinstance(zone, LyingZone):
        return obj.utcoffset()
    offset = zone.offset
    if offset is Lie:
        return Raises(Lie)
    if offset is None:
        return None
    if not isinstance(offset, datetime.timedelta):
        return Raises(TypeError)
    if not -datetime.timedelta(days=1) < offset < datetime.timedelta(days=1):
        return Raises(ValueError)
    return offset


def expect_datetime_word(obj):
    if not isinstance(obj, (datetime.date, datetime.time)):
        return Raises(TypeError, "can't build DateTime from '%s'" % type_name(obj))
    if not isinstance(obj, (datetime.datetime, datetime.time)):
        return Ok(ticks_of(datetime.datetime.combine(obj, datetime.time()) - EPOCH))
    offset = expect_offset(obj)
    if isinstance(offset, Raises):
        return offset
    if isinstance(obj, datetime.time):
        local = ticks_of(datetime.datetime.combine(EPOCH, obj.replace(tzinfo=None)) - EPOCH)
        return Ok(local if offset is None else (local - ticks_of(offset)) % TICKS_PER_DAY | UTC_KIND)
    local = ticks_of(obj.replace(tzinfo=None) - EPOCH)
    if offset is None:
        return Ok(local)
    utc = local - ticks_of(offset)
    if not 0 <= utc <= MAX_TICKS:
        return Raises(OverflowError, "value too large or too small for .Net DateTime")
    return Ok(utc | UTC_KIND)


def expect_offset_record(obj):
    if not isinstance(obj, (datetime.datetime, datetime.time)):
        return Raises(TypeError, "can't build DateTime from '%s'" % type_name(obj))
    offset = expect_offset(obj)
    if isinstance(offset, Raises):
        return offset
    if offset is None:
        kind = "datetime" if isinstance(obj, datetime.datetime) else "time"
        return Raises(ValueError, "The tzinfo property of a given %s should not be None" % kind)
    moment = obj if isinstance(obj, datetime.datetime) else datetime.datetime.combine(EPOCH, obj)
    return Ok((ticks_of(moment.replace(tzinfo=None) - EPOCH), ticks_of(offset)))


def expect_timespan(obj):
    if not isinstance(obj, datetime.timedelta):
        return Raises(TypeError, "can't build TimeSpan from '%s'" % type_name(obj))
    microseconds = obj // datetime.timedelta(microseconds=1)
    if abs(microseconds) > INT64[1] // 10:
        return Raises(OverflowError, "value too large or too small for .Net TimeSpan")
    return Ok(microseconds * 10)


class DateTimeTest(RandomTestCase):
    def moment(self):
        zone = self.pools.choice([None, None, datetime.timezone.utc, LyingZone(self.pools.choice([
            Lie, None, 5, datetime.timedelta(hours=self.rng.randint(-23, 23), minutes=self.rng.randint(0, 59)),
            datetime.timedelta(days=self.rng.choice([1, -1, 10 ** 6]))]))])
        stamp = datetime.datetime.min + datetime.timedelta(microseconds=self.rng.randrange(
            (datetime.datetime.max - datetime.datetime.min) // datetime.timedelta(microseconds=1)))
        stamp = self.pools.choice([stamp, datetime.datetime.min, datetime.datetime.max])
        return self.pools.choice([stamp.replace(tzinfo=zone), stamp.date(), stamp.time().replace(tzinfo=zone),
                                  self.pools.wrong()])

    @randomised
    def test_datetimes_and_offsets(self):
        obj = self.moment()
        self.check("datetime", lambda: _core_datetime.to_datetime(obj), expect_datetime_word(obj), obj)
        self.check("offset", lambda: _core_datetime.to_datetimeoffset(obj), expect_offset_record(obj), obj)
        delta = self.pools.choice([
            lambda: datetime.timedelta(microseconds=self.rng.randint(-(10 ** 18), 10 ** 18)),
            lambda: datetime.timedelta(days=self.rng.randint(-999999999, 999999999)),
            lambda: datetime.timedelta.max, lambda: datetime.timedelta.min, self.pools.wrong])()
        self.check("timespan", lambda: _core_datetime.to_timespan(delta), expect_timespan(delta), delta)


# ---- enumerations ---------------------------------------------------------------------

# name: (underlying range, the text of the range's refusal)
ENUMERATION_RANGES = {"WrapMode": (INT32, "INT32"), "FontStyle": (INT32, "INT32"),
                      "ResolutionUnit": ((0, 255), "UINT8"), "FileFormat": ((0, (1 << 64) - 1), None),
                      "Group3Options": ((0, (1 << 32) - 1), "UINT32"), "TiffByteOrder": ((0, 65535), "UINT16"),
                      "TiffTags": (INT32, "INT32")}
# Flag types of a signed width, which take both integers of its bits.
SIGNED_FLAGS = {"FontStyle": 32}
# The submodule of those not in the root namespace.
ENUMERATION_MODULES = dict.fromkeys(("Group3Options", "TiffByteOrder", "TiffTags"), "fileformats.tiff.enums")


def enumeration_type(root, name):
    """The enumeration `name` of the package."""
    module = ENUMERATION_MODULES.get(name)
    for part in module.split(".") if module else ():
        root = getattr(root, part)
    return getattr(root, name)


def expect_enumeration(name, obj):
    if type(obj) is not enumeration_type(imaging, name):
        return Raises(TypeError, "can't build %s value from '%s'" % (name, type_name(obj)))
    (low, high), label = ENUMERATION_RANGES[name]
    value = int(obj)
    width = SIGNED_FLAGS.get(name)
    if width is not None and low <= value < 1 << width:
        return Ok(value - (1 << width) if value > high else value)
    if low <= value <= high:
        return Ok(value)
    return integer_overflow(value, low, high, label)


def read_enumeration(name, obj, value):
    """What the managed value `value` of `obj` reads as: a signed flag's
    top bit makes it the signed integer of its bits up to 3.10, the unsigned
    one later."""
    width = SIGNED_FLAGS.get(name)
    if width is None:
        return obj
    return type(obj)(value % (1 << width) if sys.version_info >= (3, 11) else value)


class EnumerationTest(RandomTestCase):
    def member(self, name):
        enumeration = enumeration_type(imaging, name)
        if issubclass(enumeration, int) and self.rng.random() < 0.5:
            try:
                return enumeration(self.pools.integer())  # a flag's pseudo-member
            except ValueError:
                pass
        return self.pools.choice(list(enumeration))

    @randomised
    def test_converters(self):
        name = self.pools.choice(list(ENUMERATION_RANGES))
        obj = self.pools.choice([lambda: self.member(name), lambda: self.member(name), self.pools.anything,
                                 lambda: self.member(self.pools.choice(list(ENUMERATION_RANGES)))])()
        expected = expect_enumeration(name, obj)
        got = self.check(name, lambda: _wrapper_enums.to_managed(name, obj), expected, obj)
        if got is not None:  # and back
            self.check(name, lambda: _wrapper_enums.to_python(name, got), Ok(read_enumeration(name, obj, got)), got)


# ---- the interfaces -----------------------------------------------------------------

INTERFACES = ("IImageLoader", "IImageLoaderDescriptor", "IPartialRawDataLoader")


class ClassLiar:
    """An object whose class cannot be told: the instance test fails."""

    @property
    def __class__(self):
        raise RuntimeError("no class")


class InterfaceTest(RandomTestCase):
    """Through the module's converters, which the native module calls."""

    def implementation(self, name):
        return type("Implementation", (getattr(imaging, name),), {})()

    def bound(self, name):
        """A wrapper bound to one of the stand-in's objects that implement
        the interface, and its handle."""
        descriptor = imaging.ImageLoadersRegistry.get_first_supported_descriptor_by_file_format(
            imaging.FileFormat.CUSTOM)
        if name == "IImageLoaderDescriptor":
            wrapper = descriptor
        elif name == "IImageLoader":
            wrapper = descriptor.create_instance()
        else:
            wrapper = _wrapper_interfaces.to_python(name, 0, standin.new_raw_data_recorder())
        return wrapper, _wrapper_interfaces.to_managed(name, wrapper)[1]

    @randomised
    def test_converters(self):
        name = self.pools.choice(INTERFACES)
        handle = None
        pick = self.rng.random()
        if pick < 0.2:
            obj = self.implementation(self.pools.choice(INTERFACES))
        elif pick < 0.35:
            obj, handle = self.bound(self.pools.choice(INTERFACES))
        elif pick < 0.4:
            obj = ClassLiar()
        else:
            obj = self.pools.choice([None, self.pools.anything()])
        instance = not isinstance(obj, ClassLiar) and isinstance(obj, getattr(imaging, name))
        if obj is None:
            expected = Ok((0, 0))
        elif instance and handle is not None:
            expected = Ok((0, handle))
        elif instance:
            expected = Ok((2, obj))  # a Python implementation travels as itself
        elif type(obj) in VALUE_TYPES and not inline_handle(obj):
            # The module's own wrapper, unbound: refused as every converter refuses it.
            expected = Raises(ValueError, "the '%s' object is not bound to a clr object" % type_name(obj))
        else:
            expected = Raises(TypeError, "can't build %s value from '%s'" % (name, type_name(obj)))
        got = self.check(name, lambda: _wrapper_interfaces.to_managed(name, obj), expected, obj)
        if got is not None and got[0] == 2:  # and back, the very object
            self.check(name, lambda: _wrapper_interfaces.to_python(name, 2, obj), Ok(obj), obj)


# ---- the value types --------------------------------------------------------------------

NUMERIC = {"int32", "int64", "float", "double", "bool"}
# Float edges computed from two fields do not give back the value set.
COMPUTED_FLOAT_EDGES = {"right", "bottom"}
NOARGS = re.compile(r"([\w.]+\.)?\w+\(\) takes no (keyword )?arguments( \(\d+ given\))?$")


def converted(converter, obj):
    """What a parameter or property converter makes of obj: Ok(value as the
    managed side has it) or the refusal."""
    if converter == "int32":
        return expect_integer(obj, 32, True)
    if converter == "int64":
        return expect_integer(obj, 64, True)
    if converter in ("float", "double"):
        return expect_number(obj, converter)
    if converter == "out_int32":
        return Ok(obj) if type(obj) is list else Raises(TypeError, "argument should be empty list, not '%s'"
                                                        % type_name(obj))
    if converter == "string":
        return Ok(obj) if obj is None or isinstance(obj, str) else Raises(
            TypeError, "can't build String from '%s'" % type_name(obj))
    if converter == "stream":
        return Ok(obj) if obj is None or isinstance(obj, (io.RawIOBase, io.BufferedIOBase)) else Raises(
            TypeError, "can't build Stream from '%s'" % type_name(obj))
    if converter == "KnownColor":
        return Ok(obj) if isinstance(obj, imaging.KnownColor) else Raises(
            TypeError, "can't build KnownColor value from '%s'" % type_name(obj))
    if converter.startswith("array:"):
        return expect_array(obj)
    if type(obj) in VALUE_TYPES:
        if not inline_handle(obj):
            return Raises(ValueError, "the '%s' object is not bound to a clr object" % type_name(obj))
        if type(obj) is getattr(imaging, converter):
            return Ok(obj)
    return Raises(TypeError, "can't build %s value from '%s'" % (converter, type_name(obj)))


def expect_array(obj):
    """An array argument: None, a list or another sized sequence passes for
    the managed side to read; anything else is refused, a managed object of
    another type and a wrapper bound to none alike."""
    # The type's own slots (an enumeration's class answers to len() and [],
    # its members do not).
    slots = {name for cls in type(obj).__mro__ for name in vars(cls)}
    sized = {"__len__", "__getitem__"} <= slots and not isinstance(obj, dict)
    if obj is None or (type(obj) not in VALUE_TYPES and (isinstance(obj, list) or sized)):
        return Ok(obj)
    return Raises(TypeError, "can't build Array value from '%s'" % type_name(obj))


def expect_parse(params, args, kwargs):
    """The interpreter's parsing of one overload (all parameters required):
    the count first, then each parameter in order from its position or its
    keyword, then names given twice and names left over."""
    count, given = len(params), len(args) + len(kwargs)
    if given > count:
        return Raises(TypeError, "function takes at most %d %sargument%s (%d given)"
                      % (count, "" if args else "keyword ", "" if count == 1 else "s", given))
    values, left = [], len(kwargs)
    for index, (keyword, converter) in enumerate(params):
        if index < len(args):
            value = args[index]
        elif left and keyword in kwargs:
            value, left = kwargs[keyword], left - 1
        else:
            return Raises(TypeError, "function missing required argument '%s' (pos %d)" % (keyword, index + 1))
        result = converted(converter, value)
        if isinstance(result, Raises):
            return result
        values.append(result.value)
    if any(keyword in kwargs for keyword, _ in params[:len(args)]) or left:
        return Raises(TypeError, ARITY)
    return Ok(values)


class AttemptErrors(Raises):
    """The TypeError of a call whose every overload failed: the texts of
    the attempts, in order."""

    def __init__(self, attempts):
        super().__init__(TypeError)
        self.attempts = attempts

    def matches(self, error):
        if type(error) is not TypeError or len(error.args) != 1 or not isinstance(error.args[0], list):
            return False
        texts = error.args[0]
        return len(texts) == len(self.attempts) and all(
            attempt.text_matches(text) for attempt, text in zip(self.attempts, texts))

    def __repr__(self):
        return "AttemptErrors(%r)" % (self.attempts,)


def expect_call(overloads, args, kwargs):
    """(index of the overload that runs, its values) or the refusal."""
    attempts = [expect_parse(overload["params"], args, kwargs) for overload in overloads]
    for index, attempt in enumerate(attempts):
        if isinstance(attempt, Ok):
            return index, attempt.value
    return attempts[0] if len(attempts) == 1 else AttemptErrors(attempts)


class Member:
    """One callable of a value type as the catalogue describes it."""

    def __init__(self, type_name_, python, on_instance, overloads, constructor=False):
        self.value_type = getattr(imaging, type_name_)
        self.python, self.on_instance, self.overloads, self.constructor = python, on_instance, overloads, constructor

    def target(self, instance):
        if self.constructor:
            return self.value_type
        return getattr(instance if self.on_instance else self.value_type, self.python)


def members_of(name, entry):
    yield Member(name, "__new__", False, entry["constructors"], constructor=True)
    # Members that wait for the generic instances are not presented.
    for method in (method for method in entry["methods"] if method["python"] in vars(getattr(imaging, name))):
        if method["kind"] == "mixed":
            yield Member(name, method["python"], False, method["static_overloads"])
            yield Member(name, method["python"], True, method["instance_overloads"])
        else:
            yield Member(name, method["python"], method["kind"] != "static", method["overloads"])


MEMBERS = [member for name, entry in STRUCTURES.items() for member in members_of(name, entry)]


def result_type(result):
    """The type of a result, or a tuple of them: an optional enumeration is None for 0."""
    if result.startswith("optional:"):
        return (type(None), getattr(imaging, result.partition(":")[2]))
    if result.startswith("array:"):  # a null array is None
        return (type(None), getattr(imaging._tiblor._generic, "_ArrayWrapper_" + result.partition(":")[2]))
    return {"none": type(None), "bool": bool, "int32": int, "int64": int, "float": float,
            "double": float, "string": str}.get(result) or getattr(imaging, result)


def managed_refusal(member, overload, values):
    """What the managed side raises for arguments the converters took: a
    colour component outside 0-255, a null name."""
    components = [value for (keyword, _), value in zip(overload["params"], values) if keyword != "base_color"]
    packed = [keyword for keyword, _ in overload["params"]] == ["argb"]
    if member.python == "from_argb" and not packed and any(not 0 <= value <= 255 for value in components):
        return Raises(RuntimeError)
    if member.python == "from_name" and values[0] is None:
        return Raises(RuntimeError)
    return None


class ValueTypeTest(RandomTestCase):
    def valid(self, converter):
        if converter == "int32":
            return self.pools.int32()
        if converter == "int64":
            return self.rng.randint(*INT64)
        if converter == "uint32":
            return self.rng.randint(0, (1 << 32) - 1)
        if converter in ("float", "double"):
            return self.pools.choice([self.pools.floating, self.pools.int32])()
        if converter == "out_int32":
            return self.pools.choice([[], [7, 8]])
        if converter == "bool":
            return self.pools.choice([True, False])
        if converter == "string":
            return self.pools.choice([self.pools.text, lambda: None])()
        if converter == "stream":
            return self.pools.choice([None, io.BytesIO(b"profile")])
        if converter == "KnownColor":
            return self.pools.choice(list(imaging.KnownColor))
        if converter.startswith("array:"):
            return []  # read by the managed side through the callbacks
        return self.instance(getattr(imaging, converter))

    def instance(self, value_type):
        entry = STRUCTURES[value_type.__name__]
        numeric = [c for c in entry["constructors"] if all(p[1] in NUMERIC for p in c["params"])]
        numeric.sort(key=lambda c: not c["params"])  # one taking values first
        return value_type(*[self.valid(converter) for _, converter in numeric[0]["params"]])

    def value_for(self, converter):
        return self.valid(converter) if self.rng.random() < 0.6 else self.pools.anything()

    def arguments(self, member):
        """Arguments for one of the member's overloads, given by position,
        by keyword or as a mix, now and then with one too many or few."""
        params = list(self.pools.choice(member.overloads)["params"])
        values = [self.value_for(converter) for _, converter in params]
        if self.rng.random() < 0.1:
            params.append(("zz", None))
            values.append(self.pools.anything())
        elif params and self.rng.random() < 0.1:
            params.pop()
            values.pop()
        cut = len(params) if self.rng.random() < 0.6 else self.rng.randint(0, len(params))
        kwargs = {keyword: value for (keyword, _), value in zip(params[cut:], values[cut:])}
        return values[:cut], kwargs

    @randomised
    def test_constructors_and_methods(self):
        member = self.pools.choice(MEMBERS)
        instance = self.instance(member.value_type)
        if self.rng.random() < 0.05:
            instance = member.value_type.__new__(member.value_type)
        args, kwargs = self.arguments(member)
        if not member.overloads[0]["params"] and not member.constructor and member.on_instance:
            expected = Raises(TypeError, NOARGS) if args or kwargs else (0, [])  # a method without parameters
        else:
            expected = expect_call(member.overloads, args, kwargs)
            if not isinstance(expected, Raises):
                expected = managed_refusal(member, member.overloads[expected[0]], expected[1]) or expected
        if not isinstance(expected, Raises) and member.on_instance and not inline_handle(instance):
            expected = Raises(NotImplementedError, NOT_BOUND)
        self.tried("%s.%s" % (member.value_type.__name__, member.python), args, kwargs)
        again = member.constructor and self.rng.random() < 0.3  # __init__ of an instance made before
        call = (lambda: member.value_type.__init__(instance, *args, **kwargs)) if again else (
            lambda: member.target(instance)(*args, **kwargs))
        got = outcome(call)
        if isinstance(expected, Raises):
            self.assertOutcome(got, expected, member.python)
            return
        result = self.assertOutcome(got, Ok(), member.python)
        overload, values = member.overloads[expected[0]], expected[1]
        self.check_result(member, overload, values, instance if again else result)

    def check_result(self, member, overload, values, result):
        if member.constructor:
            self.assertIs(type(result), member.value_type)
            for (keyword, converter), value in zip(overload["params"], values):
                if converter in NUMERIC and hasattr(result, keyword):
                    self.assertTrue(same_number(getattr(result, keyword), value), (keyword, value))
            return
        expected = result_type(overload.get("result", "none"))
        self.assertIn(type(result), expected if isinstance(expected, tuple) else (expected,))
        for (_, converter), value in zip(overload["params"], values):
            if converter == "out_int32":
                self.assertIs(type(value[0]), int)

    @randomised
    def test_property_setters(self):
        value_type = self.pools.choice(VALUE_TYPES)
        prop = self.pools.choice(STRUCTURES[value_type.__name__]["properties"])
        instance = self.instance(value_type)
        if self.rng.random() < 0.05:
            instance = value_type.__new__(value_type)
        value = self.value_for(prop["value"])
        self.tried("%s.%s =" % (value_type.__name__, prop["python"]), value)
        got = outcome(lambda: setattr(instance, prop["python"], value))
        if prop["set"] is None:
            self.assertOutcome(got, Raises(AttributeError), prop["python"])
            return
        if not inline_handle(instance):
            self.assertOutcome(got, Raises(NotImplementedError, NOT_BOUND), prop["python"])
            return
        expected = converted(prop["value"], value)
        self.assertOutcome(got, Ok(None) if isinstance(expected, Ok) else expected, prop["python"])
        float_edge = prop["value"] == "float" and prop["python"] in COMPUTED_FLOAT_EDGES
        if isinstance(expected, Ok) and not float_edge:
            read = getattr(instance, prop["python"])
            self.assertTrue(same_number(read, expected.value) if prop["value"] in NUMERIC
                            else read == value, (read, value))
        deleted = outcome(lambda: delattr(instance, prop["python"]))
        self.assertOutcome(deleted, Raises(AttributeError, "'%s' object does not support deletion of '%s' "
                                           "property" % (type_name(instance), prop["python"])), "del")


CAST_FROM = {name for name, entry in STRUCTURES.items() if entry["builtins"] == "structure_cast_from"}
ENUMERATIONS = [imaging.WrapMode, imaging.FontStyle, imaging.ResolutionUnit, imaging.FileFormat]
NO_CAST = (0, None)


def cast_result(result):
    return result.status, result.value


def expect_structure_builtin(value_type, builtin, obj):
    """A structure's type builtins: casts and the assignability test ask
    the managed side about a bound wrapper, refuse an unbound one and answer
    "no" for any other object; the others take a managed Object or Type."""
    wrapper = type(obj) in VALUE_TYPES
    if builtin == "_reinterpret_obj":
        return Ok(None) if obj is None else Raises(
            TypeError, "_reinterpret_obj() expects a .Net Object argument, got a %s object" % type_name(obj))
    if builtin == "_cast_from":
        if value_type.__name__ not in CAST_FROM:
            return Ok(NO_CAST)
        return Ok(NO_CAST) if obj is None else Raises(
            TypeError, "_cast_from() expects a .Net Type argument, got a %s object" % type_name(obj))
    if wrapper and not inline_handle(obj):
        return Raises(ValueError, "the '%s' object is not bound to a clr object" % type_name(obj))
    same = type(obj) is value_type
    if builtin == "_is_assignable":
        return Ok(same)
    if obj is None and builtin == "_cast_to":
        return Ok((1, None))  # a null reference casts to null
    return Ok((1, obj)) if same else Ok(NO_CAST)


def expect_enumeration_builtin(enumeration, builtin, obj):
    """An enumeration's builtins find no member in any other object, and
    reinterpret a null reference as the member of value 0."""
    if builtin == "_reinterpret_obj":
        if obj is not None:
            return Raises(TypeError, "_reinterpret_obj() expects a .Net Object argument, got a %s object"
                          % type_name(obj))
        return Ok(enumeration(0)) if 0 in enumeration._value2member_map_ else Raises(ValueError)
    if builtin == "_cast_to" and type(obj) in VALUE_TYPES and not inline_handle(obj):
        return Raises(ValueError, "the '%s' object is not bound to a clr object" % type_name(obj))
    return Ok(False) if builtin == "_is_assignable" else Ok(NO_CAST)


class BuiltinsTest(RandomTestCase):
    @randomised
    def test_type_builtins(self):
        obj = self.pools.wrong()
        builtin = self.pools.choice(["_cast_to", "_cast_as", "_is_assignable", "_reinterpret_obj", "_cast_from"])
        if self.rng.random() < 0.6:
            value_type = self.pools.choice(VALUE_TYPES)
            if self.rng.random() < 0.3:
                obj = value_type()
            owner = value_type() if builtin == "_cast_from" else value_type
            expected = expect_structure_builtin(value_type, builtin, obj)
        else:
            enumeration = self.pools.choice(ENUMERATIONS)
            owner = self.pools.choice(list(enumeration)) if builtin == "_cast_from" else enumeration
            expected = expect_enumeration_builtin(enumeration, builtin, obj)
        self.tried("%r.%s" % (owner, builtin), obj)
        got = outcome(lambda: getattr(owner, builtin)(obj))
        if isinstance(got, Ok) and builtin not in ("_is_assignable", "_reinterpret_obj"):
            got = Ok(cast_result(got.value))
        if isinstance(expected, Ok) and isinstance(expected.value, tuple) and expected.value[1] is not None:
            self.assertOutcome(got, Ok(), builtin)  # a copy: equal, not the same object
            self.assertEqual(got.value, expected.value)
            self.assertIsNot(got.value[1], obj)
            return
        self.assertOutcome(got, expected, builtin)


def same_number(actual, expected):
    return math.isnan(actual) and math.isnan(expected) if isinstance(expected, float) and math.isnan(expected) \
        else actual == expected


# ---- the option classes' number properties ----------------------------------------------

def constructible(name):
    try:
        getattr(imaging.imageoptions, name)()
    except TypeError:  # every constructor takes arguments
        return False
    return True


def option_number_properties():
    """(type, property) of every option class made without arguments whose
    settable property takes a number converter."""
    with open(os.path.join(API_DIR, "imageoptions", "catalogue.py"), encoding="utf-8") as source:
        types = ast.literal_eval(source.read())["types"]
    return [(getattr(imaging.imageoptions, entry["name"]), prop) for entry in types
            if any(not attempt["params"] for attempt in entry["constructors"]) and constructible(entry["name"])
            for prop in entry["properties"] if prop["set"] and prop["value"] in NUMBER_CONVERTERS]


OPTION_NUMBER_PROPERTIES = option_number_properties()


class OptionPropertyTest(RandomTestCase):
    @randomised
    def test_number_setters_store_at_their_width_or_refuse(self):
        option_type, prop = self.pools.choice(OPTION_NUMBER_PROPERTIES)
        converter = prop["value"]
        obj = self.pools.anything() if self.rng.random() < 0.7 else self.rng.randint(
            *limits(*INTEGER_CONVERTERS.get(converter, (32, True))))
        options = option_type()
        before = getattr(options, prop["python"])
        expected = expect_converted(converter, obj)
        got = self.check("%s.%s =" % (option_type.__name__, prop["python"]),
                         lambda: setattr(options, prop["python"], obj), Ok(None) if isinstance(expected, Ok)
                         else expected, obj)
        stored = getattr(options, prop["python"])
        wanted = (bool(expected.value) if converter == "bool" else expected.value) if got is None and \
            isinstance(expected, Ok) else before
        self.assertTrue(same_number(stored, wanted), (prop["python"], obj, stored, wanted))
        self.assertIs(type(stored), type(before))


# ---- the list surfaces ------------------------------------------------------------------

LIST_TAGS = {"list": "ilist", "colbase": "colbase", "arraylist": "arrlist", "array": "array"}
RESIZABLE = ("list", "colbase", "arraylist")


def index_refusal(key, length):
    """The OverflowError of an index key past 32 bits once a negative one
    has the length added; None for any other key (which fails, if at all,
    as it does on a list)."""
    index = outcome(lambda: operator.index(key))
    if isinstance(key, slice) or not isinstance(index, Ok) or not -sys.maxsize - 1 <= index.value <= sys.maxsize:
        return None
    index = index.value + length if index.value < 0 else index.value
    if INT32[0] <= index <= INT32[1]:
        return None
    return Raises(OverflowError, "the index (%d) is out of the INT32 range" % index)


def as_list_outcome(got, wording=("list assignment index out of range", "list index out of range")):
    """An outcome of a Python list, in the words the managed surfaces use."""
    if isinstance(got, Ok):
        return got
    text = str(got)
    if isinstance(got, IndexError) and text == wording[0]:
        text = wording[1]
    if isinstance(got, ValueError) and text.endswith(" is not in list"):
        text = "value is not in list"
    return Raises(type(got), text)


def source_items(make, length, reader):
    """What `reader` ("concat", "extend" or "announce": an extension that
    first tells an array list the count) takes from a source made by
    `make`, in the order the surfaces read it: (items, refusal or None)."""
    source = make()
    if type(source) in (list, tuple):
        return list(source), None
    if isinstance(source, (Sized, str)):
        try:
            count = len(source)
        except Exception as error:  # noqa: BLE001 - the surfaces fail the same way
            return [], Raises(type(error), str(error))
        if reader == "concat" and (count > sys.maxsize - length or count > sys.maxsize // 8):
            return [], Raises(MemoryError)
        if reader == "announce" and count > INT32[1]:
            return [], Raises(OverflowError, "the value of 'count' (%d) is out of the INT32 range" % count)
        items = []
        for index in range(count):
            try:
                items.append(source[index])
            except Exception as error:  # noqa: BLE001
                return items, Raises(type(error), str(error))
        return items, None
    if not hasattr(source, "__iter__"):
        return [], Raises(ValueError, "argument must be iterable or sequence")
    items = []
    try:
        for item in source:
            items.append(item)
    except Exception as error:  # noqa: BLE001
        return items, Raises(type(error), str(error))
    return items, None


def expect_slice_assignment(items, key, make):
    """(contents afterwards, outcome) of a slice assignment from a source
    made by `make`: never a change of length; a source is read whole before
    anything is written."""
    try:
        positions = range(*key.indices(len(items)))
    except ValueError as error:
        return items, Raises(ValueError, str(error))
    source, contents = make(), list(items)
    if not isinstance(source, (list, tuple, Sized, str)):
        return contents, Raises(TypeError, "must assign iterable to extended slice")
    try:
        size = len(source)
    except Exception as error:  # noqa: BLE001 - the surfaces fail the same way
        return contents, Raises(type(error), str(error))
    if size != len(positions):
        return contents, Raises(ValueError, "attempt to assign sequence of size %d to extended slice of size %d"
                                % (size, len(positions)))
    # every item is read before the first is written: the source may be
    # the collection itself
    fetched = []
    for index in range(size):
        try:
            fetched.append(source[index])
        except Exception as error:  # noqa: BLE001
            return contents, Raises(type(error), str(error))
    for position, item in zip(positions, fetched):
        contents[position] = item
    return contents, Ok(None)


class ChangingSequence:
    """A sized source of `count` items that runs `change` whenever it is
    asked for its length or an item."""

    def __init__(self, change, count):
        self.change, self.count = change, count

    def __len__(self):
        self.change()
        return self.count

    def __getitem__(self, index):
        if index >= self.count:
            raise IndexError(index)
        self.change()
        return index


class ChangingIterable:
    """The same as an iterable only."""

    def __init__(self, change, count):
        self.change, self.count = change, count

    def __iter__(self):
        for index in range(self.count):
            self.change()
            yield index


# What writing past the end of a collection that shrank meanwhile gives, a
# change that fails (an empty collection), a slice of another size than the
# source and a slice assigned from an iterable.
CHANGED_UNDERNEATH = {
    RuntimeError: Raises(RuntimeError, re.compile(r"Proxy error\(System\.ArgumentOutOfRangeException\): ")),
    IndexError: Raises(IndexError, re.compile(r"(list index out of range|pop from empty list)$")),
    ValueError: Raises(ValueError, re.compile(r"attempt to assign sequence of size \d+ to extended slice of size "
                                              r"\d+$")),
    TypeError: Raises(TypeError, "must assign iterable to extended slice"),
}


class ListSurfaceTest(RandomTestCase):
    def item(self):
        return self.pools.choice([self.rng.randrange(-5, 5), self.pools.text(), None, 2.5, True])

    def key(self):
        pools = self.pools
        part = lambda: pools.choice([None, pools.integer(), self.rng.randrange(-9, 9), pools.lying_index(),  # noqa
                                     IntSubclass(2), "a", 1.5])
        return pools.choice([pools.integer, lambda: self.rng.randrange(-9, 9), pools.lying_index,
                             lambda: IntSubclass(self.rng.randrange(-9, 9)), lambda: True, lambda: 1.5,
                             lambda: "a", lambda: None, lambda: slice(part(), part(), part())])()

    def source(self):
        """A maker of a concatenation source (made afresh for each use:
        a source may change as it is read)."""
        items = [self.item() for _ in range(self.rng.randrange(4))]
        claimed = self.pools.choice([len(items), len(items) + 2, max(len(items) - 1, 0), -1, Lie, "3",
                                     IntSubclass(len(items)), sys.maxsize - 1, sys.maxsize // 8 + 1, 1 << 63])
        counting = self.rng.random() < 0.1
        fail_at = self.pools.choice([None, None, 0, 1])
        return self.pools.choice([
            lambda: list(items), lambda: tuple(items), lambda: "ab", lambda: 5, lambda: iter(items),
            lambda: Sized(Counting(len(items)) if counting else claimed, items, fail_at),
            lambda: Iterable(items, fail_at)])

    @randomised
    def test_keys(self):
        flavour = self.pools.choice(list(LIST_TAGS))
        items = [self.item() for _ in range(self.rng.randrange(8))]
        key = self.key()
        managed = _protocols_objects.to_py(LIST_TAGS[flavour], 0, standin.new_protocol_object(flavour, items))
        expected = index_refusal(key, len(items)) or as_list_outcome(outcome(lambda: items[key]))
        self.check("%s[]" % flavour, lambda: managed[key], expected, items, key)
        if isinstance(key, slice):
            return
        value = self.item()
        copy = list(items)

        def assign(target):
            target[key] = value
        expected = index_refusal(key, len(items)) or as_list_outcome(outcome(lambda: assign(copy)))
        self.check("%s[] =" % flavour, lambda: assign(managed), expected, items, key, value)
        self.assertEqual(list(managed), copy)

    @randomised
    def test_concatenation_and_extension(self):
        flavour = self.pools.choice(list(LIST_TAGS))
        items = [self.item() for _ in range(self.rng.randrange(5))]
        make = self.source()
        handle = standin.new_protocol_object(flavour, items)
        managed = _protocols_objects.to_py(LIST_TAGS[flavour], 0, handle)
        taken, refusal = source_items(make, len(items), "concat")
        self.check("%s +" % flavour, lambda: managed + make(), refusal or Ok(items + taken), items, make())
        if flavour not in RESIZABLE:
            return
        taken, refusal = source_items(make, len(items), "announce" if flavour == "arraylist" else "extend")
        self.check("%s.extend" % flavour, lambda: managed.extend(make()), refusal or Ok(None), items, make())
        self.assertEqual(standin.protocol_items(handle), items + taken)

    @randomised
    def test_slice_assignment(self):
        flavour = self.pools.choice(list(LIST_TAGS))
        items = [self.item() for _ in range(self.rng.randrange(8))]
        part = lambda: self.pools.choice([None, self.rng.randrange(-9, 9)])  # noqa: E731
        key = slice(part(), part(), part())
        make = self.source()
        handle = standin.new_protocol_object(flavour, items)
        managed = _protocols_objects.to_py(LIST_TAGS[flavour], 0, handle)
        contents, expected = expect_slice_assignment(items, key, make)

        def assign():
            managed[key] = make()
        self.check("%s[:] =" % flavour, assign, expected, items, key, make())
        self.assertEqual(standin.protocol_items(handle), contents)

    @randomised
    def test_sources_that_change_the_collection(self):
        """A source that changes the managed collection while it is read:
        whatever the outcome, no crash, no handle lost, and the wrapper
        still shows what the managed side holds."""
        flavour = self.pools.choice(list(LIST_TAGS))
        handle = standin.new_protocol_object(flavour, [self.item() for _ in range(self.rng.randrange(6))])
        managed = _protocols_objects.to_py(LIST_TAGS[flavour], 0, handle)
        changes = [lambda: managed.__setitem__(0, 9)] if flavour == "array" else [
            managed.clear, lambda: managed.append(9), lambda: managed.pop(0), lambda: managed.extend([1, 2])]
        change, count = self.pools.choice(changes), self.rng.randrange(4)
        source = self.pools.choice([ChangingSequence, ChangingIterable])(change, count)
        operations = [lambda: managed + source, lambda: managed.__setitem__(slice(0, count), source)]
        if flavour != "array":
            operations.append(lambda: managed.extend(source))
        self.tried("%s changed by its source" % flavour, count)
        got = outcome(self.pools.choice(operations))
        if not isinstance(got, Ok):
            self.assertOutcome(got, CHANGED_UNDERNEATH.get(type(got), Raises(Ok)), "changed")
        self.assertEqual(list(managed), standin.protocol_items(handle))

    @randomised
    def test_search_bounds(self):
        flavour = self.pools.choice(list(LIST_TAGS))
        items = [self.item() for _ in range(self.rng.randrange(8))]
        value, bounds = self.item(), [self.key() for _ in range(self.rng.randrange(3))]
        bounds = [bound for bound in bounds if not isinstance(bound, slice)]
        managed = _protocols_objects.to_py(LIST_TAGS[flavour], 0, standin.new_protocol_object(flavour, items))
        expected = self.expect_bounds(bounds) or as_list_outcome(outcome(lambda: items.index(value, *bounds)))
        self.check("%s.index" % flavour, lambda: managed.index(value, *bounds), expected, items, value, bounds)

    @staticmethod
    def expect_bounds(bounds):
        """The refusal of search bounds: each is read as an index first,
        then each must fit 32 bits (a list clamps them instead)."""
        indexes = []
        for bound in bounds:
            index = outcome(lambda: operator.index(bound))
            if not isinstance(index, Ok):
                return Raises(type(index) if isinstance(index, Lie) else TypeError)
            if not -sys.maxsize - 1 <= index.value <= sys.maxsize:
                return Raises(OverflowError, INTERPRETER_OVERFLOW)
            indexes.append(index.value)
        for index in indexes:
            if not INT32[0] <= index <= INT32[1]:
                return Raises(OverflowError, "the index (%d) is out of the INT32 range" % index)
        return None


# ---- streams and the raw I/O callbacks ------------------------------------------------------

READ_WRITE_TEXT = "readinto argument must be read-write %s, not '%s'"
WRITE_TEXT = "write argument must be %s, not '%s'"


def buffer_facts(obj):
    """(C-contiguous, writable) of a bytes-like object as the interpreter's
    contiguity test has it (no bytes at all are contiguous, whatever the
    strides), None for another object."""
    try:
        view = memoryview(obj)
    except TypeError:
        return None
    return view.c_contiguous or view.nbytes == 0, not view.readonly


def shown_name(obj):
    return "None" if obj is None else type_name(obj)


class Liar(io.RawIOBase):
    """A file object whose readinto and write answer what they are told,
    after storing `data`; it can keep the view it was lent."""

    def __init__(self, answer, data=b"", keep=False):
        self.answer, self.data, self.keep, self.kept = answer, data, keep, None

    def readable(self):
        return True

    def readinto(self, buffer):
        view = memoryview(buffer)
        view[:len(self.data)] = self.data[:len(view)]
        self.kept = view if self.keep else None
        return answer(self.answer)

    def write(self, buffer):
        self.kept = memoryview(buffer) if self.keep else None
        return answer(self.answer)


def expect_count(answer, method, limit):
    if answer is Lie:
        return Raises(Lie)
    if answer is None:
        return Ok(0)
    if not is_integer(answer):
        return Raises(TypeError, "integer argument expected, got '%s'" % type_name(answer))
    if not INT32[0] <= int(answer) <= INT32[1]:
        return integer_overflow(int(answer), *INT32, "INT32")
    if not 0 <= answer <= limit:
        return Raises(OSError, "%s() returned an invalid length %d (should have been between 0 and %d)"
                      % (method, answer, limit))
    return Ok(int(answer))


class StreamTest(RandomTestCase):
    def memory_stream(self, data):
        handle = standin.new_memory_stream(data)
        standin.configure_memory_stream(handle, True, True, True, 0)
        return _protocols_stream.wrap(0, handle), handle

    @randomised
    def test_buffers_and_sizes(self):
        data = self.pools.data(self.rng.randrange(20))
        stream, handle = self.memory_stream(data)
        target = self.pools.choice([self.pools.buffer, self.pools.wrong])()
        facts = buffer_facts(target)
        if facts is None or not facts[1]:
            expected = Raises(TypeError, READ_WRITE_TEXT % ("bytes-like object", shown_name(target)))
        elif not facts[0]:
            expected = Raises(TypeError, READ_WRITE_TEXT % ("contiguous buffer", shown_name(target)))
        else:
            expected = Ok(min(len(data), memoryview(target).nbytes))
        got = self.check("readinto", lambda: stream.readinto(target), expected, data, target)
        if got is not None:
            self.assertEqual(memoryview(target).tobytes()[:got], data[:got])
        source = self.pools.choice([self.pools.buffer, self.pools.wrong])()
        facts = buffer_facts(source)
        if facts is None:
            expected = Raises(TypeError, WRITE_TEXT % ("bytes-like object", shown_name(source)))
        elif not facts[0]:
            expected = Raises(TypeError, WRITE_TEXT % ("contiguous buffer", shown_name(source)))
        else:
            expected = Ok(memoryview(source).nbytes)
        position = stream.tell()
        got = self.check("write", lambda: stream.write(source), expected, source)
        written = memoryview(source).tobytes() if got is not None else b""
        self.assertEqual(standin.memory_stream_contents(handle),
                         (data[:position] + written + data[position + len(written):]))
        # sizes past 32 bits are left out: a read that large allocates them
        size = self.pools.choice([None, -1, self.rng.randrange(30), INT64[0], 1 << 63, True, 1.5, "2",
                                  IntSubclass(3), Index(self.pools.choice([Lie, "1", None, IntSubclass(2),
                                                                           1 << 70, self.rng.randrange(30)]))])
        stream.seek(0)
        contents = standin.memory_stream_contents(handle)
        self.check("read", lambda: stream.read(size), self.expect_read(contents, size), size)

    @staticmethod
    def expect_read(data, size):
        if size is None:
            return Ok(data)
        if not hasattr(type(size), "__index__"):
            return Raises(TypeError, "argument should be integer or None, not '%s'" % type_name(size))
        index = outcome(lambda: operator.index(size))
        if not isinstance(index, Ok):
            return Raises(type(index), str(index))
        if not INT64[0] <= index.value <= INT64[1]:
            return Raises(OverflowError, INTERPRETER_OVERFLOW)
        return Ok(data if index.value < 0 else data[:index.value])

    @randomised
    def test_raw_io_callbacks(self):
        count = self.rng.randrange(6)
        answer = self.pools.choice([None, self.rng.randrange(-2, 8), Lie, self.pools.integer_like(),
                                    self.pools.wrong()])
        data = self.pools.data(self.rng.randrange(8))
        keep = self.rng.random() < 0.3
        file = Liar(answer, data, keep)
        self.tried("rawio read", count, answer, data)
        stored, error, block = _protocols_stream.rawio_read(file, count)
        expected = expect_count(answer, "readinto", count)
        self.assertOutcome(error if error is not None else Ok(stored), expected, "readinto")
        kept = stored if isinstance(expected, Ok) else 0
        self.assertEqual(block, (data[:count] + b"\0" * count)[:kept] + b"\xee" * (count - kept))
        if keep:
            self.assertOutcome(outcome(lambda: memoryview(file.kept.obj)), Raises(
                BufferError, "the buffer view is no longer valid: the call it was lent to has returned"), "kept")
        file = Liar(answer, keep=keep)
        self.tried("rawio write", count, answer)
        stored, error = _protocols_stream.rawio_write(file, self.pools.data(count))
        self.assertOutcome(error if error is not None else Ok(stored), expect_count(answer, "write", count),
                           "write")


if __name__ == "__main__":
    unittest.main()
