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
own names, and one loaded before it that defines the names the module
exports leaves the module its own).  A test module takes the interface of
the module file it was built for, a new import of that file included, and
refuses another file of the module, or whatever else stands in sys.modules
as the module, without reading what it has not checked."""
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

    @ELF_ONLY
    def test_a_library_defining_the_modules_exported_names_leaves_the_module_its_own(self):
        # Loaded with RTLD_GLOBAL before the module, it is what a look-up in
        # the process finds for those names; the module reads its own domain
        # name as it starts the host and hands the stand-in its own reverse
        # entry.
        code = """
            import ctypes, json, os, sys
            ctypes.CDLL(os.environ["ZORVIK_TEST_EXPORTED_NAMES"], mode=os.RTLD_GLOBAL | os.RTLD_NOW)
            found = ctypes.c_char_p.in_dll(ctypes.CDLL(None), "ZorvikDomainName").value.decode()
            if %(global_module)r:
                sys.setdlopenflags(os.RTLD_GLOBAL | os.RTLD_NOW)
            import zorvik.imaging as imaging
            from support import standin

            class Frame(imaging.IAnimationFrame):
                disposal_method = property(lambda self: imaging.AnimationDisposalMethods.BACKGROUND)

            position = 0
            while standin.reverse_signature(position).name != %(entry)r:
                position += 1
            answer, data, text = standin.reverse_call(position, Frame())
            print(json.dumps({"found": found, "domain": standin.start_info().domain_name,
                              "disposal_method": [answer, int.from_bytes(data[:4], "little", signed=True)]}))
            """
        import zorvik.imaging as imaging
        background = int(imaging.AnimationDisposalMethods.BACKGROUND)
        for global_module in (False, True):
            with self.subTest(module_loaded="RTLD_GLOBAL" if global_module else "by default"):
                done = procs.run_python(code % {"global_module": global_module,
                                                "entry": "rwpPy_pafn_378835B7_IAnimationFrame_000_get_disposal_method"})
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertEqual(json.loads(done.stdout.decode().splitlines()[-1]),
                                 {"found": "ExportedNamesDomain", "domain": "ZorvikCLRHostDomain",
                                  "disposal_method": [1, background]})


# Imports each of the test modules named after its first snippet; prints
# what each import gave: "imported" or the ImportError's text.
TRY_IMPORTS = """
import json
seen = {}
for name in %r:
    try:
        __import__(name)
        seen[name] = "imported"
    except ImportError as error:
        seen[name] = str(error)
print(json.dumps(seen))
"""


def try_imports(names, *snippets, **variables):
    done = procs.run_python(*snippets, TRY_IMPORTS % (list(names),), **variables)
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode())
    return json.loads(done.stdout.decode().splitlines()[-1])


# After zorvik.imaging's import: the address of its table (`table`), its
# layout (`Table`), and capsule(address, name), a capsule over that address.
TABLE = """
import ctypes
new, get = ctypes.pythonapi.PyCapsule_New, ctypes.pythonapi.PyCapsule_GetPointer
new.restype, new.argtypes = ctypes.py_object, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_void_p]
get.restype, get.argtypes = ctypes.c_void_p, [ctypes.py_object, ctypes.c_char_p]
table = get(zorvik.imaging._test_interface, b"zorvik.imaging._test_interface")
names = []  # a capsule holds its name's address

def capsule(address, name):
    names.append(name)
    return new(address, name, None)

class Table(ctypes.Structure):
    _fields_ = [("magic", ctypes.c_uint64), ("size", ctypes.c_size_t), ("function_count", ctypes.c_size_t),
                ("function_hash", ctypes.c_uint64), ("functions", ctypes.c_void_p),
                ("variable_count", ctypes.c_size_t), ("variables", ctypes.c_void_p)]
"""


class ModuleLookupTest(unittest.TestCase):
    def test_a_test_module_refuses_another_file_of_the_module(self):
        # A copy of the module file first on the path, as a copy of the site
        # folder or another build's site before this one's would be; the
        # copy's __file__ as it is, and claiming the site's file.
        site_file = module_file("zorvik.imaging")
        with tempfile.TemporaryDirectory() as folder:
            os.mkdir(os.path.join(folder, "zorvik"))
            copy = shutil.copy(site_file, os.path.join(folder, "zorvik"))
            for claimed in (None, site_file):
                with self.subTest(claimed_file=claimed):
                    seen = try_imports(NATIVE_MODULES, """
                        import zorvik.imaging
                        assert zorvik.imaging.__file__ == %r, zorvik.imaging.__file__
                        if %r is not None:
                            zorvik.imaging.__file__ = %r
                        """ % (copy, claimed, claimed),
                        PYTHONPATH=os.pathsep.join([folder, os.environ["PYTHONPATH"]]))
                    self.assertEqual(sorted(seen), NATIVE_MODULES)
                    for name, text in seen.items():
                        self.assertEqual(text, "%s was built for the module %s, but zorvik.imaging was loaded from "
                                         "%r (another build's module file, or a copy, came first on sys.path)"
                                         % (name, site_file, copy))

    def test_a_test_module_refuses_what_hands_no_interface(self):
        # What stands in sys.modules as the module claims the module's file:
        # another extension module (a test module: its definition is all its
        # file holds there), and a module whose capsule of that attribute is
        # another's: of memory outside any file, or over the module's own
        # table, so that its name alone tells it from the module's.  A capsule
        # of the module's name over an address inside the module's file at
        # which no table can start (3 past the 8-byte boundary at or below its
        # entry: the entry itself need not be aligned, as in a build without
        # optimisation) is not read.  Each test module is refused by each.
        site_file = module_file("zorvik.imaging")
        first, second = NATIVE_MODULES[:2]
        impostors = [
            ("another extension module", [name for name in NATIVE_MODULES if name != first],
             "import %s as impostor" % first),
            ("another extension module", [first], "import %s as impostor" % second),
            ("a capsule of another name", NATIVE_MODULES,
             "import datetime, types\n"
             "impostor = types.ModuleType('zorvik.imaging')\n"
             "impostor._test_interface = datetime.datetime_CAPI"),
            ("the module's table under another name", NATIVE_MODULES,
             "import types\n"
             "impostor = types.ModuleType('zorvik.imaging')\n"
             "impostor._test_interface = capsule(table, b'zorvik.imaging._test_interfaces')"),
            ("a misaligned table", NATIVE_MODULES,
             "import types\n"
             "entry = ctypes.cast(ctypes.CDLL(zorvik.imaging.__file__).PyInit_imaging, ctypes.c_void_p).value\n"
             "impostor = types.ModuleType('zorvik.imaging')\n"
             "impostor._test_interface = capsule(entry // 8 * 8 + 3, b'zorvik.imaging._test_interface')"),
        ]
        for kind, names, make in impostors:
            with self.subTest(impostor=kind, modules=len(names)):
                seen = try_imports(names, "import sys\nimport zorvik.imaging", TABLE, make,
                                   "impostor.__file__ = zorvik.imaging.__file__\n"
                                   "sys.modules['zorvik.imaging'] = impostor")
                self.assertEqual(sorted(seen), sorted(names))
                for name, text in seen.items():
                    self.assertEqual(text, "%s was built for the module %s, but the zorvik.imaging in sys.modules "
                                     "(its __file__ %r) hands no test interface" % (name, site_file, site_file))

    def test_a_test_module_refuses_a_table_of_another_layout(self):
        # The module's own capsule and table, in its file, one of the first
        # fields changed in place: each of them tells another layout.
        site_file = module_file("zorvik.imaging")
        for field in ("magic", "size", "function_count", "function_hash", "variable_count"):
            with self.subTest(field=field):
                seen = try_imports(NATIVE_MODULES, "import mmap, sys\nimport zorvik.imaging", TABLE, """
                    libc = ctypes.CDLL(None, use_errno=True)
                    libc.mprotect.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int]
                    address = table + Table.%(field)s.offset
                    page = address - address %% mmap.PAGESIZE
                    assert libc.mprotect(page, mmap.PAGESIZE, mmap.PROT_READ | mmap.PROT_WRITE) == 0, ctypes.get_errno()
                    Table.from_address(table).%(field)s += 1
                    """ % {"field": field})
                self.assertEqual(seen, {name: "%s was built for another test interface than %s holds"
                                        % (name, site_file) for name in NATIVE_MODULES})

    def test_a_test_module_takes_the_module_after_a_new_import_of_its_file(self):
        # The new import makes a new module object of the same file, from
        # the first one's dict, without running the module's entry again.
        seen = try_imports(NATIVE_MODULES, """
            import sys
            import zorvik.imaging
            first = sys.modules.pop("zorvik.imaging")
            import zorvik.imaging
            assert zorvik.imaging is not first and zorvik.imaging.__file__ == first.__file__
            """)
        self.assertEqual(seen, {name: "imported" for name in NATIVE_MODULES})
        done = procs.run_python("""
            import datetime, sys
            import zorvik.imaging
            del sys.modules["zorvik.imaging"]
            import zorvik.imaging
            import _core_datetime
            print(_core_datetime.to_datetime(datetime.datetime(1, 1, 2)))
            """)
        # A day in ticks of 100 ns: the test module's call of the module's converter.
        self.assertEqual((done.returncode, done.stdout.decode().split()[-1:]), (0, ["864000000000"]),
                         done.stderr.decode())


if __name__ == "__main__":
    unittest.main()
