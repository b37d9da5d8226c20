"""Frames a thread's end must unwind through.  The interpreter's finalisation
ends a daemon thread wherever it next takes the interpreter lock: inside a
finaliser a collection runs at an allocation (up to 3.11 any allocation of a
tracked object may collect), or inside Python code a drop or a buffer's
release runs.  Each case puts that Python code at one chosen point of a call,
in four daemon threads looping it, and ends the process while they sleep
there (a flush of sys.stdout at exit that waits for their ends); the process
must exit cleanly, where a frame that cannot unwind aborts it.  The stand-in's
catch-alls around Python code are cases too: a task's body (the task must
be left as it was), a truncate's (in its file object's truncate, and in the
seek that puts the position back once that refused) and a reverse call's
(the text of a member's failure).  So are the drops made after a frame's
work: an entry's and a slice assignment's.  An exit() runs the runtime's
shutdown, which then drops nothing: on a thread while the main thread
returns, and on the main thread inside the drops an entry made wait."""
import subprocess
import sys
import unittest

from support import exits
from support.procs import run_python

# Only starts fresh interpreters.
REPEATABLE = False

RUNS = 3
TIMEOUT = 30

# `start(body)` runs body() in four daemon threads, forever.  `armed(call)`
# makes the next Python code `pause()` reaches on this thread sleep without
# the interpreter lock, once, then runs call(); `in_except(call)` does so
# inside an except block, where a new exception is made at once (to be
# chained), with a cycle whose finaliser pauses waiting and a collection due
# at the second allocation of a tracked object.  The main thread returns once
# each thread has run its body once; a thread that has waits at its gate in
# its next pause, or after two more bodies (support.exits: the lock is not
# handed over in turn), and the flush at exit opens the gates and lets the
# lock go until every thread is ended there (`wait_ended`).
PRELUDE = """
    import functools, gc, io, sys, threading, time
    import zorvik.imaging as imaging
    from support import standin

    local = threading.local()

    def pause(sleep=time.sleep, held=held):
        if getattr(local, "armed", False):
            local.armed = False
            sleep(0.01)
            held()

    def armed(call):
        local.armed = True
        try:
            call()
        except Exception:
            pass
        local.armed = False

    class Garbage:  # always one waiting: each finaliser leaves the next
        def __init__(self):
            self.cycle = self

        def __del__(self):
            Garbage()
            pause()

    def in_except(call):
        # Another thread's allocations would move the collection: each thread
        # keeps the lock from its padding to its pause.
        sys.setswitchinterval(1000)
        try:
            raise KeyError
        except KeyError:
            gc.collect()  # the waiting cycle stays: its finaliser made it
            pad = []  # one allocation short of a collection
            armed(call)

    started, looping = [], threading.Semaphore(0)

    def start(body):
        def forever():
            Garbage()
            body()
            looping.release()
            wait_in(body)
        for _ in range(4):
            thread = threading.Thread(target=forever, daemon=True)
            thread.start()
            started.append(thread.native_id)

    at_end = []  # what the flush at exit checks once the threads are ended

    class Out:
        def write(self, text):
            return len(text)

        def flush(self, wait_ended=wait_ended):
            wait_ended(started)
            while at_end:
                at_end.pop()()

    if sys.version_info < (3, 12):
        gc.set_threshold(1)
    """

END = """
    for _ in started:
        assert looping.acquire(timeout=TIMEOUT)
    sys.stdout = Out()
    """

# Up to 3.11: a collection at the new exception's allocation.
IN_EXCEPT = {
    "a managed error": "imaging.RasterImage.create(-1, 2)",
    "a managed error of a static member": "imaging.Image.load('/nonexistent/missing.png')",
    "a disposed image's property": "disposed.width",
}

REFUSED = {
    "a refused type's creation": "imaging.Color.from_argb(1)",
    "a refused type's static property": "imaging.Color.red",
}
REFUSED_BINDING = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Color_18668428:getsa_Red"

# 3.12 on: an item's buffer released by the call's converted element.
BUFFERS = """
    import _core_objects

    class Shared:  # a bytes-like item whose buffer's release runs Python code
        def __buffer__(self, flags):
            return memoryview(b"ab")

        def __release_buffer__(self, view):
            pause()

    array = _core_objects.wrap("sealed", standin.new_generic_array("728689B6", 3),
                               imaging._tiblor._generic._ArrayWrapper_728689B6)
    """
BUFFER_CALLS = {
    "an array's item set": "array.__setitem__(0, Shared())",
    "an array's `in`": "Shared() in array",
    "an array's index": "array.index(Shared())",
    "an array's count": "array.count(Shared())",
    "a Python sequence's item the managed side reads": "standin.py_generic_callback(110, 'pyseq', 'bytes', (Shared(),))",
}

# A call through functools.partial, which lends the call its stored
# arguments; the call's callback replaces the partial's state, so that the
# call's own tuple of a keyword call holds the last reference.
PARTIAL = """
    class Sink(io.RawIOBase):
        def writable(self):
            return True

        def write(self, buffer):
            save = local.save
            if save.args:
                save.__setstate__((save.func, (), {}, None))
            return len(memoryview(buffer))

        def __del__(self):
            pause()

    def through_partial(image=imaging.RasterImage.create(2, 2)):
        local.save = functools.partial(image.save, Sink())
        armed(lambda: local.save(options_base=None))
    """


# A task's body calls its Python state back, where each thread sleeps: a
# thread ended there leaves its task as it was, busy and not faulted.
TASKS = """
    import _core_objects
    tasks = imaging.asynctask

    class State(tasks.IAsyncTaskState):
        is_canceled, progress = False, imaging.progressmanagement.EventType.PROCESSING

        def indicate_progress(self, event_type, sleep=time.sleep):
            sleep(0.01)

        def increment_progress_max_value(self, value):
            pass

    running = {}

    def run_task():
        task = _core_objects.wrap("sealed", standin.new_task(State(), 1), tasks.IAsyncTask)
        running[threading.get_ident()] = task
        task.run_async()

    def left_as_they_were():
        states = [(task.is_busy, task.is_faulted) for task in list(running.values())]
        if (True, False) not in states or any(faulted for _, faulted in states):
            sys.stderr.write("tasks whose threads were ended: %r\\n" % states)

    at_end.append(left_as_they_were)
    start(run_task)
    """

# The runtime's shutdown on a thread that calls exit() (the lock released)
# while the main thread waits for the finaliser of a Python object the
# runtime kept, which would let the lock go for ever.  The shutdown at an
# exit() drops nothing, so the finaliser never runs and the exit ends the
# process there; a drop would run it on a thread without the lock.
SHUTDOWN = """
    import ctypes
    dropping = threading.Event()

    class Kept:
        def __del__(self, sleep=time.sleep):
            dropping.set()
            while True:
                sleep(0.01)

    assert standin.keep_pyobject(Kept())
    exiting = threading.Thread(target=ctypes.CDLL(None).exit, args=(0,), daemon=True)
    exiting.start()
    started.append(exiting.native_id)  # the flush at exit waits for its end
    dropping.wait()
    looping.release()  # it is at its work
    """

# The runtime's shutdown on the thread that calls exit() inside an entry's
# drops: one entry lets go of more blocks than wait in place, and the first
# one's finaliser exits, once exit() has destroyed that thread's
# thread_local objects (the drops still waiting are never made).  What the
# shutdown would drop there (the blocks still waiting, an object the
# stand-in keeps) says so on stderr.
EXIT_IN_DROPS = """
    import ctypes, os
    gif = imaging.fileformats.gif
    exiting = []

    class DroppedAtExit:
        def __del__(self, write=os.write, exiting=exiting):
            if exiting:
                write(2, b"dropped after exit() began\\n")

    class Block(gif.IGifBlock, DroppedAtExit):
        def save(self, stream):
            pass

    assert standin.keep_pyobject(DroppedAtExit())

    class Exits:
        def __del__(self, exit=ctypes.CDLL(None).exit, exiting=exiting):
            exiting.append(True)
            exit(0)

    image = gif.GifImage(gif.blocks.GifFrameBlock(2, 2))
    blocks = [Block() for _ in range(40)]
    blocks[0].exits = Exits()
    for block in blocks:
        image.add_block(block)
    del block, blocks
    image.clear_blocks()
    sys.stderr.write("clear_blocks() returned\\n")
    """


# A stream's truncate over a file object whose truncate refuses: the
# position goes back through its seek, where each thread sleeps, inside the
# failure's handler.
TRUNCATE_REFUSED = """
    class Refusing(io.BytesIO):
        refused = False

        def truncate(self, size=None):
            self.refused = True
            raise OSError("refused")

        def seek(self, *args):
            if self.refused:
                pause()
            return super().seek(*args)

    def truncate():
        container = imaging.StreamContainer(Refusing(b"0123456789"))
        armed(lambda: setattr(container, "length", 4))

    start(truncate)
    """

# The same truncate, each thread sleeping in the file object's truncate
# itself, inside the stream's failure handling.
TRUNCATE_CALLED = """
    class Truncating(io.BytesIO):
        def truncate(self, size=None):
            pause()
            return super().truncate(size)

    def truncate():
        container = imaging.StreamContainer(Truncating(b"0123456789"))
        armed(lambda: setattr(container, "length", 4))

    start(truncate)
    """

# A GIF image's Python block, whose finaliser is where each thread sleeps.
DYING_BLOCK = """
    gif = imaging.fileformats.gif

    class Block(gif.IGifBlock):
        def save(self, stream):
            pass

        def __del__(self):
            pause()
    """

# An entry that lets go of the last reference to a Python object: its
# finaliser runs once the entry's work is done.
ENTRY_DROPS = DYING_BLOCK + """
    def clear():
        image = gif.GifImage(gif.blocks.GifFrameBlock(2, 2))
        image.add_block(Block())
        armed(image.clear_blocks)

    start(clear)
    """

# A sequence of one item, which `make()` makes as it is read, and a managed
# array of byte arrays to assign it to.
ONE_ITEM = """
    import _core_objects

    class Making:
        def __init__(self, make):
            self.make = make

        def __len__(self):
            return 1

        def __getitem__(self, k):
            if k != 0:
                raise IndexError(k)
            return self.make()

    array = _core_objects.wrap("sealed", standin.new_generic_array("728689B6", 3),
                               imaging._tiblor._generic._ArrayWrapper_728689B6)
    """

# An array's slice assignment from a sequence that makes its items: the
# converted items hold the last references, and their finalisers, where
# each thread sleeps, run once the assignment's work is done.
SLICE_ITEMS = ONE_ITEM + """
    class Dying(bytes):
        def __del__(self):
            pause()

    start(lambda: armed(lambda: array.__setitem__(slice(0, 1), Making(lambda: Dying(b"ab")))))
    """

# An image re-initialised inside its own save, by the file's write: its
# former handle, which the save took, goes as the call ends, and with it the
# Python block the image held.
CALL_END = DYING_BLOCK + """
    class Reinitialising(io.RawIOBase):
        def writable(self):
            return True

        def write(self, data):
            local.image.__init__(gif.blocks.GifFrameBlock(2, 2))
            return memoryview(data).nbytes

    def save():
        local.image = gif.GifImage(gif.blocks.GifFrameBlock(2, 2))
        local.image.add_block(Block())
        armed(lambda: local.image.save(Reinitialising()))

    start(save)
    """

# A Python implementation's member that fails: the stand-in takes the
# failure's text, whose str() is where each thread sleeps.
MEMBER_FAILED = """
    class Failure(Exception):
        def __str__(self):
            pause()
            return "failed"

    class Mask(imaging.magicwand.imagemasks.IImageMask):
        def get_byte_opacity(self, x, y):
            raise Failure

    def apply():
        image = imaging.RasterImage.create(1, 1)
        armed(lambda: imaging.magicwand.RasterImageExtension.apply_mask(image, Mask()))

    start(apply)
    """


def cases():
    rows = []
    if sys.version_info < (3, 12):
        rows += [("%s inside an except block" % label, """
            with imaging.RasterImage.create(2, 2) as disposed:
                pass
            start(lambda: in_except(lambda: %s))
            """ % call, {}) for label, call in IN_EXCEPT.items()]
        rows += [("%s inside an except block" % label, "start(lambda: in_except(lambda: %s))" % call,
                  {"ZORVIK_STANDIN_FAIL_BIND": REFUSED_BINDING}) for label, call in REFUSED.items()]
    if sys.version_info >= (3, 12):
        rows += [(label, BUFFERS + "start(lambda: armed(lambda: %s))" % call, {})
                 for label, call in BUFFER_CALLS.items()]
    rows.append(("a keyword call through functools.partial", PARTIAL + "start(through_partial)", {}))
    rows.append(("a task's body calling its Python state", TASKS, {}))
    rows.append(("a truncate's put-back seek after its file object refused", TRUNCATE_REFUSED, {}))
    rows.append(("a truncate's call of its file object", TRUNCATE_CALLED, {}))
    rows.append(("a finaliser of what an entry let go of", ENTRY_DROPS, {}))
    rows.append(("an array's slice assignment's converted items", SLICE_ITEMS, {}))
    rows.append(("the failure text of a Python implementation's member", MEMBER_FAILED, {}))
    rows.append(("a call's end releasing what was retired while it ran", CALL_END, {}))
    rows.append(("the runtime's shutdown on a thread that calls exit()", SHUTDOWN, {}))
    rows.append(("the runtime's shutdown inside an entry's drops beyond those in place", EXIT_IN_DROPS, {}))
    return rows


def check_case(test, case, variables, runs=RUNS):
    """The case's runs, each judged: a clean exit in time."""
    for _ in range(runs):
        try:
            done = run_python(exits.WAIT_ENDED, "TIMEOUT = %r" % (TIMEOUT / 3), PRELUDE, case, END,
                              timeout=TIMEOUT, **variables)
        except subprocess.TimeoutExpired:
            test.fail("the interpreter did not exit")
        stderr, tolerated = exits.outcome(done.stderr.decode())
        test.assertIn(done.returncode, exits.statuses(0, tolerated), stderr[-3000:])
        test.assertEqual(stderr, "")


class ExitFramesTest(unittest.TestCase):
    def test_threads_ended_at_each_point_exit_cleanly(self):
        for label, case, variables in cases():
            with self.subTest(label):
                check_case(self, case, variables)


if __name__ == "__main__":
    unittest.main()
