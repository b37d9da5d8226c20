"""Threads that wait for each other's registrations.  Each actor thread makes
the first use of a namespace of enumerations and is held inside it (at its
first call into the enum module) until the scenario lets it go; held there, or
once its own use returned, it may use another actor's namespace, and so wait
for that actor.  What the module records of the waiting threads is read
through the test module `_module_registration`, so every step waits for the
event that shows it (a thread blocked in its wait for another), never for time
to pass.

A wait is refused as a deadlock only when the threads it would wait for wait,
at that moment, in a circle back to it: each circle of 2, 3 and 4 threads gives
exactly one refusal and every first use ends whole; a thread that was let go
(its owner let its entry go) waits for nobody, even before it runs again, so a
near-circle refuses nothing.  A thread that needs one type of a namespace
another thread registers never waits for that thread's other entries.  A wait
lets the main thread's signal handlers run: what a handler raises ends the wait
and the first use, and the namespace is whole at its next use; a signal that
lands on another thread, which wakes nothing in the wait, still reaches them,
as the wait looks for signals at least every 0.1 s."""
import json
import unittest

from support.procs import run_python

# Every case starts fresh interpreters: nothing to repeat in one process.
REPEATABLE = False
BOUND = 60.0

# Namespaces of enumerations only, none deriving from another's types.
NAMESPACES = ["exif.enums", "fileformats.tiff.enums", "fileformats.emf.emf.consts", "fileformats.wmf.consts"]

PRELUDE = """
import json, os, signal, sys, threading, time
import zorvik.imaging as imaging
import _module_registration as probe

BOUND = %r
NAMESPACES = %r

from support.bounded import stuck, until

def namespace(path):
    module = imaging
    for part in path.split("."):
        module = getattr(module, part)
    return module

class Actor:
    # Makes the first use of `own`; held at its first call into the enum
    # module until `go`, where it uses `during`; once its own use returned,
    # it uses `after`.
    def __init__(self, name, own, during=None, after=None):
        self.name, self.own, self.during, self.after = name, own, during, after
        self.inside, self.go, self.done = threading.Event(), threading.Event(), threading.Event()
        self.ident, self.outcomes = None, []
        self.thread = threading.Thread(target=self.run, daemon=True)

    def hook(self, frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not self.inside.is_set():
            self.inside.set()
            if not self.go.wait(BOUND):
                stuck(self.name + " held")
            if self.during is not None:
                self.use(self.during)
        return None

    def use(self, path):
        try:
            self.outcomes.append([path, "listed", len(dir(namespace(path)))])
        except ImportError as error:
            self.outcomes.append([path, "refused", str(error)])

    def run(self):
        self.ident = threading.get_ident()
        sys.settrace(self.hook)
        try:
            self.use(self.own)
        finally:
            sys.settrace(None)
        if self.after is not None:
            self.use(self.after)
        self.done.set()

def waits(waiter, owner):
    return (waiter.ident, owner.ident) in probe.waits()

def start(actors):
    for actor in actors:
        actor.thread.start()
        until(actor.inside.is_set, actor.name + " inside its first use")

def finish(actors):
    for actor in actors:
        if not actor.done.wait(BOUND):
            stuck(actor.name + " done")
    whole = {path: len(dir(namespace(path))) for path in NAMESPACES}
    print(json.dumps({"outcomes": {actor.name: actor.outcomes for actor in actors}, "whole": whole}))
""" % (BOUND, NAMESPACES)

# Actor i holds namespace i and, let go, uses namespace i + 1 (the last one
# namespace 0): each is let go once the one before waits for it, the last one
# closes the circle.
CIRCLE = PRELUDE + """
n = %d
actors = [Actor("t%%d" %% i, NAMESPACES[i], during=NAMESPACES[(i + 1) %% n]) for i in range(n)]
start(actors)
for i in range(n - 1):
    actors[i].go.set()
    until(lambda: waits(actors[i], actors[i + 1]), "t%%d waiting for t%%d" %% (i, i + 1))
actors[-1].go.set()
finish(actors)
"""

# O holds namespace 0; W, held in namespace 1, uses namespace 0 and waits for
# O.  O is let go: its use ends and lets W go, and before W can run again
# (the interpreter lock stays with O: the switch interval is longer than the
# scenario) O uses namespace 1, which W holds.  W waits for nobody then.
LET_GO = PRELUDE + """
sys.setswitchinterval(1000.0)
o = Actor("o", NAMESPACES[0], after=NAMESPACES[1])
w = Actor("w", NAMESPACES[1], during=NAMESPACES[0])
start([o, w])
w.go.set()
until(lambda: waits(w, o), "w waiting for o")
o.go.set()
finish([o, w])
"""

# A waits for B and B for C; C's use ends and lets B go, and before B runs
# again C uses A's namespace: the chain A, B ends at B, which waits for
# nobody.
CHAIN_LET_GO = PRELUDE + """
sys.setswitchinterval(1000.0)
a = Actor("a", NAMESPACES[0], during=NAMESPACES[1])
b = Actor("b", NAMESPACES[1], during=NAMESPACES[2])
c = Actor("c", NAMESPACES[2], after=NAMESPACES[0])
start([a, b, c])
a.go.set()
until(lambda: waits(a, b), "a waiting for b")
b.go.set()
until(lambda: waits(b, c), "b waiting for c")
c.go.set()
finish([a, b, c])
"""


def run(code):
    done = run_python(code, timeout=BOUND * 3)
    if done.returncode != 0:
        raise AssertionError("status %d: %s%s" % (done.returncode, done.stdout.decode()[-2000:],
                                                 done.stderr.decode()[-3000:]))
    return [json.loads(line) for line in done.stdout.decode().splitlines() if line.startswith("{")][-1]


DEADLOCK = "is being registered by another thread, which waits for this one (deadlock detected)"


class CirclesTest(unittest.TestCase):
    def check_whole(self, seen):
        for name, outcomes in seen["outcomes"].items():
            for path, kind, value in outcomes:
                if kind == "listed":
                    self.assertEqual(value, seen["whole"][path], (name, path))

    def refusals(self, seen):
        return [(name, path, value) for name, outcomes in seen["outcomes"].items()
                for path, kind, value in outcomes if kind == "refused"]

    def test_a_circle_of_waits_is_refused_once_and_every_first_use_ends_whole(self):
        for n in (2, 3, 4):
            with self.subTest(threads=n):
                seen = run(CIRCLE % n)
                refused = self.refusals(seen)
                self.assertEqual(len(refused), 1, refused)
                name, path, text = refused[0]
                self.assertEqual((name, path), ("t%d" % (n - 1), NAMESPACES[0]))
                self.assertIn(DEADLOCK, text)
                self.assertIn("the type 'zorvik.imaging.%s." % NAMESPACES[0], text)
                self.assertEqual(sum(len(outcomes) for outcomes in seen["outcomes"].values()), 2 * n)
                self.check_whole(seen)

    def test_a_thread_let_go_waits_for_nobody_before_it_runs_again(self):
        for row, code, uses in (("a waiter let go", LET_GO, 4), ("a chain whose link was let go", CHAIN_LET_GO, 6)):
            with self.subTest(row=row):
                seen = run(code)
                self.assertEqual(self.refusals(seen), [])
                self.assertEqual(sum(len(outcomes) for outcomes in seen["outcomes"].values()), uses)
                self.check_whole(seen)


# A holds exif.enums at its first enumeration; B's call answers an
# enumeration of that namespace that A has not reached: B registers it (and
# what else of the namespace it finds pending), and leaves A's entry to A.
ONE_TYPE = PRELUDE + """
imaging.exif.ExifData  # the class's namespace whole: B needs only the enumeration
a = Actor("a", "exif.enums")
start([a])
b_done, b_seen = threading.Event(), []
def b():
    value = imaging.exif.ExifData().white_balance
    b_seen.append([type(value).__name__, value.name])
    b_done.set()
tb = threading.Thread(target=b, daemon=True)
tb.start()
until(lambda: b_done.is_set() or (tb.ident, a.ident) in probe.waits(), "B done or waiting")
waited = not b_done.is_set()
a.go.set()
if not b_done.wait(BOUND):
    stuck("B")
finish([a])
print(json.dumps({"waited": waited, "b": b_seen}))
"""


class NeedTest(unittest.TestCase):
    def test_a_call_that_needs_one_type_does_not_wait_for_the_rest_of_its_namespace(self):
        seen = run(ONE_TYPE)
        self.assertFalse(seen["waited"], "B waited for A's entry it does not need")
        self.assertEqual(seen["b"], [["ExifWhiteBalance", "AUTO"]])


# The main thread uses exif.enums, which thread O registers and holds (on a
# lock the main thread holds, as in the README's wait for ever, or on an
# event); once the main thread waits for O, another thread sends SIGINT to
# the main thread, or to a thread blocked in `blocked` (the kernel may give a
# terminal's Ctrl-C to any thread: the signal then interrupts that thread's
# call, never the main thread's wait).  The handler runs within the wait:
# what it raises ends the first use while O is still held, and nothing of the
# namespace was registered meanwhile; a handler that returns lets the wait go
# on.  Once O is done the namespace is whole.
INTERRUPTED = PRELUDE + """
handler, blocked = %r, %r
held = threading.Lock()
held.acquire()
released = threading.Event()
handled = []
if handler == "raises ValueError":
    def on_signal(number, frame):
        handled.append(number)
        raise ValueError("raised by the handler")
    signal.signal(signal.SIGINT, on_signal)
elif handler == "returns":
    def on_signal(number, frame):
        handled.append(number)
        released.set()
    signal.signal(signal.SIGINT, on_signal)

class Owner(Actor):
    def hook(self, frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not self.inside.is_set():
            self.inside.set()
            if handler == "returns":
                if not released.wait(BOUND):
                    stuck("o held")
            else:
                if not held.acquire(timeout=BOUND):
                    stuck("o held: the main thread's first use did not end")
                held.release()
        return None

o = Owner("o", "exif.enums")
start([o])
main = threading.main_thread()
receiver = main
if blocked is not None:
    stays, (read_end, write_end) = threading.Lock(), os.pipe()
    stays.acquire()
    def block():
        if blocked == "a lock's acquire":
            stays.acquire()
        else:
            os.read(read_end, 1)
    receiver = threading.Thread(target=block, daemon=True)
    receiver.start()
ended = threading.Event()
def interrupt():
    until(lambda: (main.ident, o.ident) in probe.waits(), "the main thread waiting for o")
    signal.pthread_kill(receiver.ident, signal.SIGINT)
    if not ended.wait(BOUND):
        stuck("the main thread's wait, the signal sent")
threading.Thread(target=interrupt, daemon=True).start()
outcome = None
try:
    outcome = ["listed", len(dir(imaging.exif.enums))]
except BaseException as error:
    outcome = [type(error).__name__, str(error), o.done.is_set(), len(vars(imaging.exif.enums))]
ended.set()
if blocked is not None:
    stays.release()
    os.write(write_end, b"x")
    receiver.join(BOUND)
held.release()
if not o.done.wait(BOUND):
    stuck("o done")
print(json.dumps({"outcome": outcome, "handled": len(handled), "names": len(dir(imaging.exif.enums))}))
"""


WHOLE = PRELUDE + """
before = len(vars(imaging.exif.enums))
print(json.dumps({'before': before, 'names': len(dir(imaging.exif.enums))}))
"""


class InterruptTest(unittest.TestCase):
    def test_a_signal_handler_runs_inside_the_wait_and_its_exception_ends_it(self):
        whole = run(WHOLE)
        for handler, expected in (("default", "KeyboardInterrupt"), ("raises ValueError", "ValueError"),
                                  ("returns", None)):
            with self.subTest(handler=handler):
                seen = run(INTERRUPTED % (handler, None))
                self.assertEqual(seen["names"], whole["names"])
                if expected is None:
                    self.assertEqual(seen["outcome"], ["listed", whole["names"]])
                    self.assertEqual(seen["handled"], 1)
                    continue
                kind, text, owner_done, names_then = seen["outcome"]
                self.assertEqual(kind, expected, text)
                self.assertFalse(owner_done, "the exception came only once the owner was done")
                if expected == "ValueError":
                    self.assertEqual(text, "raised by the handler")
                    self.assertEqual(seen["handled"], 1)
                self.assertEqual(names_then, whole["before"])

    def test_a_signal_another_thread_takes_ends_the_wait(self):
        # Nothing wakes the main thread's wait but its own bound: without it
        # the wait lasts as long as O holds, and the row's bound fails it.
        whole = run(WHOLE)
        for blocked in ("a lock's acquire", "a pipe's read"):
            with self.subTest(blocked=blocked):
                seen = run(INTERRUPTED % ("default", blocked))
                self.assertEqual(seen["names"], whole["names"])
                kind, text, owner_done, names_then = seen["outcome"]
                self.assertEqual(kind, "KeyboardInterrupt", text)
                self.assertFalse(owner_done, "the exception came only once the owner was done")
                self.assertEqual(names_then, whole["before"])


if __name__ == "__main__":
    unittest.main()
