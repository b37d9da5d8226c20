"""Importing a test-only native module (tests/native) changes nothing of the
module's behaviour: it registers nothing over the module's tables and calls
the module's own code, with its state.  A table over every such module, each
imported in a fresh interpreter after zorvik.imaging and before it: the
runtime's registrations stay the module's, a reverse entry answers the
module's own types, and the handles Python code inside a call's read retires
go as that code returns (a waiting callback reading a running-call state of
its own would keep them all until the load ends)."""
import glob
import json
import os
import unittest

from support import procs

HERE = os.path.dirname(os.path.abspath(__file__))
NATIVE_MODULES = sorted("_" + os.path.splitext(os.path.basename(path))[0]
                        for path in glob.glob(os.path.join(HERE, "native", "*.cpp")))
N = 20000

PROBE = """
import io, json, struct
import zorvik.imaging as imaging
from support import standin
from support.format_types import raster_file

class Frame(imaging.IAnimationFrame):
    disposal_method = property(lambda self: imaging.AnimationDisposalMethods.BACKGROUND)

class Source(io.BytesIO):
    # Re-initialises a Size N times from its first read, inside the load.
    def __init__(self, data):
        super().__init__(data)
        self.victim, self.grown = imaging.Size(1, 2), []

    def readinto(self, buffer):
        if not self.grown:
            before = standin.live_handles()
            for i in range(%(n)d):
                self.victim.__init__(i, 2)
            self.grown.append(standin.live_handles() - before)
        return super().readinto(buffer)

answer, data, text = standin.reverse_call(8, Frame())
source = Source(raster_file(2, 2, [0xFF000000] * 4))
imaging.Image.load_stream(source).__exit__(None, None, None)
print(json.dumps({
    "registrations": standin.registrations(),
    "disposal_method": [answer, struct.unpack("<i", data[:4])[0] if answer else text],
    "held": source.grown,
    "maps": sorted({line.split()[-1] for line in open("/proc/self/maps")
                    if os.path.basename(line.split()[-1]).startswith("imaging.")}),
}))
"""


def probe(*first_imports):
    done = procs.run_python("import os, sys", *("import " + name for name in first_imports), PROBE % {"n": N})
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode())
    return json.loads(done.stdout.decode().splitlines()[-1])


class NativeModuleTest(unittest.TestCase):
    def test_every_test_module_leaves_the_module_its_own(self):
        self.assertGreater(len(NATIVE_MODULES), 10)
        alone = probe()
        import zorvik.imaging as imaging
        background = int(imaging.AnimationDisposalMethods.BACKGROUND)
        # The module alone: what every row must see.
        self.assertEqual(alone["disposal_method"], [1, background])
        self.assertIn(alone["held"], ([0], [1]))
        self.assertEqual(len(alone["maps"]), 1, alone["maps"])
        for name in NATIVE_MODULES:
            for order in ("after", "before"):
                with self.subTest(module=name, imported=order + " zorvik.imaging"):
                    seen = probe("zorvik.imaging", name) if order == "after" else probe(name, "zorvik.imaging")
                    # The module the interpreter loaded is the one mapped.
                    self.assertEqual(
                        {"registrations": seen["registrations"] == alone["registrations"],
                         "disposal_method": seen["disposal_method"], "held": seen["held"] in ([0], [1]),
                         "maps": seen["maps"]},
                        {"registrations": True, "disposal_method": [1, background], "held": True,
                         "maps": alone["maps"]}, seen)


if __name__ == "__main__":
    unittest.main()
