"""Retired handles go once no running call may use them: a wrapper
re-initialised again and again while a call waits for a file object's
readinto, in another thread or inside that call's own callback, or while
another thread's call converts its result, keeps the live handles bounded,
while what the waiting call took before it waited, and what a call still
converting its arguments may hand over, stays valid until it ends.  A call's
end looks at each entry it releases once."""
import io
import threading
import unittest

import _wrapper_calls as native
import zorvik.imaging as imaging
from support import nomemory, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle

REINITIALISATIONS = 2000
# Handles a run of re-initialisations may leave live at most: the point's
# first one (whose birth is not known) and a few kept by the ending calls.
BOUND = 8


class WaitingFile(io.RawIOBase):
    """A readable file whose readinto runs `during` first."""

    def __init__(self, during):
        super().__init__()
        self.during = during

    def readable(self):
        return True

    def readinto(self, buffer):
        self.during()
        memoryview(buffer)[:1] = b"x"
        return 1


def reinitialise(point):
    for i in range(REINITIALISATIONS):
        point.__init__(i, 4)


class RetiredHandlesTest(unittest.TestCase):
    def check_bad_handles(self):
        before = standin.bad_handle_count()
        self.addCleanup(lambda: self.assertEqual(standin.bad_handle_count(), before, "a released handle was used"))

    def test_another_thread_re_initialising_while_a_call_waits(self):
        self.check_bad_handles()
        entered, go, seen = threading.Event(), threading.Event(), {}

        def wait():
            entered.set()
            go.wait(30)  # without the interpreter lock

        container = imaging.StreamContainer(WaitingFile(wait))
        container_handle = inline_handle(container)
        reader = threading.Thread(target=lambda: seen.update(read=container.read(bytearray(1))))
        reader.start()
        try:
            self.assertTrue(entered.wait(30))
            point = imaging.Point(1, 2)
            before = standin.live_handles()
            reinitialise(point)
            seen["grown"] = standin.live_handles() - before
            # The waiting call's own instance, re-initialised: its handle
            # stays until that call ends.
            container.__init__(io.BytesIO(b"y"))
            seen["instance kept"] = standin.is_live(container_handle)
        finally:
            go.set()
            reader.join(30)
        self.assertLessEqual(seen["grown"], BOUND)
        self.assertEqual((seen["instance kept"], seen["read"]), (True, 1))
        self.assertFalse(standin.is_live(container_handle))
        self.assertEqual((point.x, point.y), (REINITIALISATIONS - 1, 4))

    def test_a_callback_re_initialising_inside_a_long_call(self):
        self.check_bad_handles()
        point, seen = imaging.Point(1, 2), {}

        def during():
            before = standin.live_handles()
            reinitialise(point)
            seen["grown"] = standin.live_handles() - before
            container.__init__(io.BytesIO(b"y"))
            seen["instance kept"] = standin.is_live(container_handle)

        container = imaging.StreamContainer(WaitingFile(during))
        container_handle = inline_handle(container)
        self.assertEqual(container.read(bytearray(1)), 1)
        self.assertLessEqual(seen["grown"], BOUND)
        self.assertIs(seen["instance kept"], True)
        self.assertFalse(standin.is_live(container_handle))



class HeldCall:
    """`call(hold)` in another thread, where `hold` (Python code the call's
    conversion runs) waits until the block ends."""

    def __init__(self, call):
        self.call, self.entered, self.go, self.seen = call, threading.Event(), threading.Event(), {}

    def hold(self):
        self.entered.set()
        self.go.wait(30)  # without the interpreter lock
        return "answer"

    def __enter__(self):
        self.thread = threading.Thread(target=lambda: self.seen.update(answer=self.call(self.hold)))
        self.thread.start()
        if not self.entered.wait(30):
            raise AssertionError("the held call never ran its conversion")
        return self

    def end(self):
        self.go.set()
        self.thread.join(30)

    def __exit__(self, *exc):
        self.end()


def held_result(hold):
    native.hand_out(hold)
    return native.calls_result()  # the result's conversion calls `hold`


class ConvertingCallsTest(unittest.TestCase):
    def setUp(self):
        before = standin.bad_handle_count()
        self.addCleanup(lambda: self.assertEqual(standin.bad_handle_count(), before, "a released handle was used"))

    def test_a_call_converting_its_result_keeps_nothing_another_thread_retires(self):
        point = imaging.Point(1, 2)
        first = inline_handle(point)
        with HeldCall(held_result) as held:
            point.__init__(0, 4)
            first_released = not standin.is_live(first)
            before = standin.live_handles()
            reinitialise(point)
            grown = standin.live_handles() - before
        self.assertEqual(held.seen["answer"], "answer")
        self.assertTrue(first_released, "the replaced handle waited for the converting call")
        self.assertLessEqual(grown, BOUND)

    def test_a_call_converting_an_argument_keeps_what_another_thread_retires(self):
        point = imaging.Point(1, 2)
        first = inline_handle(point)
        with HeldCall(native.calls_argument) as held:
            point.__init__(0, 4)
            kept = standin.is_live(first)
        self.assertEqual(held.seen["answer"], None)
        self.assertTrue(kept, "a handle the call may still hand over went")
        self.assertFalse(standin.is_live(first))

    def test_an_end_looks_at_each_entry_it_releases_once(self):
        # The entries another thread retires while a call converts an
        # argument are all that call's end has to release.
        point = imaging.Point(1, 2)
        base = standin.live_handles()
        with HeldCall(native.calls_argument) as held:
            reinitialise(point)
            kept = standin.live_handles() - base
            looked_before = native.entries_looked_at()
            held.end()
            looked = native.entries_looked_at() - looked_before
        self.assertGreaterEqual(kept, REINITIALISATIONS)
        self.assertLessEqual(standin.live_handles() - base, BOUND)
        self.assertLessEqual(looked, REINITIALISATIONS + BOUND)

    @nomemory.needs_hook
    def test_an_end_without_memory_releases_what_it_can_and_a_later_end_the_rest(self):
        # The call's own argument re-initialises the point, so its end has
        # every replaced handle to release, and from the argument's last step
        # on every allocation fails: that end's room for them among them.
        import _testcapi
        point = imaging.Point(1, 2)
        base = standin.live_handles()
        remove = _testcapi.remove_mem_hooks

        def argument():
            reinitialise(point)
            _testcapi.set_nomemory(0, 0)

        native.calls_argument(argument)
        remove()
        left = standin.live_handles() - base
        imaging.Point(3, 4)  # a later call's end
        self.assertGreaterEqual(left, REINITIALISATIONS - 32, "the end without memory released more than it had room for")
        self.assertLess(left, REINITIALISATIONS, "the end without memory released nothing")
        self.assertLessEqual(standin.live_handles() - base, BOUND)
        self.assertEqual(point.x, REINITIALISATIONS - 1)


if __name__ == "__main__":
    unittest.main()
