"""One thread's registration and another thread's calls.  A namespace's first
use runs Python code (its enumerations are made by the enum module, and up to
3.11 a collection at any allocation runs finalisers and gc callbacks), which
may wait for anything, a lock another thread holds among them.  A call of that
other thread waits for the registration only when it needs what it makes.

Every scenario runs in a fresh interpreter whose main thread bounds it: a call
that waits for ever fails the row ("stuck"), never hangs the suite."""
import json
import sys
import unittest

from support import nomemory
from support.procs import run_python

# Every case starts fresh interpreters: nothing to repeat in one process.
REPEATABLE = False
BOUND = 60.0

PRELUDE = """
import gc, json, os, sys, threading
import zorvik.imaging as imaging

def bounded(done, what):
    if not done.wait(%r):
        print(json.dumps({"stuck": what}), flush=True)
        os._exit(3)
""" % BOUND

# Thread A makes the first use of each of HELD's namespaces; at every gc
# callback it gets there (up to 3.11 inside a type's readying or an
# enumeration's making, later between them) it waits for a lock thread B
# holds, while B makes each call of CALLS.  None of them needs those
# namespaces: each must end while A waits.
HELD = ["fileformats.emf.emf.records", "fileformats.emf.emfplus.records", "fileformats.wmf.objects",
        "fileformats.emf.emfplus.objects"]
UNRELATED = ["fileformats.tiff.enums", "exif.enums", "fileformats.png", "fileformats.jpeg", "xmp.types",
             "fileformats.gif.blocks", "fileformats.bmp", "fileformats.tga", "fileformats.psd", "fileformats.ico"]

SWEEP = PRELUDE + """
def namespace(path):
    module = imaging
    for part in path.split("."):
        module = getattr(module, part)
    return module

held, unrelated = %r, %r
whole = imaging.fileformats.djvu
dir(whole)
CALLS = {
    "a construction of a registered type": lambda: imaging.Point(1, 2),
    "a wrap of a managed result": lambda: imaging.Rectangle(1, 2, 3, 4).location,
    "a missing name of a namespace registered whole": lambda: hasattr(whole, "nope"),
    "the listing of a namespace registered whole": lambda: dir(whole),
    "an enumeration member a call answers": lambda: imaging.Color.red.to_known_color(),
    "the first use of another namespace": lambda: unrelated and dir(namespace(unrelated.pop())),
}
lock = threading.Lock()
go, passed, back, finished = (threading.Event() for _ in range(4))
points, made = [0], []
state = {"a": None, "armed": False}

def at_collection(phase, info):
    if phase != "start" or not state["armed"] or threading.get_ident() != state["a"]:
        return
    points[0] += 1
    go.set()
    with lock:  # held by B while B calls
        pass
    passed.set()
    back.wait()
    back.clear()

def a():
    state["a"] = threading.get_ident()
    for path in held:
        state["armed"] = True
        dir(namespace(path))
        state["armed"] = False
    state["a"] = None
    go.set()
    finished.set()

def b():
    lock.acquire()
    while True:
        go.wait()
        go.clear()
        if finished.is_set():
            break
        for name, call in CALLS.items():
            call()
            made.append(name)
        lock.release()
        passed.wait()
        passed.clear()
        lock.acquire()
        back.set()
    lock.release()

%s
gc.set_threshold(%d)
gc.callbacks.append(at_collection)
threads = [threading.Thread(target=b, daemon=True), threading.Thread(target=a, daemon=True)]
for thread in threads:
    thread.start()
bounded(finished, "A's first uses")
gc.callbacks.remove(at_collection)
print(json.dumps({"points": points[0], "made": sorted(set(made)), "calls": len(made)}))
"""

# A first use that fails past a static type's readying (storing its members,
# marking it, adding it: not the readying itself, after which the type stays
# refused) leaves that type readied and unregistered.  A forked child fails an
# allocation at each point in turn, from the same state, until one fails so,
# and that child goes on with the scenario.
FAILED_FIRST_USE = """
import _testcapi
PAST_READYING = ("(-1014)", "(-1016)", "(-1020)", "(-1022)")
NOT_YET, NONE_PAST = 11, 10

def attempt(start):
    _testcapi.set_nomemory(start, start + 1)
    try:
        dir(imaging.fileformats.wmf.objects)
        return "ok"
    except ImportError as error:
        return str(error)
    except MemoryError:
        return "memory"
    finally:
        _testcapi.remove_mem_hooks()

for start in range(1, 40000, 7):
    sys.stdout.flush()
    child = os.fork()
    if child == 0:
        failed = attempt(start)
        if any(code in failed for code in PAST_READYING):
            break
        os._exit(NONE_PAST if failed == "ok" else NOT_YET)
    status = os.waitpid(child, 0)[1]
    status = os.WEXITSTATUS(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status)
    if status == NONE_PAST:
        print(json.dumps({"stuck": "no allocation failed past a readying"}), flush=True)
        os._exit(3)
    if status != NOT_YET:
        os._exit(status)  # the child's scenario
held.remove("fileformats.wmf.objects")
print(json.dumps({"failed": failed}))
"""


def run(code, timeout=BOUND * 3):
    done = run_python(code, timeout=timeout)
    if done.returncode != 0:
        raise AssertionError("status %d: %s%s" % (done.returncode, done.stdout.decode()[-2000:],
                                                 done.stderr.decode()[-3000:]))
    return [json.loads(line) for line in done.stdout.decode().splitlines() if line.startswith("{")]


class UnrelatedCallsTest(unittest.TestCase):
    def check_sweep(self, before, threshold):
        *_, seen = run(SWEEP % (HELD, UNRELATED, before, threshold))
        self.assertGreater(seen["points"], 0)
        self.assertEqual(seen["made"], sorted([
            "a construction of a registered type", "a wrap of a managed result",
            "a missing name of a namespace registered whole", "the listing of a namespace registered whole",
            "an enumeration member a call answers", "the first use of another namespace"]))
        self.assertEqual(seen["calls"], seen["points"] * 6)

    def test_calls_that_need_nothing_of_a_registration_do_not_wait_for_its_python_code(self):
        for threshold in (1, 20, 700):
            with self.subTest(threshold=threshold):
                self.check_sweep("", threshold)

    @nomemory.needs_hook
    def test_a_failed_first_use_leaves_no_wait_behind(self):
        failed, seen = run(SWEEP % (HELD, UNRELATED, FAILED_FIRST_USE, 20))
        self.assertIn("Type initialization internal error", failed["failed"])
        self.assertGreater(seen["points"], 0)
        self.assertEqual(seen["calls"], seen["points"] * 6)


# Thread A is inside the making of one of exif.enums' enumerations (its first
# call into the enum module) when thread B asks for the same namespace: B waits
# for A and then sees it whole.
SAME_NAMESPACE = PRELUDE + """
inside, calling, finished = threading.Event(), threading.Event(), threading.Event()
listings = {}

def held_in_enum(frame, event, arg):
    if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not inside.is_set():
        inside.set()
        calling.wait()
    return None

def a():
    sys.settrace(held_in_enum)
    listings["a"] = sorted(dir(imaging.exif.enums))
    sys.settrace(None)

def b():
    inside.wait()
    calling.set()
    listings["b"] = sorted(dir(imaging.exif.enums))
    finished.set()

threads = [threading.Thread(target=a, daemon=True), threading.Thread(target=b, daemon=True)]
for thread in threads:
    thread.start()
bounded(finished, "B's use of the namespace A registers")
threads[0].join(%r)
print(json.dumps({"same": listings.get("a") == listings["b"], "names": len(listings["b"])}))
""" % BOUND

# A, inside the making of X's enumerations, first uses Y; B, inside Y's, first
# uses X.  One of the two waits would close a circle: that one is refused with
# ImportError, the other goes on, and both first uses end whole.
CIRCLE = PRELUDE + """
x, y = imaging.exif.enums, imaging.fileformats.tiff.enums
in_x, in_y, finished = threading.Event(), threading.Event(), threading.Event()
errors, listings = [], {}

def hold(mine, theirs, other):
    def hook(frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not mine.is_set():
            mine.set()
            theirs.wait()
            try:
                dir(other)
            except ImportError as error:
                errors.append(str(error))
        return None
    return hook

def first_use(name, namespace, hook, done=None):
    sys.settrace(hook)
    try:
        listings[name] = len(dir(namespace))
    finally:
        sys.settrace(None)
    if done is not None:
        done.set()

threads = [threading.Thread(target=first_use, args=("x", x, hold(in_x, in_y, y)), daemon=True),
           threading.Thread(target=first_use, args=("y", y, hold(in_y, in_x, x)), daemon=True)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join(%r)
    if thread.is_alive():
        print(json.dumps({"stuck": "the circle"}), flush=True)
        os._exit(3)
print(json.dumps({"errors": errors, "listed": sorted(listings)}))
""" % BOUND


class NeededRegistrationTest(unittest.TestCase):
    def test_a_use_of_the_namespace_another_thread_registers_waits_and_sees_it_whole(self):
        *_, seen = run(SAME_NAMESPACE)
        self.assertTrue(seen["same"])
        self.assertGreater(seen["names"], 20)

    def test_two_threads_that_would_wait_for_each_other_do_not(self):
        *_, seen = run(CIRCLE)
        self.assertEqual(seen["listed"], ["x", "y"])
        self.assertEqual(len(seen["errors"]), 1, seen["errors"])
        self.assertIn("is being registered by another thread, which waits for this one (deadlock detected)",
                      seen["errors"][0])


# Where the package, the module and the siblings its start-up imports are,
# found before a scenario begins and taken as found by its imports
# (which import none of them yet): no path finder runs in the scenario.  (One
# whose folder changed since the process listed it would list it again
# there, and the scenario's collections would not be those counted in
# another process, or before the change.)
FOUND_ONCE = """
import importlib.machinery, sys
FOUND = {"zorvik": importlib.machinery.PathFinder.find_spec("zorvik")}
for sibling in ("imaging", "lumiret", "fendrel", "quessel"):
    FOUND["zorvik." + sibling] = importlib.machinery.PathFinder.find_spec(
        "zorvik." + sibling, FOUND["zorvik"].submodule_search_locations)

class FoundOnce:
    @staticmethod
    def find_spec(name, path=None, target=None):
        return FOUND.get(name)

sys.meta_path.insert(0, FoundOnce)
"""

# The start-up entered again while it runs: a gc callback, or a trace hook at
# the N-th call into the enum module (the root's enumerations are made by it),
# imports the module again on the same thread, or asks another thread to load
# it past the import lock.  The same thread's is refused; another thread's
# waits for the first, which it is then given.  The first ends whole.
NESTED = FOUND_ONCE + """
import gc, json, os, sys, threading, types, importlib.machinery, _imp
calls, nested, loaders = [0], [], []
point, way = %r, %r

def again():
    if way == "another thread":
        # The module's file, as the import system would load it.
        origin = next(path for folder in sys.modules["zorvik"].__path__
                      for path in (os.path.join(folder, "imaging" + suffix)
                                   for suffix in importlib.machinery.EXTENSION_SUFFIXES)
                      if os.path.exists(path))
        def load():
            try:
                nested.append(_imp.create_dynamic(types.SimpleNamespace(name="zorvik.imaging", origin=origin)))
            except ImportError as error:
                nested.append(str(error))
        # Not joined here: it waits for this start-up to end.
        loaders.append(threading.Thread(target=load))
        loaders[-1].start()
        return
    try:
        import zorvik.imaging
        nested.append("imported")
    except ImportError as error:
        nested.append(str(error))

def hook(frame, event, arg):
    if event == "call" and frame.f_code.co_filename.endswith("enum.py"):
        calls[0] += 1
        if calls[0] == point:
            again()
    return None

def at_collection(phase, info):
    if phase == "start":
        calls[0] += 1
        if calls[0] == point:
            again()

if way == "a gc callback":
    gc.set_threshold(1)
    gc.callbacks.append(at_collection)
else:
    sys.settrace(hook)
import zorvik.imaging as imaging
sys.settrace(None)
if at_collection in gc.callbacks:
    gc.callbacks.remove(at_collection)
for loader in loaders:
    loader.join()
# The first module's classes: the module itself or a copy of its attributes.
nested = [outcome if isinstance(outcome, str) else "loaded" if outcome.Point is imaging.Point else "another module"
          for outcome in nested]
print(json.dumps({"calls": calls[0], "nested": nested, "root": sorted(vars(imaging)),
                  "generic": len(vars(imaging._tiblor._generic))}))
"""


# The module's file, as the import system would load it, and its load in a
# forked child of a start-up under way on thread T: the child loads the file
# directly (the import system's lock of the module is T's, which the child
# lacks) and answers through a pipe whether it started the module and what the
# module it gives answers.
FORKED_LOAD = FOUND_ONCE + """
import json, os, sys, threading, types, importlib.machinery, _imp
from support.procs import forked_answer
BOUND = %r
# The siblings imported first: the child's start-up imports none that T is
# importing.
import zorvik.lumiret, zorvik.fendrel, zorvik.quessel, zorvik.taloran
origin = next(path for folder in sys.modules["zorvik"].__path__
              for path in (os.path.join(folder, "imaging" + suffix)
                           for suffix in importlib.machinery.EXTENSION_SUFFIXES)
              if os.path.exists(path))

def load(write, seen=None):
    seen = dict(seen or {})
    try:
        module = _imp.create_dynamic(types.SimpleNamespace(name="zorvik.imaging", origin=origin))
        seen.update(started=True, version=str(module.VERSION), point=str(module.Point(1, 2)),
                    exif=len(dir(module.exif)))
    except ImportError as error:
        seen.update(started=False, error=str(error))
    os.write(write, json.dumps(seen).encode())
""" % BOUND

# Thread T's first import is held inside its start-up (at its first call into
# the enum module, making the root's enumerations) when the main thread forks.
# The child lacks T, so no start-up is under way there: a load of the
# module's file in the child starts it, and the module it gives works.
FORKED_START_UP = FORKED_LOAD + """
inside, go = threading.Event(), threading.Event()

def hook(frame, event, arg):
    if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not inside.is_set():
        inside.set()
        go.wait(BOUND)
    return None

def first_import():
    sys.settrace(hook)
    import zorvik.imaging
    sys.settrace(None)

thread = threading.Thread(target=first_import, daemon=True)
thread.start()
if not inside.wait(BOUND):
    print(json.dumps({"stuck": "the first import"}), flush=True)
    os._exit(3)
data = forked_answer(load)
go.set()
thread.join(BOUND)
import zorvik.imaging
print(json.dumps({"child": json.loads(data.decode()), "parent": str(zorvik.imaging.Point(1, 2)),
                  "exif": len(dir(zorvik.imaging.exif))}))
"""

# The same at each point of T's start-up where Python code runs, counted from
# its file's load: a collection (up to 3.11 any allocation of a tracked object
# may run one, with the threshold at 1: inside the readying of the static types
# the start-up readies before its registration, and inside the registration)
# and a call into the enum module (the registration's enumerations).  From
# 3.12 a collection waits for the next bytecode, so the points are fewer and
# all the registration's.
# Each point is a scenario forked from one process whose only thread is the
# main one (so T's start-up makes the same collections in each, its import
# taking what that process's finders found: nothing outside it, such as a
# change of the package's folder, shifts them) that forks the child while T
# is held at its point-th one (point 0 counts them).  Every
# point up to the registration's first is swept, and past it every one when
# there are at most DENSE in all, else about SAMPLED of them.
DENSE, SAMPLED = 300, 150
FORKED_START_UP_SWEEP = FORKED_LOAD + """
import gc, signal, warnings
warnings.filterwarnings("ignore", "This process", DeprecationWarning)  # the fork with T alive, meant
DENSE, SAMPLED = %r, %r
LISTS = ("_ListWrapper_", "_IListWrapper_", "_IColWrapper_")  # the generic lists' types, in _generic
final = {}

def phase():
    # Where T's start-up is, read in the child from its half-made root: the
    # static types it added so far (each is added once readied).
    roots = [module for module in gc.get_objects()
             if type(module) is types.ModuleType and vars(module).get("__name__") == "zorvik.imaging"]
    if not roots:
        return "before the root"
    names = vars(roots[0])
    for name in ("_FieldDescrType", "_MixMethodDescrType", "_ModuleVersionType"):
        if name not in names:
            return name
    tiblor = vars(names["_tiblor"]) if "_tiblor" in names else {}
    if "_interop" not in tiblor or "_generic" not in tiblor:
        return "the package tree"
    if len(vars(tiblor["_interop"])) < final["interop"]:
        return "the protocol types"
    if sum(name.startswith(LISTS) for name in vars(tiblor["_generic"])) < final["lists"]:
        return "the generic lists"
    return "the registration"

def child(write):
    signal.alarm(int(BOUND))  # a load that waits for T for ever ends the child
    load(write, {"phase": phase()})

def scenario(point, refill, write):
    signal.alarm(int(BOUND))  # a scenario stuck ends, and answers nothing
    if refill:
        for finder in sys.path_importer_cache.values():
            if hasattr(finder, "_path_mtime"):
                finder._path_mtime = -1
    events, state, outcome = [], {"in": False, "held": False}, {}
    begin, inside, go = threading.Lock(), threading.Lock(), threading.Lock()
    for lock in (begin, inside, go):
        lock.acquire()

    def event(kind):
        if state["in"] and not state["held"] and threading.get_ident() == state["t"]:
            events.append(kind)  # no tracked object made: the count of collections stays
            if len(events) == point:
                state["held"] = True
                inside.release()
                go.acquire(timeout=BOUND)

    def at_collection(phase, info):
        if phase == "start":
            event("g")

    def hook(frame, what, arg):
        if what == "c_call" and arg is _imp.create_dynamic:
            state["in"] = True
        elif what in ("c_return", "c_exception") and arg is _imp.create_dynamic:
            state["in"] = False
        elif what == "call" and frame.f_code.co_filename.endswith("enum.py"):
            event("e")

    def first_import():
        state["t"] = threading.get_ident()
        begin.acquire()
        gc.collect()  # the generations' counts the same at each point
        sys.setprofile(hook)
        try:
            import zorvik.imaging as imaging
            outcome["t"] = str(imaging.VERSION)
        except ImportError as error:
            outcome["t"] = str(error)
        finally:
            sys.setprofile(None)
        if not state["held"]:
            inside.release()

    # The objects the scenario was forked with are left out of its
    # collections: which generation one takes depends on their number.
    gc.freeze()
    thresholds = gc.get_threshold()
    gc.set_threshold(1)
    gc.callbacks.append(at_collection)
    thread = threading.Thread(target=first_import, daemon=True)
    thread.start()
    # From here to T's point this thread makes no tracked object.
    begin.release()
    inside.acquire()
    gc.set_threshold(*thresholds)  # the point is reached: the rest at the usual pace
    seen = {"held": state["held"], "kind": events[-1] if state["held"] else None, "enums": events.count("e"),
            "refilled": refill}
    if state["held"]:
        answer = forked_answer(child)
        seen["child"] = json.loads(answer.decode()) if answer else {"stuck": "the child's load"}
    go.release()
    thread.join(BOUND)
    gc.callbacks.remove(at_collection)
    if thread.is_alive():
        seen["t"] = "stuck"
    else:
        import zorvik.imaging as imaging
        seen.update(t=outcome["t"], exif=len(dir(imaging.exif)), interop=len(vars(imaging._tiblor._interop)),
                    lists=sum(name.startswith(LISTS) for name in vars(imaging._tiblor._generic)))
    if not point:
        seen["kinds"] = "".join(events)
    if refill:
        # The folders a path finder listed again in the scenario: none.
        seen["listed"] = sorted(path for path, finder in sys.path_importer_cache.items()
                                if getattr(finder, "_path_mtime", -1) != -1)
    signal.alarm(0)
    os.write(write, json.dumps(seen).encode())

def fork(point, refill=False):
    answer = forked_answer(lambda write: scenario(point, refill, write))
    return json.loads(answer.decode()) if answer else {"stuck": "the scenario"}

counted = fork(0)
if "kinds" not in counted:
    print(json.dumps({"stuck": counted}), flush=True)
    os._exit(3)
final.update(interop=counted["interop"], lists=counted["lists"])
kinds = counted["kinds"]
stride = 1 if len(kinds) <= DENSE else len(kinds) // SAMPLED
swept, point = [], 1
while point <= len(kinds):
    # Every other scenario's path finders list their folders again at their
    # next use, as after a change of them: its points hold all the same.
    seen = fork(point, refill=len(swept) %% 2 == 1)
    seen["point"] = point
    swept.append(seen)
    registering = seen.get("child", {}).get("phase") == "the registration"
    point += stride if registering else 1
print(json.dumps({"kinds": kinds, "exif": counted["exif"], "t": counted["t"], "swept": swept}))
""" % (DENSE, SAMPLED)


class NestedStartUpTest(unittest.TestCase):
    def test_a_forked_child_of_a_start_up_under_way_on_another_thread_starts_the_module(self):
        *_, seen = run(FORKED_START_UP)
        self.assertEqual(seen["child"], {"started": True, "version": "26.10.0.0", "point": "{X=1,Y=2}",
                                         "exif": seen["exif"]})
        self.assertEqual(seen["parent"], "{X=1,Y=2}")

    def test_a_forked_child_at_each_point_of_another_threads_start_up_starts_the_module(self):
        *_, seen = run(FORKED_START_UP_SWEEP, timeout=BOUND * 30)
        kinds, swept = seen["kinds"], seen["swept"]
        self.assertEqual(seen["t"], "26.10.0.0")
        self.assertIn("e", kinds)
        whole = {"started": True, "version": "26.10.0.0", "point": "{X=1,Y=2}", "exif": seen["exif"]}
        wrong = []
        for at in swept:
            point = at["point"]
            child = dict(at.get("child", {}))
            phase = child.pop("phase", None)
            # T held at the point counted, after the enum calls counted up to
            # it, the child's module whole, T's import too, and no path
            # finder run in the scenario.
            if (at.get("held"), at.get("kind"), at.get("enums"), child, at.get("t"), at.get("listed", [])) != (
                    True, kinds[point - 1], kinds[:point].count("e"), whole, "26.10.0.0", []):
                wrong.append((point, phase, at.get("refilled"), child.get("error", at)))
        self.assertEqual(wrong[:5], [], "%d of %d points" % (len(wrong), len(swept)))
        phases = {at["child"]["phase"] for at in swept}
        # The points where the path finders list their folders again are
        # the registration's and, up to 3.11, the readyings' before it too.
        refilled = {at["child"]["phase"] for at in swept if at["refilled"]}
        self.assertIn("the registration", refilled)
        if sys.version_info < (3, 12):
            self.assertTrue(refilled - {"the registration", "before the root"}, refilled)
        self.assertIn("e", {at["kind"] for at in swept})
        # Every point before the registration's first is swept.
        early = [at["point"] for at in swept if at["child"]["phase"] != "the registration"]
        self.assertEqual(early, list(range(1, len(early) + 1)))
        # From 3.12 no collection runs inside a readying: every point is the
        # registration's.
        if sys.version_info < (3, 12):
            self.assertTrue(any(point <= kinds.index("e") for point in early))
            self.assertTrue({"_FieldDescrType", "_MixMethodDescrType", "_ModuleVersionType", "the package tree",
                             "the protocol types", "the generic lists", "the registration"} <= phases, phases)
        self.assertIn("the registration", phases)

    def test_a_start_up_entered_again_is_refused_on_its_thread_waited_for_on_another_and_ends_whole(self):
        *_, clean = run(NESTED % (0, "a trace hook"))
        for way in ("a trace hook", "a gc callback", "another thread"):
            *_, counted = run(NESTED % (0, way))
            total = counted["calls"]
            self.assertGreater(total, 3, way)
            refused = 0
            for point in sorted({1, 2, total // 4, total // 2, (3 * total) // 4, total - 1, total}):
                with self.subTest(way=way, point=point):
                    *_, seen = run(NESTED % (point, way))
                    self.assertEqual((seen["root"], seen["generic"]), (clean["root"], clean["generic"]))
                    self.assertEqual(len(seen["nested"]), 1)
                    if way == "another thread":
                        self.assertEqual(seen["nested"], ["loaded"])
                    elif seen["nested"][0] != "imported":
                        self.assertEqual(seen["nested"][0], "zorvik.imaging was imported again while it started")
                        refused += 1
            if way != "another thread":
                self.assertGreater(refused, 0, way)


if __name__ == "__main__":
    unittest.main()
