"""What a call keeps is what it took: the handles it read from wrappers (its
instance, its arguments, what a callback's answer gave it) stay valid until
it ends, whatever re-initialises those wrappers meanwhile, on any thread.
Every other handle given up is released at once, whatever other calls run,
convert or wait.  A table over the kinds of call site, each held in Python
code it runs; a call's end looks at each thing it took once; a release's
Python code finds the structures whole; without memory a retirement fails
cleanly; a forked child lets go of what the other threads' calls held."""
import collections
import ctypes
import io
import os
import struct
import sys
import threading
import unittest

import _core_objects
import _wrapper_calls as native
import zorvik.imaging as imaging
from support import nomemory, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import HEADER, inline_handle
from test_callback_waits import Index  # an index whose __index__ runs a hook

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench"))
from call_records import Items  # noqa: E402  (bench/ is not a package)

REINITIALISATIONS = 2000
# Live handles a run of re-initialisations may leave beyond what the held
# calls took: the newest handle and a few the calls in flight hold.
BOUND = 8
# Points a call takes before its Python code runs, fewer than it takes
# before it enters them: entering them all grows the table of takers.
TAKEN = 200
# Items of a Python sequence the managed side keeps once read: it drops the
# earlier ones as it reads on.
KEPT_ITEMS = 16


def retires_a_taken_point():
    point = imaging.Point(5, 6)
    point.x  # taken by a call of its own: its retirement looks for takers
    handle = inline_handle(point)
    point.__init__(7, 8)
    return standin.object_text(handle) != "{X=5,Y=6}" and (point.x, point.y) == (7, 8)


def drops_taken_points_inside_a_call():
    # The managed side drops each point it read but the last KEPT_ITEMS:
    # each goes inside the call that took it.
    graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
    base = standin.live_handles()
    graphics.draw_lines(pen, Items(3 * KEPT_ITEMS, lambda i: imaging.Point(i, 1)))
    imaging.NonGenericList(Items(32, int))
    return standin.live_handles() - base <= BOUND


# What a child forked while another thread's call is the mark of the entered
# calls does first.
FORKED_FIRST_ROWS = [("a child forked beside a held call entered: its first retirement", retires_a_taken_point),
                     ("a child forked beside a held call entered: its first deallocation",
                      drops_taken_points_inside_a_call)]


class HookedFile(io.RawIOBase):
    """A seekable file over `data` whose methods named in `hooked` run `hook`
    first."""

    def __init__(self, data, hook, *hooked):
        super().__init__()
        self.data, self.at, self.hook, self.hooked = bytearray(data), 0, hook, hooked

    def _reached(self, name):
        if name in self.hooked:
            self.hook()

    def readable(self):
        return True

    def writable(self):
        return True

    def seekable(self):
        return True

    def readinto(self, buffer):
        self._reached("readinto")
        view = memoryview(buffer).cast("B")
        chunk = self.data[self.at:self.at + view.nbytes]
        view[:len(chunk)] = chunk
        self.at += len(chunk)
        return len(chunk)

    def seek(self, offset, whence=0):
        self._reached("seek")
        self.at = {0: 0, 1: self.at, 2: len(self.data)}[whence] + offset
        return self.at

    def tell(self):
        return self.at

    def truncate(self, size=None):
        self._reached("truncate")
        del self.data[self.at if size is None else size:]
        return len(self.data)


def detached_handle(wrapper):
    """The wrapper's handle, which the wrapper no longer owns."""
    handle = inline_handle(wrapper)
    ctypes.c_void_p.from_address(id(wrapper) + HEADER).value = None
    return handle


class Hooked:
    """A foreign argument: its `_qelsc2p_handle`, which the argument's lookup
    reads, runs `hook` and gives a safe target handle of `make()`'s object."""

    def __init__(self, hook, make):
        self.hook, self.make = hook, make

    @property
    def _qelsc2p_handle(self):
        self.hook()
        return _core_objects.new_safe_handle(detached_handle(self.make()))


class Palette:
    """A Python colour palette whose `get_color` re-initialises its colour
    before it answers with it."""

    def __init__(self, colour):
        self.colour = colour

    def get_color(self, index):
        self.colour.__init__()
        return self.colour


GET_COLOR = 14  # IColorPalette.get_color's reverse entry: its answer is a VariantArg


def answered_handle(result):
    kind, handle = struct.unpack_from("=I4xQ", result)
    return handle


# A kind of call site held in Python code it runs: `run(hold)` makes the
# call's objects and gives (the object whose handle the call takes before it
# holds, or None; the call; what the call took, once it holds; what its
# answer is without another thread's changes); `again` re-initialises that
# object.
Site = collections.namedtuple("Site", "label run again", defaults=(None,))


def reinit_point(point, i):
    point.__init__(i, 4)




def reinit_container(container, i):
    container.__init__(io.BytesIO(b"y"))


def reinit_colour(colour, i):
    colour.__init__()


def container_site(hooked, use, answer):
    def run(hold):
        file = HookedFile(b"abcdefg", hold, hooked)
        container = imaging.StreamContainer(file)
        taken = inline_handle(container)
        return container, lambda: use(container, file), lambda: taken, answer
    return run


def read_one(container, file):
    buffer = bytearray(1)
    return container.read(buffer), bytes(buffer)


def set_length(container, file):
    container.length = 4
    return len(file.data)


def point_site(call, answer):
    """`call(point, a size held in its lookup)`."""
    def run(hold):
        point = imaging.Point(1, 2)
        taken = inline_handle(point)
        return point, lambda: call(point, Hooked(hold, lambda: imaging.Size(5, 6))), lambda: taken, answer
    return run


def reverse_answer_site(hold):
    colour, seen = imaging.Color.from_argb(1, 2, 3, 4), {}

    def body():
        answer, result, _ = standin.reverse_call(GET_COLOR, Palette(colour), 1)
        seen["answer"], seen["taken"] = answer, answered_handle(result)
        hold()

    def call():
        native.calls_argument(body)
        return seen["answer"]
    return colour, call, lambda: seen["taken"], 1


def list_site(key):
    def run(hold):
        items = imaging.NonGenericList([1, 2, 3])
        return None, lambda: items[key(hold)], None, None
    return run


# Sites whose call takes a handle before its Python code runs, and how that
# object is re-initialised.
TAKING_ROWS = [
    Site("method: a StreamContainer's read, held in the file's readinto",
         container_site("readinto", read_one, (1, b"a")), reinit_container),
    Site("property read: a StreamContainer's length, held in the file's seek",
         container_site("seek", lambda container, file: container.length, 7), reinit_container),
    Site("property write: a StreamContainer's length, held in the file's truncate",
         container_site("truncate", set_length, 4), reinit_container),
    Site("static: Point.add(point, size), held in the size's lookup",
         point_site(lambda point, size: vars_of(imaging.Point.add(point, size)), (6, 8)), reinit_point),
    Site("constructor: Rectangle(point, size), held in the size's lookup",
         point_site(lambda point, size: vars_of(imaging.Rectangle(point, size)), (1, 2)), reinit_point),
    Site("a reverse entry's answer, the call held after the callback", reverse_answer_site, reinit_colour),
]
# Sites whose call takes its instance's handle only after its Python code.
OTHER_ROWS = [
    Site("a list surface's item, held in the index's __index__", list_site(lambda hold: Index(hold, 0))),
    Site("a list surface's slice, held in its start's __index__",
         list_site(lambda hold: slice(Index(hold, 0), 2))),
]


def vars_of(value):
    return value.x, value.y


class HeldCall:
    """The site's call in another thread, held in its Python code until the
    block ends."""

    def __init__(self, site):
        self.site, self.entered, self.go, self.seen = site, threading.Event(), threading.Event(), {}

    def hold(self):
        self.entered.set()
        self.go.wait(30)  # without the interpreter lock

    def __enter__(self):
        self.victim, call, self.took, self.answer = self.site.run(self.hold)
        def run():
            try:
                self.seen["answer"] = call()
            except BaseException as error:  # noqa: B036 - the test reads it
                self.seen["error"] = error
                self.entered.set()
        self.thread = threading.Thread(target=run)
        self.thread.start()
        if not self.entered.wait(30):
            raise AssertionError("the held call never ran its Python code")
        return self

    def end(self):
        self.go.set()
        self.thread.join(30)
        # The managed side holds the site's Python objects, which hold this:
        # a cycle the collector cannot see.
        self.victim = self.took = None
        if "error" in self.seen:
            raise self.seen["error"]

    def __exit__(self, *exc):
        self.end()


def reinitialise(point, count=REINITIALISATIONS, again=reinit_point):
    for i in range(count):
        again(point, i)


class HeldSitesTest(unittest.TestCase):
    def setUp(self):
        before = standin.bad_handle_count()
        self.addCleanup(lambda: self.assertEqual(standin.bad_handle_count(), before, "a released handle was used"))

    def test_what_another_thread_retires_goes_while_a_call_is_held(self):
        for site in TAKING_ROWS + OTHER_ROWS:
            with self.subTest(site.label):
                point = imaging.Point(1, 2)
                first = inline_handle(point)
                with HeldCall(site) as held:
                    before = standin.live_handles()
                    reinitialise(point)
                    grown = standin.live_handles() - before
                    # A released value may have come back for another object.
                    first_released = standin.object_text(first) != "{X=1,Y=2}"
                self.assertTrue(first_released, "a handle the held call never took waited for it")
                self.assertLessEqual(grown, BOUND)
                if held.answer is not None:
                    self.assertEqual(held.seen["answer"], held.answer)

    def test_what_a_held_call_took_stays_until_it_ends(self):
        for site in TAKING_ROWS:
            with self.subTest(site.label):
                with HeldCall(site) as held:
                    taken = held.took()
                    before = standin.live_handles()
                    reinitialise(held.victim, 200, site.again)
                    kept = standin.is_live(taken)
                    grown = standin.live_handles() - before
                    held.end()
                    released = not standin.is_live(taken)
                self.assertTrue(kept, "a handle the held call took went")
                self.assertLessEqual(grown, BOUND, "more than what the call took was kept")
                self.assertEqual(held.seen["answer"], held.answer, "the call reached another object")
                self.assertTrue(released, "what the call took outlived it")


class Reinitialising:
    """What re-initialises every point of a list the call took before it."""

    def __init__(self, points):
        self.points = points

    def __call__(self):
        for i, point in enumerate(self.points):
            point.__init__(i, 4)
        self.live = standin.live_handles()


class Dropping(io.RawIOBase):
    """A file whose finaliser, run as the managed stream that holds it goes,
    re-initialises a point and makes a call."""

    def __init__(self, point, seen):
        super().__init__()
        self.point, self.seen = point, seen

    def readable(self):
        return True

    def __del__(self):
        self.point.__init__(5, 6)
        self.seen["sum"] = vars_of(imaging.Point.add(self.point, imaging.Size(1, 1)))


def memory_sweep(case, body, starts=120, after=0):
    """For each allocation in turn, body(points, fail) run inside a
    draw_lines that took TAKEN points one by one, not yet entered where the
    takers are looked up, and takes `after` more once it returns: fail()
    makes that allocation fail, the hook removed once the call has ended;
    `case` checks each run.  Each run's outcome: "refused" when a MemoryError reached the
    caller (through the managed side's error when Python code the call
    ran raised it), else "done"."""
    import _testcapi
    graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
    outcomes = set()
    for start in range(starts):
        points = [imaging.Point(i, 1) for i in range(TAKEN + after + 1)]
        base = standin.live_handles()

        def item(i, start=start):
            if i == TAKEN:
                body(points, lambda: _testcapi.set_nomemory(start, start + 1))
            return points[i]
        try:
            graphics.draw_lines(pen, Items(TAKEN + after + 1, item))
        except MemoryError:
            outcomes.add("refused")
        except RuntimeError as error:
            case.assertTrue(str(error).endswith("MemoryError\n"), str(error))
            outcomes.add("refused")
        else:
            outcomes.add("done")
        finally:
            _testcapi.remove_mem_hooks()
        for i, point in enumerate(points):
            case.assertIn(point and vars_of(point), [(i, 1), (7, 8), None])
        del points, item
        imaging.NonGenericList(Items(32, int))  # what the module kept of the items goes
        case.assertLessEqual(standin.live_handles() - base, BOUND, "a run left handles held")
        case.assertEqual(native.taken_entries(), 0, "a run left takes entered")
    return outcomes


class CallEndsTest(unittest.TestCase):
    def setUp(self):
        before = standin.bad_handle_count()
        self.addCleanup(lambda: self.assertEqual(standin.bad_handle_count(), before, "a released handle was used"))

    def test_an_end_looks_at_each_thing_its_call_took_once(self):
        graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
        points = [imaging.Point(i, 1) for i in range(REINITIALISATIONS)]
        hook = Reinitialising(points)
        base = standin.live_handles()
        looked_before = native.entries_looked_at()
        graphics.draw_lines(pen, points + [Hooked(hook, lambda: imaging.Point(0, 0))])
        looked = native.entries_looked_at() - looked_before
        self.assertGreaterEqual(hook.live - base, REINITIALISATIONS, "the call let go of what it took")
        self.assertLessEqual(standin.live_handles() - base, BOUND)
        self.assertLessEqual(looked, REINITIALISATIONS + BOUND)

    def test_a_release_running_python_code_finds_the_calls_whole(self):
        # The held call's instance, re-initialised, is released as the call
        # ends: the managed stream drops the file, whose finaliser
        # re-initialises a point and calls the module.
        point, seen = imaging.Point(1, 2), {}
        container = imaging.StreamContainer(Dropping(point, seen))
        site = Site("held", lambda hold: (None, lambda: native.calls_argument(
            lambda: (container.__init__(io.BytesIO(b"y")), hold())), None, None))
        with HeldCall(site):
            pass
        self.assertEqual(seen.get("sum"), (6, 7))
        base = standin.live_handles()
        reinitialise(point)
        self.assertLessEqual(standin.live_handles() - base, BOUND)

    @nomemory.needs_hook
    def test_a_retirement_without_memory_fails_cleanly(self):
        # A re-initialisation whose replaced handle a running call took needs
        # memory to enter what the call took: at each allocation in turn it
        # fails, the point keeps either value whole, what the call took stays
        # until it ends, and nothing is left held.
        def body(points, fail):
            kept = inline_handle(points[1])
            fail()
            try:
                points[0].__init__(7, 8)
            except MemoryError:
                refused.append(True)
            finally:
                import _testcapi
                _testcapi.remove_mem_hooks()
            points[1].__init__(7, 8)
            held.append(standin.object_text(kept) == "{X=1,Y=1}")

        refused, held = [], []
        self.assertEqual(memory_sweep(self, body), {"done"})
        self.assertTrue(refused, "no retirement needed memory")
        self.assertNotIn(False, held, "a take was lost")

    @nomemory.needs_hook
    def test_a_deallocation_without_memory_loses_no_take(self):
        # A taken point that goes while the call runs finds no memory to
        # enter what the calls took: it clears its own slots instead.  Its
        # released value may come back to a new point, which no running
        # call took; every other take stays.
        def body(points, fail):
            kept, gone = inline_handle(points[1]), inline_handle(points[5])
            fail()
            points[5] = None
            import _testcapi
            _testcapi.remove_mem_hooks()
            again = imaging.Point(0, 0)
            came_back.append(inline_handle(again) == gone)
            again.__init__(7, 8)
            released.append(standin.object_text(gone) != "{X=0,Y=0}")
            points[1].__init__(7, 8)
            held.append(standin.object_text(kept) == "{X=1,Y=1}")

        came_back, released, held = [], [], []
        memory_sweep(self, body)
        self.assertNotIn(False, released, "the value that came back was held for its earlier life")
        self.assertNotIn(False, held, "a take was lost")
        if standin.reuse_enabled():
            self.assertIn(True, came_back)

    @nomemory.needs_hook
    def test_a_call_without_memory_takes_and_ends_cleanly(self):
        # Past a retirement the call enters each handle as it takes it, and
        # its end takes its entries out: at each allocation in turn the take
        # fails with MemoryError or the end lets go of all the same.
        def body(points, fail):
            points[TAKEN - 1].__init__(7, 8)  # from here on the call enters each take
            fail()

        self.assertEqual(memory_sweep(self, body, 200, after=40), {"refused", "done"})

    @unittest.skipUnless(hasattr(os, "fork"), "needs fork()")
    def test_a_forked_child_lets_go_of_what_the_other_threads_calls_took(self):
        site = TAKING_ROWS[0]  # a StreamContainer's read, held
        with HeldCall(site) as held:
            taken = held.took()
            held.victim.__init__(io.BytesIO(b"y"))
            reader, writer = os.pipe()
            child = os.fork()
            if child == 0:
                try:
                    kept = standin.is_live(taken)
                    imaging.Point(3, 4)  # a call's end in the child
                    os.write(writer, b"%d%d" % (kept, standin.is_live(taken)))
                finally:
                    os._exit(0)
            os.close(writer)
            answer = os.read(reader, 2)
            os.close(reader)
            os.waitpid(child, 0)
            kept_here = standin.is_live(taken)
        self.assertEqual(answer, b"10", "the child kept what the lost thread's call took")
        self.assertTrue(kept_here)
        self.assertFalse(standin.is_live(taken))


    def test_a_call_that_enters_each_take_enters_every_one_beside_kept_objects(self):
        # Once a retirement entered it, a call enters each handle it takes,
        # whatever its record does meanwhile: its items alternate fresh
        # points (dropped once read), objects it keeps (what a safe target
        # handle gives) and points re-initialised by the next item, which
        # stay until it ends.
        graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
        kept, held = [imaging.Point(i, 1) for i in range(200)], []
        keeper = Hooked(lambda: None, lambda: imaging.Point(0, 0))
        warm = imaging.Point(1, 1)
        warm.x  # taken by a call of its own: its retirement looks for takers

        def item(i):
            if i == 0:
                warm.__init__(0, 0)  # enters what the calls took so far
            step, k = i % 3, i // 3
            if step == 0:
                return imaging.Point(i, 2)
            if step == 1:
                return keeper
            old = inline_handle(kept[k])
            kept[k - 1].__init__(7, 8) if k > 0 else None
            held.append(k == 0 or standin.object_text(previous[0]) == "{X=%d,Y=1}" % (k - 1))
            previous[:] = [old]
            return kept[k]
        previous = [0]
        graphics.draw_lines(pen, Items(3 * len(kept), item))
        imaging.NonGenericList(Items(32, int))
        self.assertNotIn(False, held, "a take after a kept object was not entered")
        self.assertEqual(native.taken_entries(), 0)

    def test_a_call_a_retirement_entered_enters_each_later_take(self):
        # A call that took more than a chunk is entered by a retirement
        # while its array has room: it keeps no object, and each point it
        # takes after is re-initialised by the next item, inside the call,
        # and stays until the call ends.
        graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
        first, later, held = [imaging.Point(i, 1) for i in range(300)], [imaging.Point(i, 2) for i in range(100)], []
        warm, olds = imaging.Point(1, 1), []
        warm.x  # taken by a call of its own: its retirement looks for takers

        def item(i):
            if i == len(first):
                warm.__init__(0, 0)  # enters what the call took so far
            if i < len(first):
                return first[i]
            k = i - len(first)
            if k > 0:
                later[k - 1].__init__(7, 8)
                held.append(standin.object_text(olds[-1]) == "{X=%d,Y=2}" % (k - 1))
            olds.append(inline_handle(later[k]))
            return later[k]
        base = standin.live_handles()
        graphics.draw_lines(pen, Items(len(first) + len(later), item))
        imaging.NonGenericList(Items(32, int))
        self.assertEqual(held, [True] * (len(later) - 1), "a take after the retirement was not entered")
        self.assertLessEqual(standin.live_handles() - base, BOUND, "what the call took outlived it")
        self.assertEqual(native.taken_entries(), 0)

    @unittest.skipUnless(hasattr(os, "fork"), "needs fork()")
    def test_a_child_forked_while_another_threads_call_is_the_mark_retires_and_deallocates(self):
        # A retirement beside another thread's held call enters them both;
        # as the retirement's own call ends, the held call is the newest one
        # entered.  The child forked then runs this thread only: its first
        # retirement, or its first deallocation of a taken point inside a
        # call, enters its own calls and works, and it exits cleanly.
        for label, first in FORKED_FIRST_ROWS:
            with self.subTest(label):
                marked = imaging.Point(1, 2)
                marked.x
                with HeldCall(TAKING_ROWS[0]):
                    marked.__init__(3, 4)  # enters the held call: the mark, once this call ends
                    reader, writer = os.pipe()
                    child = os.fork()
                    if child == 0:
                        try:
                            os.write(writer, b"%d" % first())
                        finally:
                            os._exit(0)
                    os.close(writer)
                    answer = os.read(reader, 1)
                    os.close(reader)
                    _, status = os.waitpid(child, 0)
                self.assertEqual((answer, status), (b"1", 0))

    @unittest.skipUnless(hasattr(os, "fork"), "needs fork()")
    def test_a_fork_inside_a_held_call_leaves_the_child_whole(self):
        # The child goes on inside the call that forked, beside another
        # thread's held call it lost: what the call took stays until it ends
        # there, what it drops or what no call took goes at once, and once
        # its calls have ended nothing is left entered.
        graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
        points = [imaging.Point(i, 1) for i in range(300)]
        parent, seen = os.getpid(), {}
        reader, writer = os.pipe()

        def item(i):
            if i == 299:
                seen["kept"], seen["gone"] = inline_handle(points[0]), inline_handle(points[1])
                if os.fork() == 0:
                    points[0].__init__(7, 8)
                    points[1] = None
                    fresh = imaging.Point(5, 5)
                    first = inline_handle(fresh)
                    fresh.__init__(6, 6)
                    seen["child"] = [standin.object_text(seen["kept"]) == "{X=0,Y=1}",
                                     standin.object_text(seen["gone"]) != "{X=1,Y=1}",
                                     standin.object_text(first) != "{X=5,Y=5}"]
            return points[i] or imaging.Point(0, 0)

        try:
            with HeldCall(TAKING_ROWS[0]):
                graphics.draw_lines(pen, Items(300, item))
                if os.getpid() != parent:
                    seen["child"] += [standin.object_text(seen["kept"]) != "{X=0,Y=1}", native.taken_entries() == 0]
                    os.write(writer, bytes(int(flag) for flag in seen["child"]))
                    os._exit(0)
        finally:
            if os.getpid() != parent:
                os._exit(1)
        os.close(writer)
        answer = os.read(reader, 16)
        os.close(reader)
        os.wait()
        self.assertEqual(list(answer), [1] * 5, "held by the call, the dropped point, the untaken one, "
                                                "the call's end, nothing entered")
        self.assertEqual(native.taken_entries(), 0)

if __name__ == "__main__":
    unittest.main()
