"""A start-up under way on another thread is waited for, as a first use
waits for the thread registering its namespace: the import statement on one
thread and a loader called directly on another (which takes no import lock),
in either order, each get the module the first one started; where that one
failed, the waiting one starts the module itself; a signal handler runs
in the wait, and what it raises ends it.  Only the start-up's own thread
entering again is refused.  Each scenario runs in a fresh
interpreter, its rounds one after another in that process."""
import json
import unittest

from support.procs import run_python

# Every case starts fresh interpreters: nothing to repeat in one process.
REPEATABLE = False

BOUND = 60.0

PRELUDE = """
import dis, importlib.machinery, importlib.util, json, os, signal, sys, threading
import zorvik, zorvik.lumiret, zorvik.fendrel, zorvik.quessel, zorvik.taloran

BOUND = %r
folder = list(zorvik.__path__)[0]
origin = next(path for path in (os.path.join(folder, "imaging" + suffix)
                                for suffix in importlib.machinery.EXTENSION_SUFFIXES) if os.path.exists(path))
main = threading.main_thread()

def stuck(what):
    print(json.dumps({"stuck": what}), flush=True)
    os._exit(3)

def by_import():
    import zorvik.imaging
    return sys.modules["zorvik.imaging"]

def by_loader():
    return importlib.util.module_from_spec(importlib.util.spec_from_file_location("zorvik.imaging", origin))

WAYS = {"the import statement": by_import, "a loader": by_loader}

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
                  "same": first is second, "after": by_import() is second}))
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
print(json.dumps({"second": second, "first": seen(first.outcome), "after": by_import() is first.outcome}))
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
                  "same": all(module is modules[0] for module in modules)}))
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

    def test_threads_starting_it_at_once_all_get_the_same_module(self):
        for attempt in range(10):
            with self.subTest(attempt=attempt):
                outcome = run(AT_ONCE)
                self.assertEqual(outcome["outcomes"], [self.WHOLE] * 8)
                self.assertTrue(outcome["same"])


if __name__ == "__main__":
    unittest.main()
