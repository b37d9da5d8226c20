"""A start-up under way on another thread is waited for, as a first use
waits for the thread registering its namespace: the import statement on one
thread and a loader called directly on another (which takes no import lock),
in either order, each get the module the first one started (or a copy of
its attributes); where that one
failed, the waiting one starts the module itself; a signal handler runs
in the wait, and what it raises ends it.  Only the start-up's own thread
entering again is refused.  Each scenario runs in a fresh
interpreter, its rounds one after another in that process."""
import json
import sys
import unittest

from support.procs import run_python

# Every case starts fresh interpreters: nothing to repeat in one process.
REPEATABLE = False

BOUND = 60.0

PRELUDE = """
import dis, gc, importlib.machinery, importlib.util, json, os, signal, sys, threading, time
import zorvik, zorvik.lumiret, zorvik.fendrel, zorvik.quessel, zorvik.taloran

BOUND = %r
folder = list(zorvik.__path__)[0]
origin = next(path for path in (os.path.join(folder, "imaging" + suffix)
                                for suffix in importlib.machinery.EXTENSION_SUFFIXES) if os.path.exists(path))
main = threading.main_thread()

from support.bounded import stuck, until

def by_import():
    import zorvik.imaging
    return sys.modules["zorvik.imaging"]

def by_loader():
    return importlib.util.module_from_spec(importlib.util.spec_from_file_location("zorvik.imaging", origin))

def by_a_made_name():
    # A loader given a name made at run time, freed once the loader's objects are gone.
    name = ".".join(["zorvik", "imaging"])
    return importlib.util.module_from_spec(importlib.util.spec_from_file_location(name, origin))

WAYS = {"the import statement": by_import, "a loader": by_loader, "a loader under a made name": by_a_made_name}

def outcome_of(way):
    try:
        return WAYS[way]()
    except ImportError as error:
        cause = error.__cause__ or error.__context__
        return "%%s (%%s)" %% (error, type(cause).__name__ if cause is not None else "-")

# Both ways call the module's entry from the import system's
# _call_with_frames_removed.  A signal handler runs on the main thread at a
# bytecode boundary, or where C code the main thread runs looks for signals:
# seen from that frame at its call, the main thread is inside the entry, and
# the only place the entry looks for signals before its start-up is its wait.
calling = sys.modules["_frozen_importlib"]._call_with_frames_removed.__code__
calls = {ins.offset for ins in dis.get_instructions(calling)
         if ins.opname.startswith("CALL") and ins.opname != "PRECALL"}
waiting, handled = threading.Event(), threading.Event()
raising = [False]

def on_signal(number, frame):
    inside = frame is not None and frame.f_code is calling and frame.f_lasti in calls
    if inside:
        waiting.set()
    handled.set()
    if inside and raising[0]:
        raising[0] = False
        raise KeyboardInterrupt

signal.signal(signal.SIGUSR1, on_signal)

def inside_the_entry(thread):
    '''Whether `thread` is inside the module's entry, which it calls from the
    import system's frame; seen while this thread holds the interpreter lock,
    it is blocked there without it: in the wait for another start-up.'''
    frame = sys._current_frames().get(thread.ident)
    return frame is not None and frame.f_code is calling and frame.f_lasti in calls

def until_the_main_thread_waits():
    while not waiting.is_set():
        handled.clear()
        signal.pthread_kill(main.ident, signal.SIGUSR1)
        if not handled.wait(BOUND):
            stuck("the main thread's signal handler")

class First:
    '''A start-up on another thread, held at its first call into the enum
    module (making the root's enumerations) until the main thread waits for
    it; then it goes on, or fails by an interrupt.'''
    def __init__(self, way, fails):
        self.way, self.fails, self.held = way, fails, False
        self.inside = threading.Event()
        self.thread = threading.Thread(target=self.run)

    def hook(self, frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not self.held:
            self.held = True
            self.inside.set()
            until_the_main_thread_waits()
            if self.fails:
                raise KeyboardInterrupt
        return None

    def run(self):
        sys.settrace(self.hook)
        try:
            self.outcome = outcome_of(self.way)
        finally:
            sys.settrace(None)

def interrupted_at_the_first_enumeration(frame, event, arg):
    if event == "call" and frame.f_code.co_filename.endswith("enum.py"):
        sys.settrace(None)
        raise KeyboardInterrupt
    return None

def round(first_way, second_way, first_fails, second_fails):
    '''The first way on another thread, held inside its start-up; the second
    way on the main thread once that one is under way.  The second fails by
    an interrupt where it starts the module itself and `second_fails`.'''
    waiting.clear()
    first = First(first_way, first_fails)
    first.thread.start()
    if not first.inside.wait(BOUND):
        stuck("the first start-up")
    if second_fails:
        sys.settrace(interrupted_at_the_first_enumeration)
    second = outcome_of(second_way)
    sys.settrace(None)
    first.thread.join(BOUND)
    if first.thread.is_alive():
        stuck("the first start-up's end")
    return first.outcome, second

def same(module, first):
    '''Whether `module` is the first module's: the module itself, or a copy
    of its attributes, which a later start-up answers with.  A copy's
    functions are bound to it, or in the interpreter's own copy to the
    module that copy was taken of: either names the same folders.'''
    if isinstance(module, str) or any(getattr(module, name) is not getattr(first, name)
                                      for name in ("Point", "exif")):
        return False
    hooks = module.get_pyinstaller_hook_dirs
    return hooks.__self__.Point is first.Point and hooks() == first.get_pyinstaller_hook_dirs()

def seen(module):
    if isinstance(module, str):
        return module
    return {"point": str(module.Point(1, 2)), "exif": len(dir(module.exif)) > 10}
""" % BOUND

ORDERS = [("the import statement", "a loader"), ("a loader", "the import statement")]

# Rounds in one process whose start-ups all fail, in both orders, then one
# that ends as `last` says: the first succeeds, or it fails and the waiting
# one starts the module.
ROUNDS = """
outcomes = []
for number in range(6):
    first_way, second_way = ORDERS[number %% 2]
    outcomes.append(round(first_way, second_way, True, True))
first_way, second_way = ORDERS[%d]
first, second = round(first_way, second_way, %r, False)
print(json.dumps({"failed": outcomes, "first": seen(first), "second": seen(second),
                  "same": same(first, second), "after": same(by_import(), second)}))
"""

# The main thread's wait ended by what its signal handler raises, while the
# other thread's start-up is still held: the main thread's load raises it,
# and once the other start-up is done the module is that one's.
INTERRUPTED = """
raising[0] = True
first = First("the import statement", False)
first.thread.start()
if not first.inside.wait(BOUND):
    stuck("the first start-up")
try:
    by_loader()
    second = "loaded"
except BaseException as error:
    second = [type(error).__name__, first.thread.is_alive()]
first.thread.join(BOUND)
print(json.dumps({"second": second, "first": seen(first.outcome), "after": same(by_import(), first.outcome)}))
"""

# Threads released at once, half by the import statement, half by a loader:
# every one gets the same module.
AT_ONCE = """
count = 8
barrier = threading.Barrier(count)
modules = [None] * count
def start(index):
    barrier.wait()
    modules[index] = outcome_of(list(WAYS)[index % 2])
threads = [threading.Thread(target=start, args=(index,)) for index in range(count)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print(json.dumps({"outcomes": [seen(module) for module in modules],
                  "same": all(same(module, modules[0]) for module in modules)}))
"""

# Up to 3.11 the name being imported is one for all threads: the
# interpreter sets it around each entry and puts back what it found.  A
# start-up loaded under a name made at run time on another thread, held
# while the main thread's entry waits for it, then ended as `first_fails`
# says: the interpreter's context is what it was before, never the freed
# name, and a single-phase module made outside an import (a builtin one)
# reads nothing freed.
CONTEXT = """
import ctypes
context = ctypes.c_void_p.in_dll(ctypes.pythonapi, "_Py_PackageContext")
before = context.value
first, second = round("a loader under a made name", %r, %r, False)
after = context.value
import _tracemalloc
print(json.dumps({"before": before, "after": after, "first": seen(first), "second": seen(second)}))
"""

# Thread X starts the module by a loader, which takes no import lock; once
# thread W is inside `import zorvik.imaging` (holding the import system's
# lock of that name) and waits for X's start-up, Python code that X's
# start-up runs (`kind`) imports the module too, and so waits for W's lock.
# W's wait sees X blocked on its lock and ends with the refusal; then X's
# nested import reaches the entry, on the start-up's own thread, and is
# refused as such; X's start-up goes on whole.  A hang fails by the bound.
CIRCLE = """
kind, waiter = %r, %r
nested, w_outcome = [], []
w, w_inside = None, threading.Event()

def nested_import():
    try:
        import zorvik.imaging
        nested.append("imported")
    except ImportError as error:
        nested.append(str(error))

class Finalised:
    def __init__(self):
        self.cycle = self
    def __del__(self):
        nested_import()

def on_collection(phase, info):
    if phase == "start" and threading.get_ident() == x.thread.ident and on_collection in gc.callbacks:
        gc.callbacks.remove(on_collection)
        nested_import()

class X(First):
    def hook(self, frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not self.held:
            self.held = True
            self.inside.set()
            until(lambda: w_inside.is_set() and inside_the_entry(w), "the waiting import inside the entry")
            if kind == "a trace hook":
                nested_import()
            elif kind == "a finaliser":
                Finalised()
                gc.set_threshold(1)
            else:
                gc.callbacks.append(on_collection)
                gc.set_threshold(1)
        return None

def w_run():
    w_outcome.append(outcome_of("the import statement"))

bound = threading.Timer(BOUND, stuck, ["the circle through the import lock"])
bound.daemon = True
bound.start()
x = X("a loader", False)
x.thread.start()
if not x.inside.wait(BOUND):
    stuck("the first start-up")
if waiter == "the main thread":
    w = main
    w_inside.set()
    w_run()
else:
    w = threading.Thread(target=w_run)
    w.start()
    w_inside.set()
    w.join()
x.thread.join()
bound.cancel()
gc.set_threshold(700)
print(json.dumps({"waiter": seen(w_outcome[0]), "nested": nested, "first": seen(x.outcome),
                  "after": same(by_import(), x.outcome)}))
"""

# A start-up that fails before its registration (in the import of a
# sibling, which its first import or `del sys.modules` leaves to it) lets
# the thread waiting for it go as it fails: from then on no record says
# that thread waits, before it runs again (the switch interval keeps the
# failed thread on the interpreter lock).  The records are read through the
# test interface that an earlier start-up, failed in its registration,
# handed over.
RELEASED = """
import types
probe_capsule = []

def grab(frame, event, arg):
    if event == "call" and frame.f_code.co_filename.endswith("enum.py"):
        sys.settrace(None)
        root = next(m for m in gc.get_objects() if isinstance(m, types.ModuleType) and
                    m.__dict__.get("__name__") == "zorvik.imaging" and "_test_interface" in m.__dict__)
        probe_capsule.append(root._test_interface)
        raise KeyboardInterrupt
    return None

sys.settrace(grab)
outcome_of("the import statement")
sys.settrace(None)
stand_in = types.ModuleType("zorvik.imaging")
stand_in._test_interface, stand_in.__file__ = probe_capsule[0], origin
sys.modules["zorvik.imaging"] = stand_in
import _module_registration as probe
del sys.modules["zorvik.imaging"]

del sys.modules["zorvik.fendrel"]
sys.setswitchinterval(1000)
at_failure = []

class Failing(First):
    def hook(self, frame, event, arg):
        if (event == "call" and frame.f_code.co_name == "_find_and_load" and not self.held and
                frame.f_locals.get("name") == "zorvik.fendrel"):
            self.held = True
            self.inside.set()
            until(lambda: (main.ident, threading.get_ident()) in probe.waits(), "the main thread waiting")
            raise KeyboardInterrupt
        return None

    def run(self):
        sys.settrace(self.hook)
        try:
            by_loader()
            self.outcome = "loaded"
        except ImportError as error:
            at_failure.extend(probe.waits())
            self.outcome = str(error)
        finally:
            sys.settrace(None)

first = Failing("a loader", True)
first.thread.start()
if not first.inside.wait(BOUND):
    stuck("the first start-up")
second = outcome_of("a loader")
first.thread.join()
print(json.dumps({"at_failure": at_failure, "first": first.outcome, "second": seen(second)}))
"""

# A daemon thread's start-up, held for good at its first enumeration, while
# the main thread ends: the finalisation's collection runs a finaliser that
# loads the module.  The thread never runs again, and the finalising thread
# starts the module over its start-up rather than wait for it.
FINALISING = """
forever = threading.Event()

class Held(First):
    def hook(self, frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not self.held:
            self.held = True
            self.inside.set()
            forever.wait()
        return None

class AtTheEnd:
    def __init__(self):
        self.cycle = self
    def __del__(self):
        outcome = by_loader()
        os.write(1, (json.dumps({"finalizing": sys.is_finalizing(), "outcome": seen(outcome)}) + "\\n").encode())

first = Held("a loader", False)
first.thread.daemon = True
first.thread.start()
if not first.inside.wait(BOUND):
    stuck("the first start-up")
gc.collect()
gc.set_threshold(0)  # collected by the finalisation alone
AtTheEnd()
"""


def run(*scenario):
    done = run_python(PRELUDE, "ORDERS = %r" % ORDERS, *scenario, timeout=BOUND * 3)
    if done.returncode != 0:
        raise AssertionError(done.stdout.decode()[-2000:] + done.stderr.decode()[-3000:])
    return json.loads(done.stdout.decode().splitlines()[-1])


class StartUpWaitTest(unittest.TestCase):
    WHOLE = {"point": "{X=1,Y=2}", "exif": True}

    def assert_failed_rounds(self, failed):
        # Each start-up failed by its own interrupt: the waiting one was let
        # go and started the module itself, never refused.
        self.assertEqual(len(failed), 6)
        for first, second in failed:
            self.assertRegex(first, r"^Type initialization internal error \(-1013\) <zorvik\.imaging\.\w+> "
                                    r"\(KeyboardInterrupt\)$")
            self.assertEqual(second, first)

    def test_a_start_up_under_way_on_another_thread_is_waited_for_in_either_order(self):
        for order in range(2):
            for first_fails in (False, True):
                with self.subTest(order=ORDERS[order], first_fails=first_fails):
                    outcome = run(ROUNDS % (order, first_fails))
                    self.assert_failed_rounds(outcome["failed"])
                    if first_fails:
                        self.assertRegex(outcome["first"], r"\(KeyboardInterrupt\)$")
                    else:
                        self.assertEqual(outcome["first"], self.WHOLE)
                        self.assertTrue(outcome["same"])
                    self.assertEqual(outcome["second"], self.WHOLE)
                    self.assertTrue(outcome["after"])

    def test_a_signal_handler_ends_the_wait_with_what_it_raises(self):
        outcome = run(INTERRUPTED)
        self.assertEqual(outcome["second"], ["KeyboardInterrupt", True])
        self.assertEqual(outcome["first"], self.WHOLE)
        self.assertTrue(outcome["after"])

    @unittest.skipIf(sys.version_info >= (3, 12), "from 3.12 the name being imported is each thread's own")
    def test_the_package_context_is_as_it_was_after_a_start_up_waited_for(self):
        for second_way in ("a loader", "the import statement"):
            for first_fails in (True, False):
                with self.subTest(second=second_way, first_fails=first_fails):
                    outcome = run(CONTEXT % (second_way, first_fails))
                    self.assertEqual((outcome["before"], outcome["after"]), (None, None))
                    self.assertEqual(outcome["second"], self.WHOLE)

    def test_a_wait_for_a_start_up_blocked_on_this_threads_import_lock_ends(self):
        refused = "zorvik.imaging was imported again while it started"
        for kind in ("a trace hook", "a gc callback", "a finaliser"):
            for waiter in ("the main thread", "another thread"):
                with self.subTest(kind=kind, waiter=waiter):
                    outcome = run(CIRCLE % (kind, waiter))
                    self.assertEqual(outcome["waiter"], refused + " (-)")
                    self.assertEqual(outcome["nested"], [refused])
                    self.assertEqual(outcome["first"], self.WHOLE)
                    self.assertTrue(outcome["after"])

    def test_a_start_up_failed_before_its_registration_lets_its_waiter_go_as_it_fails(self):
        outcome = run(RELEASED)
        self.assertEqual(outcome["at_failure"], [])
        self.assertRegex(outcome["first"], r"\(-1009\)$")
        self.assertEqual(outcome["second"], self.WHOLE)

    def test_the_finalising_thread_starts_the_module_over_a_start_up_it_ended(self):
        done = run_python(PRELUDE, FINALISING, timeout=BOUND)
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
        self.assertEqual(json.loads(done.stdout.decode().splitlines()[-1]),
                         {"finalizing": True, "outcome": self.WHOLE})

    def test_threads_starting_it_at_once_all_get_the_same_module(self):
        for attempt in range(10):
            with self.subTest(attempt=attempt):
                outcome = run(AT_ONCE)
                self.assertEqual(outcome["outcomes"], [self.WHOLE] * 8)
                self.assertTrue(outcome["same"])


if __name__ == "__main__":
    unittest.main()
