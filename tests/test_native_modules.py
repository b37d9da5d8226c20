"""Importing a test-only native module (tests/native) changes nothing of the
module's behaviour: it registers nothing over the module's tables and calls
the module's own code, with its state.  A table over every such module, each
imported in a fresh interpreter after zorvik.imaging and before it: the
runtime's registrations stay the module's, a reverse entry answers the
module's own types, and the handles Python code inside a call's read retires
go as that code returns (a waiting callback reading a running-call state of
its own would keep them all until the load ends).

They reach the module through the test interface it hands them, not by
name: the module's dynamic symbol table holds its entry and what other
libraries find by name, nothing else (a library loaded beside it keeps its
own names), and a test module that meets another file of the module than the
one it was built for refuses it."""
import glob
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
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


# What other libraries find by name, besides the reverse entries the
# stand-in binds by their names (standin.reverse_signature).
ENTRIES = {"PyInit_imaging", "ZorvikDomainName", "HostNotReady", "wrpPye_init_fields_stream",
           "fn_create_shlbuffer_view", "wrapClrObject_conv_py_to_clr_capsifc",
           "wrapClrObject_conv_clr_to_py_capsifc"}


def dynamic_symbols(path):
    listing = subprocess.run(["nm", "-D", "--defined-only", "-P", path], check=True, capture_output=True,
                             text=True).stdout
    return {row.split()[0] for row in listing.splitlines() if row.strip()}


def module_file(name):
    return importlib.util.find_spec(name).origin


# On macOS the test modules are bundles whose symbols are looked up as they
# load: the module exports what they call there too.
ELF_ONLY = unittest.skipIf(sys.platform == "darwin", "the test modules bind to the module by name there")


class SymbolTableTest(unittest.TestCase):
    @ELF_ONLY
    def test_the_module_exports_its_entries_alone(self):
        from support import standin
        reverse, position = set(), 0
        while (signature := standin.reverse_signature(position)) is not None:
            reverse.add(signature.name)
            position += 1
        self.assertEqual(len(reverse), 132)
        self.assertEqual(sorted(dynamic_symbols(module_file("zorvik.imaging"))), sorted(ENTRIES | reverse))
        for name in NATIVE_MODULES:
            with self.subTest(module=name):
                self.assertEqual(dynamic_symbols(module_file(name)), {"PyInit_" + name})

    @ELF_ONLY
    def test_a_library_loaded_beside_the_module_keeps_its_own_names(self):
        # It defines PyDateTimeAPI and on_clr_exception, as the module's
        # internals are named, loaded with RTLD_GLOBAL as some programs load
        # every library; the module's datetime pointer is set first.
        load = "library = ctypes.CDLL(os.environ['ZORVIK_TEST_OWN_NAMES'], mode=os.RTLD_GLOBAL | os.RTLD_NOW)"
        imports = "\n".join(["import zorvik.imaging, datetime", *("import " + name for name in NATIVE_MODULES),
                             "_core_datetime.to_datetime(datetime.datetime(2020, 1, 2))"])
        for order, snippets in (("after", (imports, load)), ("before", (load, imports))):
            with self.subTest(library=order + " the module"):
                done = procs.run_python("import ctypes, os, sys", "sys.setdlopenflags(os.RTLD_GLOBAL | os.RTLD_NOW)",
                                        *snippets, "print(library.own_names_kept())")
                self.assertEqual((done.returncode, done.stdout.decode().split()[-1:]), (0, ["1"]),
                                 done.stderr.decode())

    def test_a_test_module_refuses_another_file_of_the_module(self):
        # A copy of the module file first on the path, as a copy of the site
        # folder or another build's site before this one's would be.
        site_file = module_file("zorvik.imaging")
        with tempfile.TemporaryDirectory() as folder:
            os.mkdir(os.path.join(folder, "zorvik"))
            copy = shutil.copy(site_file, os.path.join(folder, "zorvik"))
            done = procs.run_python("""
                import json
                import zorvik.imaging
                seen = {"loaded": zorvik.imaging.__file__}
                for name in %r:
                    try:
                        __import__(name)
                        seen[name] = "imported"
                    except ImportError as error:
                        seen[name] = str(error)
                print(json.dumps(seen))
                """ % (NATIVE_MODULES,), PYTHONPATH=os.pathsep.join([folder, os.environ["PYTHONPATH"]]))
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            seen = json.loads(done.stdout.decode().splitlines()[-1])
        self.assertEqual(seen.pop("loaded"), copy)
        self.assertEqual(sorted(seen), NATIVE_MODULES)
        for name, text in seen.items():
            with self.subTest(module=name):
                self.assertTrue(text.startswith(name + " was built for the module " + site_file), text)
                self.assertIn(repr(copy), text)


if __name__ == "__main__":
    unittest.main()
