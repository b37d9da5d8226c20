"""First-use registration under faults: memory running out in the middle of
a first conversion, Python code asking the namespace being registered, a
second thread holding the registration turn while the process forks.  Each
case runs in a fresh interpreter (and the sweep each failure in a child
forked from one), where nothing has reached the namespaces."""
import json
import os
import sys
import unittest

from support import nomemory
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
        done = run_python(EXIF_IMAGE, before, "POINTS = %r" % points,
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


# A thread that takes the registration turn for exif.enums and, inside the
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


if __name__ == "__main__":
    unittest.main()
