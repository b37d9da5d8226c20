"""The call path of generated members (wrappers/dispatch): handles borrowed
for a call stay valid to its end, memory failures propagate and leave
nothing behind, and results an entry hands out in a record are released
when the call fails."""
import ctypes
import dis
import io
import struct
import sys
import types
import unittest

import _wrapper_calls as native
from test_collections_classes import new_dictionary

from support import nomemory, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase, inline_handle
from support.procs import run_python
import zorvik.imaging as imaging
from zorvik.imaging import NonGenericList, Point


class ArgumentLifetimeTest(ManagedTestCase):
    def test_argument_reinitialised_during_the_call(self):
        # A later argument's conversion re-initialises an earlier one: the
        # handle already in its slot stays valid until the call ends, and is
        # released then.
        dictionary, point = new_dictionary(), Point(1, 2)
        first = inline_handle(point)

        class Reinitialising(str):
            @property
            def __class__(self):
                Point.__init__(point, 7, 8)
                return str

        dictionary.add(point, Reinitialising("value"))
        self.assertFalse(standin.is_live(first))
        self.assertEqual((point.x, point.y), (7, 8))
        (key,) = [Point._reinterpret_obj(key) for key in dictionary]
        self.assertEqual((key.x, key.y), (1, 2))

    def test_list_reinitialised_while_its_method_converts(self):
        # A conversion re-initialising the list: the handle the protocol
        # surface read first is released, never used after, and the value
        # reaches the list the instance holds once it is converted.
        items = NonGenericList([1])
        first = inline_handle(items)
        # Let go once re-initialised: the list keeps the value, which would
        # otherwise hold the list in a cycle the collector cannot see.
        pending = [items]

        class Reinitialising(str):
            @property
            def __class__(self):
                if pending:
                    NonGenericList.__init__(pending.pop(), [9])
                return str

        bad = standin.bad_handle_count()
        items.append(Reinitialising("value"))
        self.assertEqual(standin.bad_handle_count(), bad)
        self.assertFalse(standin.is_live(first))
        self.assertEqual(list(items), [9, "value"])


def raising(attribute, error):
    """An object whose `attribute` (a property) raises `error`."""
    def read(self):
        raise error("read " + attribute)
    return type("Raising", (), {attribute: property(read)})()


class SelectionEndingErrorTest(ManagedTestCase):
    # Converters read a handle attribute or an object's __class__ while the
    # call path chooses among overloads, or a converter among the forms it
    # accepts.  An Exception there is a refusal of the argument; MemoryError,
    # KeyboardInterrupt and SystemExit end the choice and propagate.
    CALLS = [
        ("constructor", "_qelsc2p_handle", lambda x: imaging.Rectangle(x, imaging.Size(1, 1))),
        ("instance method", "_qelsc2p_handle", lambda x: imaging.Rectangle(0, 0, 1, 1).contains(x)),
        ("static, interface", "__class__", lambda x: imaging.ColorPalette.copy_palette(x)),
        ("static, interface", "_qelsc2p_handle", lambda x: imaging.ColorPalette.copy_palette(x)),
        ("static, array", "_qelsc2p_handle", lambda x: imaging.Image.create(x)),
        ("property", "_qelsc2p_handle", lambda x: setattr(imaging.Rectangle(0, 0, 1, 1), "location", x)),
        ("cast builtin", "_qelsc2p_handle", lambda x: Point._cast_to(x)),
        ("comparison", "_qelsc2p_handle", lambda x: Point(1, 2) == x),
        ("protocol list", "_qelsc2p_handle", lambda x: NonGenericList([1]).extend(x)),
    ]

    def test_errors_outside_exception_and_memory_errors_propagate(self):
        for error in (KeyboardInterrupt, SystemExit, MemoryError):
            for label, attribute, call in self.CALLS:
                with self.subTest(label, attribute=attribute, error=error.__name__):
                    with self.assertRaisesRegex(error, "^read %s$" % attribute):
                        call(raising(attribute, error))

    def test_other_exceptions_are_refusals(self):
        with self.assertRaises(TypeError) as caught:
            imaging.Rectangle(raising("_qelsc2p_handle", ValueError), imaging.Size(1, 1))
        self.assertEqual(len(caught.exception.args[0]), 3)  # one text per constructor
        with self.assertRaises(TypeError) as caught:
            imaging.ColorPalette.copy_palette(raising("__class__", ValueError), True)
        self.assertEqual(caught.exception.args[0][0], "can't build IColorPalette value from 'Raising'")
        self.assertEqual(Point._cast_to(raising("_qelsc2p_handle", ValueError)).status, 0)
        self.assertFalse(Point(1, 2) == raising("_qelsc2p_handle", ValueError))


RASTER_FILE = b"ZSRI" + struct.pack("<iiB3x", 1, 1, 32) + bytes(4)
# (label, the bound method, its values by name in order, the entry a call
# of them reaches), the objects made afresh for each call.
BY_POSITION_ROWS = [
    ("the first form", lambda: imaging.Image.get_file_format, lambda: {"file_path": "a.zsri"},
     "call_000_GetFileFormat"),
    ("the next form after a refusal", lambda: imaging.Image.get_file_format,
     lambda: {"stream": io.BytesIO(RASTER_FILE)}, "call_001_GetFileFormat"),
    ("the only form", lambda: imaging.FontSettings.set_fonts_folder, lambda: {"font_folder": "fonts"},
     "call_000_SetFontsFolder"),
    ("an instance method", lambda: imaging.Rectangle(0, 0, 4, 4).contains, lambda: {"point": Point(1, 1)},
     "call_001_Contains"),
    ("an instance method's next form", lambda: imaging.Rectangle(0, 0, 4, 4).contains,
     lambda: {"rect": imaging.Rectangle(1, 1, 9, 1)}, "call_002_Contains"),
    # Its bytes form is not plain (it borrows a buffer), and a later plain
    # form of one value, the array of doubles, would take the bytes too.
    ("the first form of its arity takes a buffer",
     lambda: imaging.fileformats.tiff.filemanagement.TiffStreamWriter(imaging.StreamContainer(io.BytesIO())).write,
     lambda: {"data": b"ab"}, "call_001_Write"),
]


def reached(call, *args, **kwargs):
    """What the call answers and the method entries it reaches."""
    standin.clear_call_log()
    standin.enable_call_log()
    try:
        answer = call(*args, **kwargs)
    finally:
        standin.enable_call_log(False)
    return answer, [line.rsplit(".", 1)[1] for line in standin.call_log() if ".call_" in line]


class ValuesByPositionTest(ManagedTestCase):
    """A call of values by position converts them straight into the first
    form of its arity; the same call by keyword takes the whole selection.
    Both answer alike from the same form, and a refusal leaves the selection
    as it was."""

    def test_by_position_as_by_keyword(self):
        for label, method, values, entry in BY_POSITION_ROWS:
            with self.subTest(label):
                by_keyword = reached(method(), **values())
                self.assertEqual(by_keyword[1], [entry])
                self.assertEqual(reached(method(), *values().values()), by_keyword)

    def test_refusals(self):
        # The only form keeps its converter's error; among several each
        # form's text is listed, in order.
        with self.assertRaisesRegex(TypeError, "^can't build String from 'int'$"):
            imaging.FontSettings.set_fonts_folder(5)
        with self.assertRaises(TypeError) as caught:
            imaging.Image.get_file_format(5)
        texts = caught.exception.args[0]
        self.assertEqual((len(texts), texts[0]), (2, "can't build String from 'int'"))


class FilledRecordTest(ManagedTestCase):
    def test_record_released_when_the_call_raises(self):
        handed_out = object()
        native.hand_out(handed_out)
        count = sys.getrefcount(handed_out)
        with self.assertRaisesRegex(RuntimeError, "after filling"):
            native.fills_then_raises()
        self.assertEqual(sys.getrefcount(handed_out), count)


# PyMethodDef's flags, read through a built-in function's definition
# (PyCFunctionObject: the object's head, then m_ml).
METH_STATIC = 0x0020
FLAGS_OFFSET = 2 * ctypes.sizeof(ctypes.c_void_p)


def definition_flags(function):
    definition = ctypes.c_void_p.from_address(id(function) + object.__basicsize__).value
    return ctypes.c_int.from_address(definition + FLAGS_OFFSET).value


def plain_static_functions():
    """(label, function) of every static method a wrapper type's dictionary
    holds as a plain built-in function, and every mixed method's static
    form, over every namespace."""
    found, modules = [], [imaging]
    for module in modules:
        dir(module)  # registers its types
        for value in list(vars(module).values()):
            if isinstance(value, type(imaging)) and value not in modules:
                modules.append(value)
            elif isinstance(value, type) and value.__module__.startswith("zorvik."):
                for name, member in list(vars(value).items()):
                    if isinstance(member, types.BuiltinFunctionType):
                        found.append(("%s.%s" % (value.__qualname__, name), member))
                    elif type(member).__name__ == "_MixMethodDescrType":
                        found.append(("%s.%s" % (value.__qualname__, name), getattr(value, name)))
    return found


class PlainStaticFunctionTest(ManagedTestCase):
    """A static method is called as a plain function, whose definition keeps
    only its calling convention's flags: from 3.11 the interpreter's
    specialised call of a built-in takes no function whose flags say more,
    and deoptimises every call of it."""

    def test_every_static_function_keeps_its_conventions_flags_alone(self):
        functions = plain_static_functions()
        names = {label for label, _ in functions}
        # The kinds: generated static methods, a static property's setter,
        # the builtins, a mixed method's static form.
        for label in ("Image.get_file_format", "InterruptMonitor.set_thread_local_instance", "Point._cast_to",
                      "Rectangle.inflate", "FontSettings.set_fonts_folder"):
            self.assertIn(label, names)
        flagged = [label for label, function in functions if definition_flags(function) & METH_STATIC]
        self.assertEqual(flagged, [])

    @unittest.skipIf(sys.version_info < (3, 11), "the interpreter specialises calls from 3.11")
    def test_the_interpreter_specialises_a_static_call(self):
        def call(path):
            return imaging.Image.get_file_format(path)

        for _ in range(64):
            call("a.zsri")
        names = [instruction.opname for instruction in dis.get_instructions(call, adaptive=True)]
        self.assertIn("CALL_BUILTIN_FAST_WITH_KEYWORDS" if sys.version_info >= (3, 12)
                      else "PRECALL_BUILTIN_FAST_WITH_KEYWORDS", names)


# Crashed before their mends: run in fresh interpreters.
class CrashTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            # a static member whose value the entry hands out in a record
            ("handed_out = object(); native.hand_out(handed_out); print(native.filled_static() is handed_out)",
             "True"),
            # the interpreter's parser gets a converter pair for each of sixteen parameters
            ("print(native.sixteen(**{chr(ord('a') + i): i for i in range(16)}))", "120"),
        ]
        for code, printed in cases:
            with self.subTest(code):
                proc = run_python("import _wrapper_calls as native", code)
                self.assertEqual((proc.returncode, proc.stdout.decode().strip()), (0, printed), proc.stderr)


# Fails each allocation of an operation in turn, `ROUNDS` times over:
# prints one outcome per point and the allocated blocks and live handles the
# rounds left behind.
SWEEP = """
    import gc, sys
    import _testcapi
    import _wrapper_calls as native
    import zorvik.imaging
    from support import standin

    def sweep(operation, outcome, points, rounds):
        seen = set()
        for round in range(rounds + 1):
            if round == 1:  # after a round that filled the interpreter's caches
                handles = standin.live_handles()
                gc.collect()
                blocks = sys.getallocatedblocks()
            for n in range(points):
                _testcapi.set_nomemory(n, n + 1)
                try:
                    value = operation()
                except MemoryError:
                    _testcapi.remove_mem_hooks()
                    seen.add("MemoryError")
                else:
                    _testcapi.remove_mem_hooks()
                    seen.add(str(outcome(value)))
                value = None
        gc.collect()
        print(sorted(seen))
        print(sys.getallocatedblocks() - blocks, standin.live_handles() - handles)
"""
ROUNDS = 20


@nomemory.needs_hook
class MemoryFailureTest(unittest.TestCase):
    def sweep(self, operation, outcome, points=40):
        proc = run_python(SWEEP, "sweep(%s, %s, %d, %d)" % (operation, outcome, points, ROUNDS))
        self.assertEqual(proc.returncode, 0, proc.stderr)
        outcomes, left = proc.stdout.decode().splitlines()
        blocks, handles = map(int, left.split())
        # A leak on a failure path grows with the rounds.
        self.assertLess(blocks, ROUNDS // 2, proc.stdout)
        self.assertEqual(handles, 0, proc.stdout)
        return eval(outcomes)

    def test_keyword_construction_never_picks_another_constructor(self):
        outcomes = self.sweep("lambda: zorvik.imaging.Rectangle(x=1, y=2, width=3, height=4)",
                              "lambda r: (r.x, r.y, r.width, r.height)")
        self.assertEqual(outcomes, ["(1, 2, 3, 4)", "MemoryError"])

    def test_failure_paths_leak_nothing(self):
        cases = [
            # the second of two bytes-like arguments finds no buffer record
            ("lambda: native.two_buffers(b'a', b'b')", "repr"),
            # the keeper of the handle an extra binding hands out
            ("zorvik.imaging.Point._qelsc2p_gettpextrabind", "lambda keeper: type(keeper).__name__"),
        ]
        for operation, outcome in cases:
            with self.subTest(operation):
                self.assertIn("MemoryError", self.sweep(operation, outcome))


if __name__ == "__main__":
    unittest.main()
