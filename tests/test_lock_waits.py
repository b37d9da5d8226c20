"""What a first use holds while Python code runs inside it.  A type's table
and validity state are bound and built once (`std::call_once`, a static
local's guard) and held only around a binding by name, which runs no Python
code: another thread that needs the same table, or none of it, never waits
for the Python code of a first use.

A row is a first use on thread A whose Python code (an argument's computed
`_qelsc2p_handle`, a `gc.callbacks` entry run by a collection, which up to
3.11 may start at any allocation of a tracked object) waits, at its k-th
point in turn, for a lock L that thread B holds; meanwhile B makes a call
that needs what A's first use binds (the same type's use) and one that does
not (a type bound before), then lets L go.  Both of B's calls complete
while A still waits, and A's first use then gives what it gives alone.  A
guard held across that Python code would leave B waiting for it holding the
interpreter lock, and A for the interpreter lock: the scenario's time limit
fails the row.  Each row runs in a fresh interpreter, where nothing was
bound before the setup."""
import concurrent.futures
import json
import subprocess
import unittest

from support.procs import run_python

REPEATABLE = False

# Every wait of a scenario, and the scenario's own limit: a wait that ends
# by its bound fails the row, and so does a scenario that outlives its limit.
BOUND = 20
LIMIT = 60
# The sweep ends at the first point a first use no longer reaches, which
# comes well before this.
MOST_POINTS = 200

SCENARIO = """
import gc, json, threading
import zorvik.imaging as imaging

K, BOUND = %(k)d, %(bound)d

class Computed:
    # A handle read by the call's lookup of its argument: Python code inside
    # the call.  None: no handle, the comparison gives up.
    @property
    def _qelsc2p_handle(self):
        point()
        return None

%(setup)s

held = threading.Lock()
reached = threading.Event()
state = {"points": 0, "armed": False, "a": None, "waited": None}

def point():
    # Python code run inside A's first use: its K-th point waits for B's lock.
    if not state["armed"] or threading.get_ident() != state["a"]:
        return
    state["points"] += 1
    if state["points"] == K:
        state["armed"] = False  # what the wait itself runs is no point
        reached.set()
        state["waited"] = held.acquire(timeout=BOUND)
        if state["waited"]:
            held.release()
        state["armed"] = True

gc.callbacks.append(lambda phase, info: phase == "start" and point())

def outcome(make):
    try:
        return "made " + type(make()).__name__
    except Exception as error:
        return "%%s: %%s" %% (type(error).__name__, error)

def first_use():
    state["a"] = threading.get_ident()
    gc.set_threshold(1, 10 ** 6, 10 ** 6)  # a collection at nearly every tracked allocation
    state["armed"] = True
    made = outcome(lambda: %(first)s)
    state["armed"] = False
    gc.set_threshold(700, 10, 10)
    seen["first"] = made
    reached.set()  # the points ended before K: the sweep's end

seen = {}
held.acquire()
a = threading.Thread(target=first_use)
a.start()
seen["reached"] = reached.wait(BOUND)
seen["points"] = state["points"]
if state["points"] == K:
    # Each call's start is printed: a scenario that outlives its limit says
    # which call it stopped in.
    print("the call that does not need it", flush=True)
    seen["unrelated"] = outcome(lambda: %(unrelated)s)
    print("the call that needs it", flush=True)
    seen["needs"] = outcome(lambda: %(needs)s)
    seen["a_waited_meanwhile"] = a.is_alive() and state["waited"] is None
held.release()
a.join(BOUND)
seen["a_ended"] = not a.is_alive()
seen["waited"] = state["waited"]
print(json.dumps(seen))
"""

# Two managed lists of Int32 as zorvik.lumiret objects, their namespace
# registered before.
GENERIC_LISTS = """
import _protocols_objects as native
from support import standin
imaging.Point(1, 2)
generic = imaging._tiblor._generic
dir(generic)
def lumiret_object():
    holder = standin.new_protocol_object("list")
    standin.add_managed_item(holder, standin.new_generic_list("1C150A13"))
    return native.to_py("ilist", 0, holder)[0]
objects = [lumiret_object(), lumiret_object()]
"""

# (what the first use binds, setup, A's first use, B's call that needs
# what it binds and its outcome (None: A's alone), B's call that does not,
# the steering variables)
ROWS = [
    ("a structure's own table and validity state",
     "imaging.Point(1, 2)",
     "imaging.Size(3, 4) == Computed()", ("imaging.Size(5, 6)", "made Size"), "imaging.Point(7, 8)", {}),
    ("a class's own, its bases' and the disposable protocol's tables and states",
     "imaging.Point(1, 2)",
     "imaging.RasterImage.create(1, 1) == Computed()", ("imaging.RasterImage.create(2, 2)", "made RasterImage"),
     "imaging.Point(7, 8)", {}),
    ("a structure's table whose binding fails",
     "imaging.Point(1, 2)",
     "imaging.Size(3, 4)", ("imaging.Size(5, 6)", None), "imaging.Point(7, 8)",
     {"ZORVIK_STANDIN_FAIL_BIND": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Size_20104D6C:ctor_000_Size"}),
    ("a generic list's table and validity state",
     GENERIC_LISTS,
     "generic._ListWrapper_1C150A13._reinterpret_obj(objects[0])",
     ("generic._ListWrapper_1C150A13._reinterpret_obj(objects[1])", "made _ListWrapper_1C150A13"),
     "imaging.Point(7, 8)", {}),
]


def scenario(row, k):
    """What the scenario of `row` with A waiting at its k-th point saw, or
    the last call it started when it outlived its limit."""
    _, setup, first, (needs, _), unrelated, variables = row
    code = SCENARIO % {"k": k, "bound": BOUND, "setup": setup, "first": first, "needs": needs,
                       "unrelated": unrelated}
    try:
        done = run_python(code, timeout=LIMIT, **variables)
    except subprocess.TimeoutExpired as stopped:
        return ((stopped.stdout or b"").decode().splitlines() or ["none"])[-1]
    if done.returncode != 0:
        raise AssertionError("point %d: status %d\n%s" % (k, done.returncode, done.stderr.decode()[-3000:]))
    return json.loads(done.stdout.decode().splitlines()[-1])


def sweep(row):
    """The faults of a row at each point of its first use in turn, and the
    number of points swept."""
    faults = []
    alone = scenario(row, 0)  # K 0: no point waits
    if not isinstance(alone, dict) or not alone["a_ended"]:
        return ["alone: %r" % alone], 0
    for k in range(1, MOST_POINTS + 1):
        seen = scenario(row, k)
        if not isinstance(seen, dict):
            return faults + ["point %d: the scenario outlived its %d s in %s" % (k, LIMIT, seen)], k
        if seen["points"] < k:
            if not seen["a_ended"] or seen["first"] != alone["first"]:
                faults.append("point %d (none): %r" % (k, seen))
            return faults, k - 1
        problems = []
        if not seen["reached"] or not seen["a_waited_meanwhile"]:
            problems.append("B's calls did not complete while A waited")
        if not seen["waited"]:
            problems.append("A's wait for L ended by its bound")
        if not seen["a_ended"] or seen["first"] != alone["first"]:
            problems.append("A's first use gave %r, alone %r" % (seen.get("first"), alone["first"]))
        if seen["unrelated"] != "made Point":
            problems.append("the unrelated call gave %r" % seen["unrelated"])
        needs = row[3][1] or alone["first"]
        if seen["needs"] != needs:
            problems.append("the call that needs what A binds gave %r, not %r" % (seen["needs"], needs))
        if problems:
            faults.append("point %d: %s" % (k, "; ".join(problems)))
    return faults + ["more than %d points" % MOST_POINTS], MOST_POINTS


class FirstUseWaitTest(unittest.TestCase):
    def test_a_first_use_holds_no_guard_while_its_python_code_runs(self):
        with concurrent.futures.ThreadPoolExecutor(len(ROWS)) as pool:
            results = list(pool.map(sweep, ROWS))
        for row, (faults, swept) in zip(ROWS, results):
            with self.subTest(row[0]):
                self.assertEqual(faults, [])
                self.assertGreater(swept, 0, "no point of the first use was reached")


if __name__ == "__main__":
    unittest.main()
