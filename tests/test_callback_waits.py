"""Every place where the managed side runs Python code (docs/ARCHITECTURE.md,
"Where the managed side runs Python code"): a table over that list.  In
each row Python code at the place (a method, a property, a dunder, the
finaliser of what is dropped) re-initialises one object N times, inside a
running call that never took that object; as that code returns, at most one
or two of the N replaced handles are still live: a call keeps only what it
took, wherever its Python code runs.

Most rows call the entry the managed side was handed (through the stand-in's
drivers, or its address with the interpreter lock held, as the managed side
calls it) from Python code a call's own conversion runs (`inside_a_call`);
the rows of real paths make the managed call that reaches the place."""
import ctypes
import datetime
import decimal
import enum
import io
import sys
import unittest
import uuid

import _wrapper_calls as native
import zorvik.imaging as imaging
from support import standin
from support.format_types import raster_file
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ReplacedErrorHandlers, new_reference

HERE = __name__
N = 100
# The object's handle from before the Python code ran, which the running
# call may have taken and keeps until it ends (every row holds just that),
# and one to spare.
BOUND = 2

I32, I64, U8, U32, PTR, OBJ = (ctypes.c_int32, ctypes.c_int64, ctypes.c_uint8, ctypes.c_uint32, ctypes.c_void_p,
                               ctypes.py_object)
ELEMENT_LIST, ELEMENT_SEQ = 7, 70  # the ICmxDocElement tables, with the element-taking slots
COLOR_MAP_SEQ = 65                 # a sequence of ColorMap handles
POINT_ITERATOR = 42                # an iterator of Point values


class Reinit:
    """The Python code of a row: re-initialises one object N times and notes
    how many more handles are live as it returns."""

    def __init__(self):
        self.victim = imaging.Size(1, 2)
        self.grown = []

    def __call__(self):
        before = standin.live_handles()
        for i in range(N):
            self.victim.__init__(i, 2)
        self.grown.append(standin.live_handles() - before)


def holds_a_handle():
    assert native.innermost_call_slots() >= 1, "the harness call took no handle"


class _Inside:
    """Runs `body` once from its computed `_qelsc2p_handle`, which the
    lookup of a call's argument reads: inside that call."""

    def __init__(self, body):
        self.body, self.ran, self.error = body, False, None

    @property
    def _qelsc2p_handle(self):
        if not self.ran:
            self.ran = True
            try:
                self.body()
            except BaseException as error:  # reported after the call
                self.error = error.with_traceback(None)
        return None  # no handle: the comparison gives up


def inside_a_call(body):
    """body() inside the comparison's call, which took the Size's handle
    before the other operand's lookup runs it: a retirement held by every
    call that took anything would be held there."""
    inside = _Inside(lambda: (holds_a_handle(), body()))
    imaging.Size(0, 0) == inside  # noqa: B015  (the comparison's lookup runs the body)
    assert inside.ran, "the call read no _qelsc2p_handle"
    if inside.error is not None:
        raise inside.error


def failing(call, *args):
    """Calls an entry whose failure the row does not care about."""
    try:
        return call(*args)
    except Exception:
        return None


# ---- the entries as the managed side reaches them ------------------------------------

def registered(method):
    return standin.registered_table(standin.registrations().index(method))


def static_entry(table, position, restype, *argtypes):
    tables = ctypes.cast(registered("SetPyStaticCallbacks"), ctypes.POINTER(PTR))
    entries = ctypes.cast(tables[table], ctypes.POINTER(PTR))
    return ctypes.PYFUNCTYPE(restype, *argtypes)(entries[position])


READ, WRITE, BUFFER, OLIST, RAWIO, TYPES = 0, 1, 2, 5, 7, 8


class RawIo:
    """The raw I/O entries (table 7)."""

    def __init__(self):
        def at(position, restype, *argtypes):
            return static_entry(RAWIO, position, restype, OBJ, *argtypes)

        self.write, self.write_byte = at(0, I32, ctypes.c_char_p, I32), at(1, I32, I32)
        self.read, self.readbyte = at(2, I32, ctypes.c_char_p, I32), at(3, I32)
        self.seek, self.truncate = at(4, I64, I64, I32), at(5, I32, I64)
        self.flush, self.close = at(6, I32), at(7, None)
        self.readable, self.writable, self.seekable = at(8, I32), at(9, I32), at(10, I32)
        self.tell, self.length = at(11, I64), at(12, I64)


class PyBytesArg(ctypes.Structure):
    _fields_ = [("held", U32), ("buffer", PTR), ("data", PTR), ("length", I32)]


def path_of(*names):
    """A type path as the managed side hands one over (borrowed names)."""
    names = [HERE] + list(names)
    path = (PTR * (len(names) + 1))(*[id(name) for name in names], None)
    path.names = names  # alive as long as the path
    return path


# ---- Python objects whose code runs the row's hook -------------------------------------

class Dropped:
    """Runs the hook as it goes."""

    def __init__(self, hook):
        self.hook = hook

    def __del__(self):
        self.hook()


class DroppedInt(int):
    """An int subclass (refused where an int is read) running the hook as it goes."""

    def __del__(self):
        self.hook()


def dropped_int(hook, value=0):
    made = DroppedInt(value)
    made.hook = hook
    return made


class Index:
    def __init__(self, hook, value):
        self.hook, self.value = hook, value

    def __index__(self):
        self.hook()
        return self.value


class Number(Index):
    def __bool__(self):
        self.hook()
        return True

    def __float__(self):
        self.hook()
        return 1.5


class Equal:
    def __init__(self, hook):
        self.hook = hook

    def __eq__(self, other):
        self.hook()
        return False

    __hash__ = None


class Leaving:
    """An item whose computed handle, which the conversion reads, takes it
    out of its list (and leaves it refused); it runs the hook as it goes."""

    def __init__(self, hook, holder):
        self.hook, self.holder = hook, holder

    @property
    def _qelsc2p_handle(self):
        self.holder.remove(self)
        return None

    def __del__(self):
        self.hook()


def leaving_list(hook):
    items = []
    items.append(Leaving(hook, items))
    return items


class Failure(Exception):
    """Its text and its drop run the hook."""

    def __init__(self, hook):
        super().__init__("failed")
        self.hook = hook

    def __str__(self):
        self.hook()
        return "failed"

    def __del__(self):
        self.hook()


class Seq:
    """A sequence whose `__len__`/`__getitem__` run the hook when named."""

    def __init__(self, hook, items, *hooked, make=None):
        self.hook, self.items, self.hooked, self.make = hook, list(items), hooked, make

    def __len__(self):
        if "len" in self.hooked:
            self.hook()
        return len(self.items)

    def __getitem__(self, index):
        if "item" in self.hooked:
            self.hook()
        if self.make is not None:
            return self.make()
        return self.items[index]


class RaisingLen:
    def __init__(self, hook):
        self.hook = hook

    def __len__(self):
        raise Failure(self.hook)


class Iter:
    def __init__(self, hook, make=lambda: 1):
        self.hook, self.make = hook, make

    def __iter__(self):
        self.hook()
        return iter([])

    def __next__(self):
        self.hook()
        return self.make()


class HookedList(list):
    """A list whose own methods, named, run the hook first."""

    def __init__(self, hook, items, *hooked):
        super().__init__(items)
        self.hook, self.hooked = hook, hooked

    def _at(self, name):
        if name in self.hooked:
            self.hook()

    def pop(self, *args):
        self._at("pop")
        return super().pop(*args)

    def clear(self):
        self._at("clear")
        super().clear()

    def remove(self, item):
        self._at("remove")
        super().remove(item)

    def index(self, item, *args):
        self._at("index")
        if "index answer" in self.hooked:
            return Index(self.hook, 0)
        return super().index(item, *args)

    def __len__(self):
        self._at("len")
        return super().__len__()


class HookedStr(str):
    def encode(self, *args, **kwargs):
        self.hook()
        return super().encode(*args, **kwargs)


def _file_method(name, default):
    """A File method: the hook first when the name is hooked, then what the
    row answers or `default`."""
    def method(self, *args):
        if name in self.hooked:
            self.hook()
        if name in self.answers:
            return self.answers[name]()
        return default(self, *args)

    method.__name__ = name
    return method


class File(io.RawIOBase):
    """A raw file over bytes whose named methods and properties run the hook
    first; `answers` replaces what a method answers."""

    def __init__(self, hook, *hooked, data=b"0123456789", answers=None):
        super().__init__()
        self.inner, self.hook, self.hooked, self.answers = io.BytesIO(data), hook, set(hooked), answers or {}

    readable = _file_method("readable", lambda self: True)
    writable = _file_method("writable", lambda self: True)
    seekable = _file_method("seekable", lambda self: True)
    readinto = _file_method("readinto", lambda self, buffer: self.inner.readinto(buffer))
    write = _file_method("write", lambda self, buffer: self.inner.write(buffer))
    seek = _file_method("seek", lambda self, offset, whence=0: self.inner.seek(offset, whence))
    tell = _file_method("tell", lambda self: self.inner.tell())
    truncate = _file_method("truncate", lambda self, size=None: self.inner.truncate(size))
    flush = _file_method("flush", lambda self: None)
    close = _file_method("close", lambda self: self.inner.close())
    closed = property(_file_method("closed", lambda self: self.inner.closed))

    def __del__(self):
        pass  # no close at collection


class Member:
    """What the reverse entries call, by name: IFrame's `left`, IColorPalette's
    `get_argb_32_color`, IAdvancedBufferProcessor's `finish_row`."""

    def __init__(self, hook, answer=lambda: 0, raises=False):
        self.hook, self.answer, self.raises = hook, answer, raises

    @property
    def left(self):
        self.hook()
        return 1

    @left.setter
    def left(self, value):
        self.hook()

    def get_argb_32_color(self, index):
        self.hook()
        return 0

    def finish_row(self):
        if self.raises:
            raise Failure(self.hook)
        return self.answer()


class Zone(datetime.tzinfo):
    def __init__(self, hook):
        self.hook = hook

    def utcoffset(self, moment):
        self.hook()
        return datetime.timedelta(hours=1)


class SlowDecimal(decimal.Decimal):
    def as_tuple(self):
        self.hook()
        return super().as_tuple()


def slow_decimal(hook):
    made = SlowDecimal("1.5")
    made.hook = hook
    return made


class DecimalParts:
    """What a DecimalTuple is read by: its attributes."""

    def __init__(self, hook):
        self.hook, self.digits, self.exponent = hook, (1, 5), -1

    @property
    def sign(self):
        self.hook()
        return 0


class SlowUuid(uuid.UUID):
    @property  # a UUID takes no attributes: its hook is HOOK's
    def bytes_le(self):
        HOOK[0]()
        return super().bytes_le


HOOK = [None]  # the hook of the types the rows name, which hold none of their own
DECIMAL = decimal.Decimal


class HookedDecimal(decimal.Decimal):
    def __new__(cls, *args):
        HOOK[0]()
        return DECIMAL.__new__(cls, *args)


class HookedUuid(uuid.UUID):
    def __init__(self, *args, **kwargs):
        HOOK[0]()
        super().__init__(*args, **kwargs)


class Tie:
    @staticmethod
    def _qelsc2p_gettpextratie():
        HOOK[0]()
        return 7


class Made:
    def __new__(cls):
        HOOK[0]()
        return super().__new__(cls)


class Mode(enum.IntEnum):
    READ = 1

    @classmethod
    def _missing_(cls, value):
        HOOK[0]()
        return cls.READ


class Exporter:
    """A buffer exporter (3.12 on) whose export and release run the hook."""

    def __init__(self, hook):
        self.hook, self.data = hook, bytearray(b"abc")

    def __buffer__(self, flags):
        self.hook()
        return memoryview(self.data)

    def __release_buffer__(self, view):
        self.hook()
        view.release()


def with_hook(hook, body):
    HOOK[0] = hook
    try:
        return body()
    finally:
        HOOK[0] = None


def replaced(module, name, value, body):
    """body() with module.<name> replaced (the module imports it by name at each use)."""
    was = getattr(module, name)
    setattr(module, name, value)
    try:
        return body()
    finally:
        setattr(module, name, was)


# ---- the rows ---------------------------------------------------------------------------

def handed_over(make):
    """The address of a new object whose one reference passes to the entry."""
    obj = make()
    address = new_reference(obj)
    del obj
    return address


BUFFER_OF_8 = ctypes.create_string_buffer(8)
# The raw I/O places: (entry, its arguments after the file, the file's
# methods and properties that run the hook, what methods answer instead
# (made of the hook), what the row reaches).
RAWIO_PLACES = [
    ("write", (b"ab", 2), ("write",), {}, "write()"),
    ("write", (b"ab", 2), (), {"write": Dropped}, "a refused answer's drop"),
    ("write_byte", (65,), ("write",), {}, "write()"),
    ("read", (BUFFER_OF_8, 4), ("readinto",), {}, "readinto()"),
    ("read", (BUFFER_OF_8, 4), (), {"readinto": Dropped}, "a refused answer's drop"),
    ("readbyte", (), ("readinto",), {}, "readinto()"),
    ("seek", (2, 0), ("seek",), {}, "seek()"),
    ("seek", (2, 0), (), {"seek": lambda h: dropped_int(h, 2)}, "a refused answer's drop"),
    ("truncate", (4,), ("truncate",), {}, "truncate()"),
    ("truncate", (4,), (), {"truncate": Dropped}, "its answer's drop"),
    ("truncate", (4,), ("tell",), {}, "tell() after it"),
    ("truncate", (4,), (), {"tell": lambda h: Index(h, 0)}, "the read of tell()'s answer"),
    ("truncate", (4,), ("seek",), {"tell": lambda h: 9}, "seek() back to the end"),
    ("flush", (), ("flush",), {}, "flush()"),
    ("flush", (), (), {"flush": Dropped}, "its answer's drop"),
    ("close", (), ("close",), {}, "close()"),
    ("close", (), (), {"close": Dropped}, "its answer's drop"),
    ("readable", (), (), {"readable": Dropped}, "a refused answer's drop"),
    ("seekable", (), (), {"closed": Dropped}, "a refused closed's drop"),
    ("tell", (), ("tell",), {}, "tell()"),
    ("tell", (), (), {"tell": dropped_int}, "a refused answer's drop"),
    ("length", (), ("closed",), {}, "closed"),
    ("length", (), ("seekable",), {}, "seekable()"),
    ("length", (), ("seek",), {}, "each seek(), the one back too"),
    ("length", (), (), {"seek": dropped_int}, "the seek back's answer's drop"),
]
RAWIO_PLACES += [(capability, (), hooked, {}, what) for capability in ("readable", "writable", "seekable")
                 for hooked, what in ((("closed",), "closed"), ((capability,), capability + "()"))]


def rawio_rows(raw):
    def reach(entry, args, hooked, answers):
        return lambda h: failing(getattr(raw, entry), File(h, *hooked, answers={
            name: (lambda make=make: make(h)) for name, make in answers.items()}), *args)

    return [("rawio %s: %s" % (entry, what), reach(entry, args, hooked, answers))
            for entry, args, hooked, answers, what in RAWIO_PLACES]


def collection_rows():
    olist = lambda position, *argtypes: static_entry(OLIST, position, I32, OBJ, *argtypes)  # noqa: E731

    def recently_kept_drop(h):
        # A list the conversion takes (a refused item would go at once).
        standin.py_callback("seq_get_item", Seq(h, [0], make=lambda: [Dropped(h)]), 0)
        standin.clear_py_values()  # what the runtime received: the item is the module's alone now
        for _ in range(16):
            standin.py_callback("seq_get_item", (0,), 0)
        standin.clear_py_values()

    def last_reference_drop(h):
        # A list the step hands over as itself: the runtime's reference is
        # its last, which the runtime drops through the primitive.
        standin.py_callback("iter_next", iter([[Dropped(h)]]))
        standin.clear_py_values()

    return [
        ("iter_next: __next__", lambda h: standin.py_callback("iter_next", Iter(h))),
        ("ucol remove_at: pop()", lambda h: standin.py_callback("remove_at", HookedList(h, [1], "pop"), 0)),
        ("ucol remove_at: the removed item's drop", lambda h: standin.py_callback("remove_at", [Dropped(h)], 0)),
        ("ucol clear: clear()", lambda h: standin.py_callback("clear", HookedList(h, [1], "clear"))),
        ("ucol clear: the items' drops", lambda h: standin.py_callback("clear", [Dropped(h)])),
        ("ucol sequence_length: __len__", lambda h: standin.py_callback("sequence_length", Seq(h, [], "len"))),
        ("ucol object_length: __len__", lambda h: standin.py_callback("object_length", Seq(h, [], "len"))),
        ("ucol get_enumerator: __iter__", lambda h: standin.py_callback("get_enumerator", Iter(h))),
        ("olist get_item: a refused item its conversion took out of the list",
         lambda h: standin.py_callback("list_get_item", leaving_list(h), 0)),
        ("olist set_item: the replaced item's drop",
         lambda h: standin.py_callback("list_set_item", [Dropped(h)], 0, item=1)),
        ("olist add: a refused item's drop",
         lambda h: failing(olist(2, PTR), (), handed_over(lambda: Dropped(h)))),
        ("olist insert: a refused item's drop",
         lambda h: failing(olist(3, I32, PTR), (), 0, handed_over(lambda: Dropped(h)))),
        ("olist remove: remove()", lambda h: standin.py_callback("list_remove", HookedList(h, [1], "remove"),
                                                                   item=1)),
        ("olist remove: an item's __eq__", lambda h: standin.py_callback("list_remove", [Equal(h)], item=1)),
        ("olist contains: index()", lambda h: standin.py_callback("list_contains", HookedList(h, [1], "index"),
                                                                    item=1)),
        ("olist contains: an item's __eq__", lambda h: standin.py_callback("list_contains", [Equal(h)], item=1)),
        ("olist index_of: index()", lambda h: standin.py_callback("list_index_of", HookedList(h, [1], "index"),
                                                                    item=1)),
        ("olist index_of: the read of its answer",
         lambda h: standin.py_callback("list_index_of", HookedList(h, [1], "index answer"), item=1)),
        ("oseq get_item: __getitem__", lambda h: standin.py_callback("seq_get_item", Seq(h, [1], "item"), 0)),
        ("oseq get_item: a refused item's drop",
         lambda h: standin.py_callback("seq_get_item", Seq(h, [0], make=lambda: Dropped(h)), 0)),
        ("oseq get_item: an item the recently kept let go", recently_kept_drop),
        ("oseq contains: __len__ and __getitem__",
         lambda h: standin.py_callback("seq_contains", Seq(h, [1], "len", "item"), item=2)),
        ("oseq contains: an item's __eq__", lambda h: standin.py_callback("seq_contains", (Equal(h),), item=2)),
        ("oseq index_of: __len__ and __getitem__",
         lambda h: standin.py_callback("seq_index_of", Seq(h, [1], "len", "item"), item=2)),
        ("generic seq get_item: __getitem__",
         lambda h: standin.py_generic_callback(COLOR_MAP_SEQ, "pyseq", "handle", Seq(h, [None], "item"))),
        ("generic seq get_item: a refused item's drop",
         lambda h: standin.py_generic_callback(COLOR_MAP_SEQ, "pyseq", "handle", Seq(h, [1],
                                                                                      make=lambda: Dropped(h)))),
        ("generic iter next: a refused item's drop",
         lambda h: standin.py_generic_callback(POINT_ITERATOR, "pyiter", "variant", Iter(h, lambda: Dropped(h)))),
        ("generic element set_item: the replaced item's drop",
         lambda h: standin.py_element_callback(ELEMENT_LIST, "pylist", "set_item", [Dropped(h)], None, 0)),
        ("generic element contains: an item's __eq__",
         lambda h: standin.py_element_callback(ELEMENT_SEQ, "pyseq", "contains", (Equal(h),), Member(h))),
        ("generic element remove: an item's __eq__",
         lambda h: standin.py_element_callback(ELEMENT_LIST, "pylist", "remove", [Equal(h)], Member(h))),
        ("object primitives: the managed side's drop of a last reference", last_reference_drop),
    ]


def reverse_rows():
    return [
        ("reverse method: the method", lambda h: standin.reverse_call(13, Member(h), 1)),
        ("reverse method: its answer's drop (the slot record)",
         lambda h: standin.reverse_call(0, Member(h, answer=lambda: Dropped(h)))),
        ("reverse getter: the property", lambda h: standin.reverse_call(105, Member(h))),
        ("reverse setter: the property's setter", lambda h: standin.reverse_call(106, Member(h), 5)),
        ("failure text: str() of a reverse member's exception, and its drop",
         lambda h: standin.reverse_call(0, Member(h, raises=True))),
        ("failure text: str() of a callback's exception, and its drop",
         lambda h: standin.py_callback("sequence_length", RaisingLen(h), managed=True)),
    ]


def value_rows():
    read = lambda position, *argtypes: static_entry(READ, position, I32, OBJ, *argtypes)  # noqa: E731
    words = lambda kind, count: (kind * count)()  # noqa: E731
    write = lambda position, restype, *argtypes: static_entry(WRITE, position, restype, *argtypes)  # noqa: E731
    parts = (U32 * 4)(15, 0, 0, 1 << 16)
    guid = (U8 * 16)()
    rows = [
        ("read bool: __bool__", lambda h: read(1)(Number(h, 1))),
        ("read integer: __index__", lambda h: read(2, ctypes.POINTER(I64))(Index(h, 5), words(I64, 1))),
        ("read double: __float__", lambda h: read(3, ctypes.POINTER(ctypes.c_double))(
            Number(h, 1), words(ctypes.c_double, 1))),
        ("read decimal: as_tuple()", lambda h: read(4, ctypes.POINTER(U32))(slow_decimal(h), words(U32, 4))),
        ("read decimal tuple: its attributes", lambda h: read(5, ctypes.POINTER(U32))(DecimalParts(h),
                                                                                       words(U32, 4))),
        ("read datetime: a time zone's utcoffset()", lambda h: read(6, ctypes.POINTER(I64))(
            datetime.datetime(2020, 1, 1, tzinfo=Zone(h)), words(I64, 2))),
        ("read time: a time zone's utcoffset()", lambda h: read(8, ctypes.POINTER(I64))(
            datetime.time(1, tzinfo=Zone(h)), words(I64, 2))),
        ("read guid: bytes_le", lambda h: with_hook(h, lambda: static_entry(READ, 10, None, OBJ, ctypes.POINTER(U8))(
            SlowUuid(int=5), guid))),
        ("write decimal: the Decimal type's constructor", lambda h: with_hook(h, lambda: replaced(
            decimal, "Decimal", HookedDecimal, lambda: write(7, OBJ, ctypes.POINTER(U32))(parts)))),
        ("write guid: the UUID type's constructor", lambda h: with_hook(h, lambda: replaced(
            uuid, "UUID", HookedUuid, lambda: write(12, OBJ, ctypes.POINTER(U8))(guid)))),
        ("type functions gettpextratie: the method", lambda h: with_hook(h, lambda: static_entry(
            TYPES, 1, PTR, PTR, I32, ctypes.POINTER(PTR))(path_of("Tie"), 1, ctypes.byref(PTR())))),
        ("type functions from_obj_and_pytype: the type's __new__", lambda h: with_hook(h, lambda: static_entry(
            TYPES, 2, OBJ, PTR, ctypes.POINTER(standin.VariantArg))(
                path_of("Made"), ctypes.byref(standin.VariantArg(0, standin.new_object("System.Object", "x")))))),
        ("type functions from_enum_and_pytype: the enumeration's _missing_", lambda h: with_hook(
            h, lambda: static_entry(TYPES, 3, OBJ, PTR, OBJ)(path_of("Mode"), 9))),
    ]
    if sys.version_info >= (3, 12):
        def held_buffer(h):
            storage = ctypes.create_string_buffer(80)
            record = static_entry(BUFFER, 1, PTR, PTR)(ctypes.addressof(storage))
            held = PyBytesArg(0, record)
            static_entry(BUFFER, 2, I32, OBJ, ctypes.POINTER(PyBytesArg))(Exporter(h), ctypes.byref(held))
            static_entry(BUFFER, 3, None, PTR)(record)

        rows.append(("buffer read and release: __buffer__ and __release_buffer__", held_buffer))
    return rows


def in_call_rows():
    return rawio_rows(RawIo()) + collection_rows() + reverse_rows() + value_rows()


LONE_SURROGATE = "a\ud800b"  # managed text may hold one


# Places where no Python code runs: the hook must never run there.
def quiet_rows():
    unicode_units = static_entry(4, 6, I32, OBJ, ctypes.POINTER(OBJ), ctypes.POINTER(I32), ctypes.POINTER(PTR))

    def units(h):
        text = HookedStr("ab")
        text.hook = h
        owner, count, data = OBJ(), I32(), PTR()
        unicode_units(text, ctypes.byref(owner), ctypes.byref(count), ctypes.byref(data))
        ctypes.pythonapi.Py_DecRef(owner)  # the managed side's reference
        return count.value

    def lone_units(h):
        owner, count, data = OBJ(), I32(), PTR()
        with ReplacedErrorHandlers(h):
            unicode_units(LONE_SURROGATE, ctypes.byref(owner), ctypes.byref(count), ctypes.byref(data))
        ctypes.pythonapi.Py_DecRef(owner)

    def lone_comment(h):
        options = imaging.imageoptions.JpegOptions()
        options.comment = LONE_SURROGATE
        with ReplacedErrorHandlers(h):
            return options.comment

    def lone_list(h):
        with ReplacedErrorHandlers(h):
            return imaging.NonGenericList([LONE_SURROGATE])

    def broken_name(h):
        intern = ctypes.PYFUNCTYPE(OBJ, ctypes.c_char_p)(ctypes.cast(registered("SetPyObjApiCallbacks"),
                                                                     ctypes.POINTER(PTR))[3])
        with ReplacedErrorHandlers(h):
            failing(intern, b"a\xffb")

    return [
        ("ucol list_length: a list subclass's __len__",
         lambda h: standin.py_callback("list_length", HookedList(h, [1], "len"))),
        ("ucol get_unicode_bytes: a str subclass's encode()", units),
        ("ucol get_unicode_bytes: the codec's error handlers, for a lone surrogate", lone_units),
        ("NonGenericList([a lone surrogate's str]): the codec's error handlers", lone_list),
        ("str builder: the codec's error handlers, for a lone surrogate (JpegOptions().comment)", lone_comment),
        ("object primitives intern_from_string: the codec's error handlers, for broken UTF-8", broken_name),
        ("olist get_item: a list subclass's methods",
         lambda h: standin.py_callback("list_get_item", HookedList(h, [1], "pop", "index", "len"), 0)),
    ]


# ---- rows of real paths: the managed call itself reaches the place ------------------------

def enumerating_file(h, managed_list):
    """A file whose readinto iterates a managed list N times: each iterator's
    enumerator is made and ended inside the read, which its step takes and
    retires, and between the steps the row's object, which no running call
    took, is re-initialised."""

    def iterate_n_times():
        before = standin.live_handles()
        for i in range(N):
            for _ in managed_list:
                h.victim.__init__(i, 2)
        h.grown.append(standin.live_handles() - before)

    return File(iterate_n_times, "readinto")


def real_rows():
    def save_to_source(h):
        file = File(h, data=raster_file(2, 1, [5, 6]))
        with imaging.Image.load(file) as image:
            file.hooked = {"truncate", "tell", "seek", "write"}
            image.save()

    def row_matrix(h):
        row = [1.0] * 5
        imaging.ColorMatrix(Seq(h, [Seq(h, row, "len", "item")] + [row] * 4, "len", "item"))

    return [
        ("image.save() to its source: write(), tell(), truncate(), seek()", save_to_source),
        ("StreamContainer.length: closed, seekable(), each seek()",
         lambda h: imaging.StreamContainer(File(h, "closed", "seekable", "seek")).length),
        ("StreamContainer.length = 4: truncate()",
         lambda h: setattr(imaging.StreamContainer(File(h, "truncate")), "length", 4)),
        # The inner BytesIO's truncate never grows it: the managed side grows
        # the file itself, through a seek and a write after the truncate.
        ("StreamContainer.length = 64: truncate(), then the growth's seek() and write()",
         lambda h: setattr(imaging.StreamContainer(File(h, "truncate", "seek", "write")), "length", 64)),
        ("NonGenericList(a Python sequence): its __len__ and __getitem__",
         lambda h: imaging.NonGenericList(Seq(h, [1, 2], "len", "item"))),
        ("ColorMatrix(rows): the rows' and a row's __len__ and __getitem__", row_matrix),
        ("a managed list iterated inside a readinto: each enumerator, and what its steps retire",
         lambda h: imaging.StreamContainer(enumerating_file(h, imaging.NonGenericList([1, 2]))).read(
             bytearray(1))),
    ]


# Every place, reached inside the harness call (True) or by a real path.
WAITING_ROWS = [(label, reach, True) for label, reach in in_call_rows()]
WAITING_ROWS += [(label, reach, False) for label, reach in real_rows()]


class WaitingPlacesTest(unittest.TestCase):
    def check_bad_handles(self):
        before = standin.bad_handle_count()
        self.addCleanup(lambda: self.assertEqual(standin.bad_handle_count(), before, "a released handle was used"))

    def assert_row_keeps_nothing_untaken(self, reach, in_call):
        hook = Reinit()
        if in_call:
            inside_a_call(lambda: reach(hook))
        else:
            reach(hook)
        self.assertTrue(hook.grown, "the row's Python code never ran")
        self.assertLessEqual(max(hook.grown), BOUND, "%s retired handles still held: %s" % (N, hook.grown))

    def test_the_harness_call_keeps_nothing_it_did_not_take(self):
        # Python code a call's own conversion runs: the call never took the
        # object, so each replaced handle goes at once.
        hook = Reinit()
        inside_a_call(hook)
        self.assertEqual(hook.grown, [0])

    def test_every_place_keeps_only_what_its_call_took(self):
        self.check_bad_handles()
        for label, reach, in_call in WAITING_ROWS:
            with self.subTest(label):
                self.assert_row_keeps_nothing_untaken(reach, in_call)

    def test_places_without_python_code_run_none(self):
        for label, reach in quiet_rows():
            with self.subTest(label):
                hook = Reinit()
                inside_a_call(lambda: reach(hook))
                self.assertEqual(hook.grown, [])


if __name__ == "__main__":
    unittest.main()
