"""Inputs for the randomised bad-input tests and what the module answers to
them: pools of objects of every wrong type, numbers at and past every integer
width, odd texts and buffers, objects whose protocols raise or lie, and the
expected outcome of each converter kind (its exact text where the module
words it, the class and a known template where the interpreter does).

One seed drives a run; each test draws from its own generator seeded with
the run's seed and its name, so any round of any test can be repeated:
ZORVIK_BAD_INPUT_SEED fixes the seed, ZORVIK_BAD_INPUT_ROUNDS the number of
rounds of each test (instead of the time limit), ZORVIK_BAD_INPUT_SECONDS the
time the whole module may take."""
import array
import contextlib
import ctypes
import enum
import functools
import math
import os
import random
import re
import time
import traceback
import unittest

from support.objects import ManagedTestCase

SEED = int(os.environ.get("ZORVIK_BAD_INPUT_SEED") or random.SystemRandom().randrange(1 << 32))
FORCED_ROUNDS = int(os.environ.get("ZORVIK_BAD_INPUT_ROUNDS") or 0)
SECONDS = float(os.environ.get("ZORVIK_BAD_INPUT_SECONDS") or 3.5)
MIN_ROUNDS = 10

INT32 = (-(1 << 31), (1 << 31) - 1)
INT64 = (-(1 << 63), (1 << 63) - 1)
WIDTHS = [(bits, signed) for bits in (8, 16, 32, 64) for signed in (True, False)]

# The interpreter's own texts, where the module passes its error on.
INTERPRETER_OVERFLOW = re.compile(
    r"(Python int too large to convert to C (unsigned )?(long|ssize_t)|int too big to convert"
    r"|can't convert negative (value|int) to unsigned( int)?|cannot fit '\w+' into an index-sized integer)$")
ARITY = re.compile(
    r"(function takes at most \d+ (keyword )?arguments? \(\d+ given\)|function missing required argument '\w+' "
    r"\(pos \d+\)|argument for function given by name \('\w+'\) and position \(\d+\)"
    r"|'\w+' is an invalid keyword argument for this function)$")


def limits(bits, signed):
    return (-(1 << (bits - 1)), (1 << (bits - 1)) - 1) if signed else (0, (1 << bits) - 1)


def type_name(obj):
    """The tp_name of the object's type, which the module's texts print,
    read from the type object: it follows the header and ob_size."""
    address = id(type(obj)) + object.__basicsize__ + ctypes.sizeof(ctypes.c_ssize_t)
    return ctypes.c_char_p.from_address(address).value.decode()


def single(value):
    """The nearest single-precision value, infinities beyond the range."""
    return ctypes.c_float(value).value


# ---- expected outcomes ------------------------------------------------------------

class Ok:
    """Success; `value` is what the call gives (Ok.ANY: not compared)."""
    ANY = object()

    def __init__(self, value=ANY):
        self.value = value

    def __repr__(self):
        return "Ok(%r)" % (self.value,)


class Raises:
    """An exception of exactly `kind` whose text is `text` (a str), matches
    it (a compiled pattern) or is not checked (None)."""

    def __init__(self, kind, text=None):
        self.kind, self.text = kind, text

    def matches(self, error):
        return type(error) is self.kind and self.text_matches(str(error))

    def text_matches(self, text):
        if self.text is None:
            return True
        if isinstance(self.text, str):
            return text == self.text
        return self.text.match(text) is not None

    def __repr__(self):
        return "Raises(%s, %r)" % (self.kind.__name__, getattr(self.text, "pattern", self.text))


def outcome(call):
    try:
        return Ok(call())
    except Exception as error:  # noqa: BLE001 - every exception is an outcome
        return error


def same_value(actual, expected):
    if isinstance(expected, float) and isinstance(actual, float):
        if math.isnan(expected):
            return math.isnan(actual)
        return actual == expected and math.copysign(1, actual) == math.copysign(1, expected)
    return type(actual) is type(expected) and actual == expected


def is_integer(obj):
    """The module's integer rule: exactly int, or an enumeration member
    derived from int (bool excluded)."""
    if type(obj) is int:
        return True
    return isinstance(obj, int) and not isinstance(obj, bool) and isinstance(type(obj), enum.EnumMeta)


def integer_overflow(value, low, high, label):
    """The refusal of an integer outside [low, high]: the module's text
    within 64 bits of the read, the interpreter's beyond."""
    read_low, read_high = INT64 if low < 0 else (0, (1 << 64) - 1)
    if read_low <= value <= read_high and label is not None:
        return Raises(OverflowError, "value '%d' is out of the %s range" % (value, label))
    return Raises(OverflowError, INTERPRETER_OVERFLOW)


def expect_integer(obj, bits, signed):
    if not is_integer(obj):
        return Raises(TypeError, "integer argument expected, got '%s'" % type_name(obj))
    value = int(obj)
    low, high = limits(bits, signed)
    if low <= value <= high:
        return Ok(value)
    return integer_overflow(value, low, high, None if bits == 64 else "%sINT%d" % ("" if signed else "U", bits))


def expect_number(obj, precision):
    """The floating-point converters; `precision` is "double" or "float"."""
    if isinstance(obj, float):
        value = float(obj)
    elif not is_integer(obj):
        return Raises(TypeError, "numeric argument expected, got '%s'" % type_name(obj))
    elif not INT64[0] <= int(obj) < 1 << 64:
        return Raises(OverflowError, INTERPRETER_OVERFLOW)
    else:
        value = float(int(obj))
    return Ok(single(value) if precision == "float" else value)


def expect_bool(obj):
    if type(obj) is bool:
        return Ok(int(obj))
    return Raises(TypeError, "can't build bool from '%s'" % type_name(obj))


# ---- objects that raise or lie ---------------------------------------------------------

class Lie(Exception):
    """Raised by the lying objects; it must reach the caller as it is."""


def answer(what):
    """What a lying method gives: Lie is raised (a new one each time, so
    that no traceback keeps the frames of an earlier call alive)."""
    if what is Lie:
        raise Lie("raised by a lying object")
    return what() if callable(what) and not isinstance(what, type) else what


class Lying:
    """An object whose one protocol method gives `result` (Lie: raises it)."""

    def __init__(self, result):
        self.result = result

    def __repr__(self):
        return "%s(%r)" % (type(self).__name__, self.result)


class Index(Lying):
    def __index__(self):
        return answer(self.result)


class PathLike(Lying):
    def __fspath__(self):
        return answer(self.result)


class Sized:
    """A sequence whose __len__ gives `length` and __getitem__ the items,
    raising Lie at `fail_at`."""

    def __init__(self, length, items, fail_at=None):
        self.length, self.items, self.fail_at = length, list(items), fail_at

    def __len__(self):
        return answer(self.length)

    def __getitem__(self, index):
        if index == self.fail_at:
            raise Lie("item %d" % index)
        return self.items[index]

    def __repr__(self):
        return "Sized(%r, %r, fail_at=%r)" % (self.length, self.items, self.fail_at)


class Counting:
    """A length that changes with every call."""

    def __init__(self, start):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next - 1

    def __repr__(self):
        return "Counting(%d)" % self.next


class Iterable:
    """Iterates over the items, raising Lie after `fail_after` of them."""

    def __init__(self, items, fail_after=None):
        self.items, self.fail_after = list(items), fail_after

    def __iter__(self):
        for index, item in enumerate(self.items):
            if index == self.fail_after:
                raise Lie("after %d items" % index)
            yield item

    def __repr__(self):
        return "Iterable(%r, fail_after=%r)" % (self.items, self.fail_after)


class IntSubclass(int):
    pass


class FloatSubclass(float):
    pass


class Colour(enum.IntEnum):
    RED = 1
    WIDE = 1 << 40


class Bits(enum.IntFlag):
    LOW = 1


def flag_member(value):
    """A member of an IntFlag holding `value`, as far as this interpreter
    makes one."""
    try:
        return Bits(value)
    except ValueError:
        return Bits.LOW


# ---- pools ------------------------------------------------------------------------

class Pools:
    """Draws inputs from one random generator.  `extra` lists objects of
    the module (value-type instances, enumeration members) to draw as
    wrong objects too."""

    def __init__(self, rng, extra=()):
        self.rng = rng
        self.extra = list(extra)

    def choice(self, options):
        return options[self.rng.randrange(len(options))]

    def boundary(self):
        bits, signed = self.choice(WIDTHS)
        low, high = limits(bits, signed)
        return self.choice([low - 1, low, high, high + 1, low + 1, high - 1])

    def integer(self):
        pick = self.rng.random()
        if pick < 0.45:
            return self.boundary()
        if pick < 0.6:
            return self.choice([1 << 63, -(1 << 63) - 1, 1 << 64, (1 << 64) - 1, 0, -1, 1])
        if pick < 0.7:
            return self.choice([1, -1]) << self.rng.randrange(65, 400)
        bits = self.choice([8, 16, 32, 64])
        return self.rng.randrange(-(1 << bits), 1 << bits)

    def integer_like(self):
        """An integer, or an object that is one for the interpreter but not
        always for the module."""
        value = self.integer()
        return self.choice([value, value, value, IntSubclass(value), flag_member(value), Colour.WIDE, True, False])

    def int32(self):
        return self.choice([self.rng.randrange(INT32[0], INT32[1] + 1), self.choice(INT32), 0, Colour.RED])

    def floating(self):
        pick = self.rng.random()
        if pick < 0.3:
            return self.choice([math.nan, math.inf, -math.inf, 0.0, -0.0, 1.7976931348623157e308, 5e-324,
                                3.4028234663852886e38, 3.4028235677973366e38, 1.401298464324817e-45, 1e39])
        value = self.rng.uniform(-1, 1) * 10.0 ** self.rng.randrange(-320, 309)
        return FloatSubclass(value) if pick < 0.4 else value

    def text(self):
        pick = self.rng.random()
        if pick < 0.1:
            return self.choice(["", "\ud800", "\udfff", "\U0001f600", "\ufeff", "\x00"])
        if pick < 0.15:
            return self.choice(HUGE_TEXTS)
        ranges = [(0x20, 0x7f), (0x80, 0x100), (0x100, 0xd800), (0xd800, 0xe000), (0xe000, 0x10000),
                  (0x10000, 0x110000)]
        low, high = self.choice(ranges)
        return "".join(chr(self.rng.randrange(low, high)) for _ in range(self.rng.randrange(0, 5)))

    def data(self, size=None):
        size = self.rng.randrange(0, 12) if size is None else size
        return bytes(self.rng.randrange(256) for _ in range(size))

    def buffer(self):
        """A bytes-like object: contiguous or not, read-only or writable,
        of one or more dimensions and item sizes."""
        raw = self.data(self.rng.randrange(0, 16))
        shapes = [
            lambda: raw, lambda: bytearray(raw), lambda: memoryview(raw), lambda: memoryview(bytearray(raw)),
            lambda: memoryview(bytearray(raw))[::2], lambda: memoryview(raw)[::-1], lambda: memoryview(raw)[1:],
            lambda: memoryview(bytearray(raw)).toreadonly(), lambda: array.array("h", raw[:len(raw) // 2 * 2]),
            lambda: memoryview(bytearray(8)).cast("B", (2, 4)), lambda: memoryview(bytearray(16)).cast("i"),
            lambda: memoryview(bytearray(16)).cast("B", (4, 4))[::2],
        ]
        return self.choice(shapes)()

    def lying_index(self):
        return Index(self.choice([Lie, "1", 1.5, None, IntSubclass(2), 1 << 70, -(1 << 70), self.integer()]))

    def wrong(self):
        """An object of a wrong type for most converters."""
        makers = [
            lambda: None, lambda: True, lambda: False, lambda: self.floating(), lambda: complex(1, 2),
            self.text, lambda: self.data(), lambda: bytearray(self.data()), lambda: [1], lambda: [],
            lambda: (1, 2), lambda: (), lambda: {"k": 1}, lambda: object(), lambda: self.choice([int, str, type]),
            lambda: Colour.RED, lambda: flag_member(self.integer()), lambda: IntSubclass(self.integer()),
            lambda: FloatSubclass(1.5), self.buffer, self.lying_index, lambda: Sized(Lie, []),
            lambda: PathLike(Lie),
        ]
        if self.extra:
            makers.append(lambda: self.choice(self.extra)())
        return self.choice(makers)()

    def anything(self):
        pick = self.rng.random()
        if pick < 0.35:
            return self.integer_like()
        if pick < 0.5:
            return self.floating()
        return self.wrong()


HUGE_TEXTS = ["x" * 1000003, "\u0100" * 300001, "\U0001f600" * 100003, "\ud800" * 100001]


# ---- the test case ------------------------------------------------------------------

class Tally:
    inputs = 0


class RandomisedTestCase(ManagedTestCase):
    """A test that runs rounds of random inputs until its share of the time
    is used (or a forced number of rounds), each failure naming the seed
    and the round that repeat it."""

    share = 0.5  # seconds; set by the test module from SECONDS

    def setUp(self):
        super().setUp()
        self.rng = random.Random("%d/%s" % (SEED, self.id()))

    def run_rounds(self, one_round):
        started = time.monotonic()
        count = 0
        while (count < FORCED_ROUNDS if FORCED_ROUNDS else
               count < MIN_ROUNDS or time.monotonic() - started < self.share):
            with self.round_of(count):
                one_round()
            count += 1

    @contextlib.contextmanager
    def round_of(self, count):
        self.case = []
        try:
            yield
            self.case = []  # the inputs may hold managed handles
        except Exception as error:  # noqa: BLE001 - any failure is reported with the seed
            lines = [("%s" % error) if isinstance(error, AssertionError) else traceback.format_exc(),
                     "seed %d, round %d; repeat with ZORVIK_BAD_INPUT_SEED=%d ZORVIK_BAD_INPUT_ROUNDS=%d"
                     % (SEED, count, SEED, count + 1)]
            tried = ["%s %s" % (what, ", ".join(map(short_repr, inputs))) for what, inputs in self.case]
            raise AssertionError("\n".join(lines + ["inputs: " + "; ".join(tried)])) from None

    def tried(self, description, *inputs):
        """Notes what the round is trying, shown by a failure."""
        Tally.inputs += 1
        self.case.append((description, inputs))

    def assertOutcome(self, got, expected, what=""):
        if isinstance(expected, Ok):
            if not isinstance(got, Ok):
                raise AssertionError("%s: expected %r, raised %s: %s" % (what, expected, type(got).__name__, got))
            if expected.value is not Ok.ANY and not same_value(got.value, expected.value):
                raise AssertionError("%s: expected %r, got %r" % (what, expected.value, got.value))
            return got.value
        if isinstance(got, Ok):
            raise AssertionError("%s: expected %r, got %r" % (what, expected, got.value))
        if not expected.matches(got):
            raise AssertionError("%s: expected %r, raised %s: %s" % (what, expected, type(got).__name__, got))
        return None


def randomised(one_round):
    """A test method of a RandomisedTestCase made of one round of it."""
    @functools.wraps(one_round)
    def test(self):
        self.run_rounds(lambda: one_round(self))
    return test


def short_repr(obj):
    if isinstance(obj, (str, bytes, bytearray)) and len(obj) > 40:
        return "%r...(%d in all)" % (obj[:40], len(obj))
    text = repr(obj)
    return text if len(text) <= 200 else text[:200] + "..."


def share_time(module_globals):
    """Divides the module's time between its randomised tests."""
    loader = unittest.defaultTestLoader
    cases = [value for value in module_globals.values()
             if isinstance(value, type) and issubclass(value, RandomisedTestCase)]
    count = sum(len(loader.getTestCaseNames(case)) for case in cases)
    RandomisedTestCase.share = SECONDS / max(count, 1)
