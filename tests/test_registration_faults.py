"""First-use registration under faults: memory running out in the middle of
a first conversion, Python code asking the namespace being registered, a
second thread holding the registration turn while the process forks.  Each
case runs in a fresh interpreter (and the sweep each failure in a child
forked from one), where nothing has reached the namespaces."""
import json
import os
import sys
import unittest

from support.procs import run_python

# Not repeated in one process (support.repeat): every test starts fresh interpreters.
REPEATABLE = False

try:
    import _testcapi
    HAVE_FAULTS = hasattr(_testcapi, "set_nomemory")
except ImportError:
    HAVE_FAULTS = False

EXIF = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Exif.WrpCs_ExifData_972FB5DA"

# An image holding an EXIF block, and what a program sees after it read the
# block's flash (the first conversion of both EXIF namespaces).
EXIF_IMAGE = """
    import json, os, sys
    from support import images, standin
    from support.objects import inline_handle
    import zorvik.imaging as imaging
    image = images.raster_image(1, 1)
    setter = standin.managed_function(images.NS + "Image_F2A51E93", "set_ExifData", None,
                                      images.HANDLE, images.HANDLE)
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

    def first_conversion():
        image.exif_data.flash

    def in_child(n):
        _testcapi.set_nomemory(n, n + 1)
        try:
            first = outcome(first_conversion)
        finally:
            _testcapi.remove_mem_hooks()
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
    for n in POINTS:
        results[n] = forked(lambda: in_child(n))
        if results[n].get("first") == "ok":
            break
    print(json.dumps({"clean": clean, "results": results}))
"""


@unittest.skipUnless(HAVE_FAULTS and hasattr(os, "fork"), "needs allocation fault injection and fork")
class MemoryFailureTest(unittest.TestCase):
    # The first conversion takes about 1,000 allocations to register the two
    # static types it makes (where readying, marks, post-initialisers and the
    # adding to a module fail), then about 15,000 for the rest of both
    # namespaces, mostly the interpreter's making of enumerations: every 4th
    # of the first, every 150th of the others.
    POINTS = list(range(0, 1200, 4)) + list(range(1200, 40000, 150))

    def test_a_failed_first_conversion_is_registered_whole_by_the_next_use(self):
        done = run_python(EXIF_IMAGE, "POINTS = %r" % self.POINTS, SWEEP, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
        sweep = json.loads(done.stdout.decode().splitlines()[-1])
        clean = sweep["clean"]
        self.assertEqual(clean["modules"], ["zorvik.imaging.exif", "zorvik.imaging.exif.enums"])
        self.assertEqual(sorted(clean["made with the conversion"]), sorted(clean["listed"]))
        self.assertTrue(all(clean[check] for check in ("block in its module", "flash in its module", "isinstance",
                                                       "class constant")), clean)
        codes = set()
        for n, result in sorted(sweep["results"].items(), key=lambda item: int(item[0])):
            with self.subTest(allocation=n):
                self.assertNotIn("status", result, "the child crashed")
                first, then = result["first"], result["then"]
                codes.add(first.partition(" <")[0])
                if first.startswith("ImportError: Type initialization internal error (-1015)") and then != clean:
                    # A static type whose readying failed half-way stays refused.
                    self.assertEqual(then, first)
                    continue
                # What the failed conversion made is there whole; the rest
                # of its namespaces may wait for their next use.
                self.assertIsInstance(then, dict, first)
                del then["made with the conversion"]
                self.assertEqual(then, {k: v for k, v in clean.items() if k != "made with the conversion"}, first)
        # The sweep reaches each step of a registration.
        self.assertLessEqual({"ok"} | {"ImportError: Type initialization internal error (%d)" % code
                                                       for code in (-1013, -1014, -1015, -1020)}, codes)


if __name__ == "__main__":
    unittest.main()
