"""First-use registration under faults: memory running out in the middle of
a first conversion, Python code asking the namespace being registered, a
second thread registering a namespace while the process forks.  Each
case runs in a fresh interpreter (and the sweep each failure in a child
forked from one), where nothing has reached the namespaces."""
import json
import os
import sys
import unittest

from support import exits, nomemory
from support.procs import run_python

# Not repeated in one process (support.repeat): every test starts fresh interpreters.
REPEATABLE = False

# 3.13.0's dictionaries count an entry whose growth failed (PyDict_SetDefaultRef
# reports success with MemoryError set), so a dictionary the interpreter set
# a default in, as its readying of a type does, is corrupt after such a
# failure and the process crashes later: there the children that crash are
# counted, not failed.
SETDEFAULT_SURVIVES_FAILURE = sys.version_info[:3] != (3, 13, 0)

EXIF = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Exif.WrpCs_ExifData_972FB5DA"

# An image holding an EXIF block, and what a program sees after it read the
# block's flash (the first conversion of both EXIF namespaces).
EXIF_IMAGE = """
    import ctypes, json, os, sys
    from support import standin
    from support.objects import inline_handle
    import zorvik.imaging as imaging
    image = imaging.RasterImage.create(1, 1)
    setter = standin.managed_function("WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93", "set_ExifData", None,
                                      ctypes.c_void_p, ctypes.c_void_p)
    setter(inline_handle(image), standin.new_model_object(%r))

    def outcome(action):
        try:
            action()
        except BaseException as error:
            return "%%s: %%s" %% (type(error).__name__, error)
        return "ok"

    def registered():
        exif, enums = imaging.exif, imaging.exif.enums
        block = image.exif_data
        flash = block.flash
        # Looked up in the modules' own dictionaries: nothing registers more meanwhile.
        seen = {"block in its module": type(block) is vars(exif).get("ExifData"),
                "flash in its module": type(flash) is vars(enums).get("ExifFlash"),
                "class constant": "DATE_TIME_FORMAT" in vars(exif.ExifData),
                "made with the conversion": sorted(vars(exif)) + sorted(vars(enums))}
        seen["isinstance"] = isinstance(flash, enums.ExifFlash)
        block.flash = flash  # the setter takes the member
        # A use of the namespaces registers what a failure left of them.
        seen["listed"] = dir(exif) + dir(enums)
        seen["modules"] = sorted({t.__module__ for m in (exif, enums) for t in vars(m).values()
                                  if isinstance(t, type)})
        return seen
""" % EXIF

# What `action` gives in a forked child, written back as JSON, or the
# child's exit status when it did not exit 0.
FORKED = """
    import json, os

    def forked(action):
        read_end, write_end = os.pipe()
        pid = os.fork()
        if pid == 0:
            try:
                os.write(write_end, json.dumps(action()).encode())
            finally:
                os._exit(0)
        os.close(write_end)
        chunks = []
        while True:
            chunk = os.read(read_end, 1 << 16)
            if not chunk:
                break
            chunks.append(chunk)
        os.close(read_end)
        status = os.waitpid(pid, 0)[1]
        return json.loads(b"".join(chunks)) if status == 0 else {"status": status}
"""

# Each allocation number fails once in a child forked before anything
# reached the EXIF namespaces; the child then uses them as a program would.
SWEEP = """
    import _testcapi

    def in_child(n):
        # Nothing but the conversion between the hooks: a frame or a text
        # made there would take the failing allocation on some interpreters.
        error = None
        _testcapi.set_nomemory(n, n + 1)
        try:
            first_conversion()
        except BaseException as raised:
            error = raised
        finally:
            _testcapi.remove_mem_hooks()
        first = "ok" if error is None else "%s: %s" % (type(error).__name__, error)
        try:
            then = registered()
        except BaseException as error:
            then = "%s: %s" % (type(error).__name__, error)
        return {"first": first, "then": then}

    clean = forked(registered)
    results = {}
    # The conversion is over once the failure point lies past its last
    # allocation: three successes in a row (a single one may be a failure
    # the interpreter recovered from).
    succeeded = 0
    for n in POINTS:
        results[n] = forked(lambda: in_child(n))
        succeeded = succeeded + 1 if results[n].get("first") == "ok" else 0
        if succeeded == 3:
            break
    print(json.dumps({"clean": clean, "results": results}))
"""


@nomemory.needs_hook
@unittest.skipUnless(hasattr(os, "fork"), "needs fork")
class MemoryFailureTest(unittest.TestCase):
    # Each sweep fails every allocation of the first thousand or so, where
    # the conversion registers the type it makes (readying, marks,
    # post-initialiser, adding to the module), then a sample of the rest of
    # its namespace's, mostly the interpreter's making of enumerations.
    # (conversion, what the parent reached before, points, the failure codes
    # the sweep must meet)
    CONVERSIONS = [
        # The block's classes: a static type and its base.
        # (Where the enumeration steps fall among the samples depends on the
        # interpreter: only the static type's steps are required here.)
        ("image.exif_data", "", list(range(0, 1200, 4)) + list(range(1200, 40000, 400)), (-1015, -1020)),
        # The flash's enumeration, with the block's namespace already there.
        ("image.exif_data.flash", "image.exif_data", list(range(0, 1500, 3)) + list(range(1500, 40000, 400)),
         (-1013,)),
    ]

    def test_a_failed_first_conversion_is_registered_whole_by_the_next_use(self):
        for conversion, before, points, codes in self.CONVERSIONS:
            with self.subTest(conversion=conversion):
                self.check_sweep(conversion, before, points, codes)

    def check_sweep(self, conversion, before, points, expected_codes):
        done = run_python(EXIF_IMAGE, before, "POINTS = %r" % points, FORKED,
                          "def first_conversion():\n    %s" % conversion, SWEEP, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
        sweep = json.loads(done.stdout.decode().splitlines()[-1])
        clean = sweep["clean"]
        self.assertEqual(clean["modules"], ["zorvik.imaging.exif", "zorvik.imaging.exif.enums"])
        self.assertEqual(sorted(clean["made with the conversion"]), sorted(clean["listed"]))
        self.assertTrue(all(clean[check] for check in ("block in its module", "flash in its module", "isinstance",
                                                       "class constant")), clean)
        codes, crashed, refused = set(), 0, 0
        for n, result in sorted(sweep["results"].items(), key=lambda item: int(item[0])):
            with self.subTest(allocation=n):
                if "status" in result and not SETDEFAULT_SURVIVES_FAILURE:
                    crashed += 1
                    continue
                self.assertNotIn("status", result, "the child crashed")
                first, then = result["first"], result["then"]
                codes.add(first.partition(" <")[0])
                if first.startswith("ImportError: Type initialization internal error (-1015)") and then == first:
                    # A static type whose readying failed half-way stays refused.
                    refused += 1
                    continue
                # What the failed conversion made is there whole; the rest
                # of its namespaces may wait for their next use.
                self.assertIsInstance(then, dict, first)
                del then["made with the conversion"]
                self.assertEqual(then, {k: v for k, v in clean.items() if k != "made with the conversion"}, first)
        self.assertLessEqual(crashed, len(sweep["results"]) // 10)
        # Never readied again: a readying that failed half-way is refused by the next use.
        self.assertEqual(refused > 0, -1015 in expected_codes)
        # The sweep reaches each step of a registration.
        self.assertLessEqual({"ok"} | {"ImportError: Type initialization internal error (%d)" % code
                                       for code in expected_codes}, codes)


# A thread that registers exif.enums and, inside the
# making of its first enumeration, waits (as on I/O) until released.
HOLD_THE_TURN = """
    import json, os, sys, threading, time
    import zorvik.imaging as imaging
    holding, release = threading.Event(), threading.Event()

    def wait_inside(frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not holding.is_set():
            holding.set()
            release.wait()

    def register():
        sys.setprofile(wait_inside)
        try:
            imaging.exif.enums.ExifFlash
        finally:
            sys.setprofile(None)

    holder = threading.Thread(target=register)
    holder.start()
    holding.wait()
"""

# Python code running inside the making of the namespace's first
# enumeration (ExifColorSpace) asks the namespace for it and for another
# name, then makes that making fail.
ASK_INSIDE = """
    import json, sys
    import zorvik.imaging as imaging
    enums = imaging.exif.enums
    inside = {}

    def outcome(action):
        try:
            return type(action()).__name__
        except Exception as error:
            return "%s: %s" % (type(error).__name__, error)

    def ask(frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not inside:
            sys.setprofile(None)
            inside["being made"] = outcome(lambda: enums.ExifColorSpace)
            inside["another"] = outcome(lambda: enums.ExifFlash.FIRED)
            inside["listing"] = "ExifColorSpace" in dir(enums)
            raise RuntimeError("the making fails")

    sys.setprofile(ask)
    try:
        outer = outcome(lambda: enums.ExifUnit)
    finally:
        sys.setprofile(None)
    print(json.dumps({"inside": inside, "outer": outer.partition(" <")[0],
                      "then": outcome(lambda: enums.ExifColorSpace.S_RGB),
                      "all": len([name for name in dir(enums) if name.startswith("Exif")])}))
"""


class ConcurrencyTest(unittest.TestCase):
    def scenario(self, *snippets):
        done = run_python(*snippets, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
        return json.loads(done.stdout.decode().splitlines()[-1])

    def test_a_waiting_thread_blocks_without_spinning(self):
        seen = self.scenario(HOLD_THE_TURN, """
            listed = []
            waiter = threading.Thread(target=lambda: listed.append("ExifData" in dir(imaging.exif)))
            started = time.process_time()
            waiter.start()
            time.sleep(0.5)
            spent = time.process_time() - started
            release.set()
            holder.join()
            waiter.join()
            # Half a second of waiting spins through about as much processor time.
            print(json.dumps({"spinning": spent > 0.25, "waiter": listed,
                              "holder": "ExifFlash" in vars(imaging.exif.enums)}))
        """)
        self.assertEqual(seen, {"spinning": False, "waiter": [True], "holder": True})

    @unittest.skipUnless(hasattr(os, "fork"), "needs fork")
    def test_a_child_forked_while_another_thread_registers_reaches_the_namespace(self):
        seen = self.scenario(HOLD_THE_TURN, """
            import multiprocessing, warnings
            warnings.simplefilter("ignore", DeprecationWarning)  # fork with threads running
            context = multiprocessing.get_context("fork")

            def child(queue):
                queue.put(len([name for name in dir(imaging.exif.enums) if name.startswith("Exif")]))

            queue = context.Queue()
            process = context.Process(target=child, args=(queue,))
            started = time.monotonic()
            process.start()
            process.join(10)
            stuck = process.is_alive()
            if stuck:
                process.kill()
                process.join()
            release.set()
            holder.join()
            print(json.dumps({"stuck": stuck, "within seconds": time.monotonic() - started < 10,
                              "child": None if stuck else queue.get(timeout=10),
                              "parent": len([name for name in vars(imaging.exif.enums) if name.startswith("Exif")])}))
        """)
        self.assertEqual(seen, {"stuck": False, "within seconds": True, "child": 19, "parent": 19})

    def test_a_name_asked_while_it_is_being_registered_is_reported_and_registered_later(self):
        seen = self.scenario(ASK_INSIDE)
        self.assertEqual(seen, {
            "inside": {"being made": "ImportError: the type 'zorvik.imaging.exif.enums.ExifColorSpace' is being "
                                     "registered",
                       "another": "ExifFlash", "listing": False},
            "outer": "ImportError: Type initialization internal error (-1013)",
            "then": "ExifColorSpace", "all": 19})


# A collection that runs Python code inside a static type's readying (before
# 3.12, where a collection runs at any allocation; later ones wait for the
# next bytecode) can switch threads there.  The namespace's static types are
# found at their addresses, which every child forked from this interpreter
# shares, so that a collection can tell whether one of them is half-readied
# (its readying flag set, its ready flag not yet).
HALF_READIED = """
    import ctypes, gc, sys, threading, time, warnings
    import zorvik.imaging as imaging

    warnings.simplefilter("ignore", DeprecationWarning)  # fork with threads running

    HEAP, READY, READYING = 1 << 9, 1 << 12, 1 << 13
    FLAGS_AT = next(offset for offset in range(0, 512, 8)
                    if all(ctypes.c_ulong.from_address(id(t) + offset).value == t.__flags__
                           for t in (int, str, dict, object, type)))

    def static_types():
        svg = imaging.fileformats.svg
        dir(svg)
        return {name: id(t) for name, t in vars(svg).items() if isinstance(t, type) and not t.__flags__ & HEAP}

    STATIC = forked(static_types)

    def half_readied():
        return sorted(name for name, address in STATIC.items()
                      if ctypes.c_ulong.from_address(address + FLAGS_AT).value & (READY | READYING) == READYING)

    def seen():
        # The namespace as a program sees it, its static types as readied
        # (flags but the version tag's, order, own attributes), the
        # references to them, and a load.
        svg = imaging.fileformats.svg
        try:
            listed = dir(svg)
            static = {name: t for name, t in vars(svg).items() if isinstance(t, type) and not t.__flags__ & HEAP}
            types = {name: [t.__flags__ & ~(1 << 19), [c.__name__ for c in t.__mro__], sorted(vars(t))]
                     for name, t in static.items()}
            with svg.SvgImage(640, 480) as image:
                node = image.get_svg_objects()[0].svg_name
        except BaseException as error:
            return "%s: %s" % (type(error).__name__, error)
        return {"listed": listed, "types": types, "node": node,
                "references": {name: sys.getrefcount(t) for name, t in static.items()}}

    def registering(state, stopped):
        # The holder's work: the namespace's first use, marked in `state`
        # while it runs; `stopped` is set at its end too.
        def register():
            state["registering"] = True
            try:
                imaging.fileformats.svg.SvgImage
            finally:
                state["registering"] = False
                stopped.set()
        return register

    # The triggers: a gc.callbacks entry, and the finaliser of cyclic garbage
    # (each collection finalises one, which leaves the next).
    class Garbage:
        def __init__(self, hook):
            self.cycle, self.hook = self, hook

        def __del__(self):
            Garbage(self.hook)
            self.hook()

    def arm(trigger, hook):
        if trigger == "callback":
            gc.callbacks.append(lambda phase, info: phase == "start" and hook())
        else:
            Garbage(hook)
        gc.set_threshold(1, 10 ** 6, 10 ** 6)  # a collection at nearly every allocation

    def disarm():
        gc.callbacks.clear()
        gc.set_threshold(700, 10, 10)
"""

# A thread registers the SVG namespace and stops at its collection number
# `stop` (the main thread waiting); the main thread forks there, and the
# child uses the namespace.  Every collection is a point of the sweep.
FORK_INSIDE = """
    def run(stop):
        count, state = [0], {}
        stopped, resume = threading.Event(), threading.Event()

        # Counted only inside the registration: a stop in the events'
        # own code would wait for a lock that code holds.
        def at_collection():
            if threading.current_thread() is holder and state.get("registering"):
                count[0] += 1
                if count[0] == stop:
                    state["registering"] = False
                    state["half-readied"] = half_readied()
                    stopped.set()
                    resume.wait()

        def in_child():
            disarm()
            return seen()

        holder = threading.Thread(target=registering(state, stopped))
        arm(TRIGGER, at_collection)
        holder.start()
        stopped.wait()
        child = forked(in_child) if "half-readied" in state else None
        resume.set()
        holder.join()
        disarm()
        return {"collections": count[0], "half-readied": state.get("half-readied"), "child": child}

    clean = forked(seen)
    survey = forked(lambda: run(0))
    points = {n: forked(lambda: run(n)) for n in range(1, survey["collections"] + 1)}
    print(json.dumps({"clean": clean, "points": points}))
"""

# A daemon thread registers the SVG namespace and stops for good at the first
# collection inside a readying (where none runs there, at the registration's
# first collection);
# the main thread returns, and the finalisation begins with a flush of
# sys.stdout, whose flush uses the namespace: the finalising thread takes
# the registration over from the thread it ended.
FINALISED_INSIDE = """
    stopped, state = threading.Event(), {}

    def at_collection():
        if threading.current_thread() is holder and state.get("registering"):
            half = half_readied()
            if half or not READIED_BY_COLLECTIONS:
                state["registering"] = False
                state["stopped"] = half
                stopped.set()
                time.sleep(3600)

    class Flushing:
        def __init__(self, stream):
            self.stream, self.used = stream, False

        def write(self, text):
            return self.stream.write(text)

        def flush(self):
            if sys.is_finalizing() and not self.used:
                self.used = True
                os.write(1, ("at exit: %s\\n" % json.dumps(seen())).encode())
            self.stream.flush()

    holder = threading.Thread(target=registering(state, stopped), daemon=True)
    arm(TRIGGER, at_collection)
    holder.start()
    stopped.wait()
    disarm()
    print(json.dumps({"stopped": state.get("stopped")}), flush=True)
    sys.stdout = Flushing(sys.stdout)
"""

# Before 3.12 a collection runs inside a readying, and the sweep reaches it.
READIED_BY_COLLECTIONS = sys.version_info < (3, 12)


@unittest.skipUnless(hasattr(os, "fork"), "needs fork")
class AbandonedReadyingTest(unittest.TestCase):
    """A type half-readied by a thread that is gone (one a forked child
    lacks, one the finalisation ended) is readied afresh by the next use:
    only a readying that failed stays refused."""
    TRIGGERS = ["callback", "finaliser"]

    def test_a_child_forked_at_each_collection_of_a_registration_registers_the_namespace_whole(self):
        for trigger in self.TRIGGERS:
            with self.subTest(trigger=trigger):
                done = run_python(FORKED, HALF_READIED, "TRIGGER = %r" % trigger, FORK_INSIDE, timeout=300)
                self.assertEqual((done.returncode, done.stderr.decode()[-3000:]), (0, ""))
                sweep = json.loads(done.stdout.decode().splitlines()[-1])
                clean, inside = sweep["clean"], []
                self.assertEqual(clean["node"], "svg", clean)
                self.assertIn("SvgImage", clean["types"])
                # (The last few numbers of the survey may lie past a run's end:
                # the main thread's start of the thread shifts the collections.)
                stopped = {n: point for n, point in sweep["points"].items() if point["child"] is not None}
                self.assertGreater(len(stopped), len(sweep["points"]) * 0.9)
                references = clean.pop("references")
                for n, point in stopped.items():
                    with self.subTest(collection=int(n), half_readied=point["half-readied"]):
                        child = point["child"]
                        held = child.pop("references", None) if isinstance(child, dict) else None
                        self.assertEqual(child, clean)
                        # Nothing of the abandoned readying is kept but what the
                        # gone thread held itself (an object it was making).
                        for name, count in references.items():
                            self.assertLessEqual(count, held[name], name)
                            self.assertLessEqual(held[name], count + 2, name)
                        inside += point["half-readied"]
                # The sweep stops inside every static type's readying.
                self.assertEqual(sorted(set(inside)), sorted(clean["types"]) if READIED_BY_COLLECTIONS else [])

    def test_the_finalising_thread_readies_what_a_thread_it_ended_left_half_readied(self):
        for trigger in self.TRIGGERS:
            with self.subTest(trigger=trigger):
                done = run_python(FORKED, HALF_READIED, "TRIGGER = %r" % trigger,
                                  "READIED_BY_COLLECTIONS = %r" % READIED_BY_COLLECTIONS, FINALISED_INSIDE,
                                  timeout=60)
                stderr, tolerated = exits.outcome(done.stderr.decode())
                self.assertIn(done.returncode, exits.statuses(0, tolerated), stderr[-3000:])
                self.assertEqual(stderr, "")
                lines = done.stdout.decode().splitlines()
                self.assertEqual(json.loads(lines[0]), {"stopped": ["SvgImage"] if READIED_BY_COLLECTIONS else []})
                at_exit = json.loads(lines[1].partition("at exit: ")[2])
                self.assertIsInstance(at_exit, dict, at_exit)
                self.assertEqual(at_exit["node"], "svg")
                self.assertIn("SvgImage", at_exit["types"])


if __name__ == "__main__":
    unittest.main()
