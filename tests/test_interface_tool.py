"""tools/test_interface.py over objects compiled here: the module's table
and the test modules' jumps through it come from the functions the test
objects call of the module, a test module built with them calls the
module's function through its slot and shows none of the module's names,
and a test object that reads a variable of the module by name stops the
build naming it.  Of the tree, not of an interpreter's build: ctest runs it
for one interpreter only."""
import ctypes
import os
import subprocess
import sys
import tempfile
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(REPO_ROOT, "tools", "test_interface.py")

REPEATABLE = False  # compiles and links per run

MODULE = """
extern "C" int module_variable = 7;
namespace zorvik { int module_function(int x) { return x + module_variable; } }
extern "C" __attribute__((visibility("default"))) int entry(void) { return 0; }
extern "C" int not_called(void) { return 1; }
"""
# A test module: fills its slots from the table as test_module.h does.
CALLER = """
#include <cstddef>
#include <cstring>
namespace zorvik { int module_function(int x); }
extern "C" void *zorvik_test_slots[];
extern "C" const size_t zorvik_test_slot_count;
extern "C" __attribute__((visibility("default"))) int call(void *const *table, int x) {
    std::memcpy(zorvik_test_slots, table, zorvik_test_slot_count * sizeof(void *));
    return zorvik::module_function(x);
}
"""
READER = """
extern "C" int module_variable;
extern "C" __attribute__((visibility("default"))) int read(void) { return module_variable; }
"""
MODULE_TABLE = """
extern "C" void *const zorvik_test_functions[];
extern "C" __attribute__((visibility("default"))) void *const *table(void) { return zorvik_test_functions; }
"""


@unittest.skipIf(sys.platform == "darwin", "the jumps and the version script are ELF's")
class TestInterfaceToolTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def compile(self, name, text, *flags):
        with open(self.path(name + ".cpp"), "w", encoding="utf-8") as source:
            source.write(text)
        subprocess.run(["c++", "-std=c++17", "-fPIC", "-fvisibility=hidden", "-c", self.path(name + ".cpp"),
                        "-o", self.path(name + ".o"), *flags], check=True)
        return self.path(name + ".o")

    def run_tool(self, *using):
        for name, objects in (("defining", [self.compile("module", MODULE)]), ("using", using),
                              ("fixed", ["entry", "table"])):
            with open(self.path(name), "w", encoding="utf-8") as listing:
                listing.write("\n".join(objects) + "\n")
        return subprocess.run([sys.executable, TOOL, "nm", "version-script", self.path("module.map"),
                               self.path("fixed"), self.path("defining"), self.path("using"),
                               self.path("table.cpp"), self.path("stubs.cpp")], capture_output=True, text=True)

    def link(self, name, *objects, script=None):
        options = ["-Wl,--version-script=" + script] if script else []
        subprocess.run(["c++", "-shared", "-o", self.path(name), *objects, *options], check=True)
        listing = subprocess.run(["nm", "-D", "--defined-only", "-P", self.path(name)], check=True,
                                 capture_output=True, text=True).stdout
        return {row.split()[0] for row in listing.splitlines() if row.strip()}

    def test_a_test_module_calls_through_its_slot_and_shows_no_name_of_the_module(self):
        done = self.run_tool(self.compile("caller", CALLER))
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(self.path("table.cpp"), encoding="utf-8") as table:
            self.assertEqual(table.read().count("__asm__("), 1)  # module_function alone
        module = self.link("module.so", self.path("module.o"), self.compile("module_table", "#include \"table.cpp\"\n"
                                                                             + MODULE_TABLE, "-I" + self.folder.name),
                           script=self.path("module.map"))
        caller = self.link("caller.so", self.path("caller.o"), self.compile("caller_stubs", "#include \"stubs.cpp\"\n",
                                                                            "-I" + self.folder.name))
        self.assertEqual(module, {"entry", "table"})
        self.assertEqual(caller, {"call"})
        table = ctypes.CDLL(self.path("module.so")).table
        table.restype = ctypes.c_void_p
        call = ctypes.CDLL(self.path("caller.so")).call
        call.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.assertEqual(call(table(), 5), 12)

    def test_a_test_object_reading_a_variable_of_the_module_stops_the_build(self):
        done = self.run_tool(self.compile("caller", CALLER), self.compile("reader", READER))
        self.assertEqual(done.returncode, 1)
        self.assertIn("reader.o reads the module's variable module_variable by name", done.stderr)
        self.assertNotIn("caller.o", done.stderr)


if __name__ == "__main__":
    unittest.main()
