"""The symbols the stand-in's libraries export, read from their dynamic symbol
tables with the toolchain's nm: their entry points and nothing of the C++
runtime (template instances, type information, virtual tables), which the
bridge's RTLD_GLOBAL load of the runtime would make visible to the whole
process."""
import os
import subprocess
import sys
import unittest

from support import paths

NM = os.environ.get("ZORVIK_TEST_NM") or "nm"
# Defined external symbols only; Mach-O names carry a leading underscore.
NM_OPTIONS = ["-g", "-U"] if sys.platform == "darwin" else ["-D", "--defined-only"]

BRIDGE_ENTRIES = {"coreclr_wrap_load", "coreclr_wrap_initialize", "coreclr_wrap_create_delegate",
                  "coreclr_wrap_shutdown", "coreclr_wrap_is_domain_initialized"}
RUNTIME_ENTRIES = {"zruntime_initialize", "zruntime_create_delegate", "zruntime_shutdown",
                   "zruntime_is_domain_initialized"}
# The runtime's test control API: every one of its entries is named zstandin_*.
CONTROL_PREFIX = "zstandin_"


def library(root, stem):
    return os.path.join(root, "netcore8.0", "lib" + stem + paths.LIB_SUFFIX)


# name: (library, the entry points it exports besides the control API, whether it has that API)
LIBRARIES = {
    "bridge": (paths.BRIDGE, BRIDGE_ENTRIES, False),
    "debug bridge": (library(paths.RUNTIME_ROOT, "zorvik.embed.coreclrwrap.debug"), BRIDGE_ENTRIES, False),
    "bridge without shutdown": (library(paths.FAULTY_RUNTIME_ROOT, "zorvik.embed.coreclrwrap"),
                                BRIDGE_ENTRIES - {"coreclr_wrap_shutdown"}, False),
    "runtime": (paths.RUNTIME, RUNTIME_ENTRIES, True),
}


def exported(path):
    done = subprocess.run([NM] + NM_OPTIONS + [path], capture_output=True, check=True)
    names = {line.split()[-1] for line in done.stdout.decode().splitlines() if line.strip()}
    return {name[1:] for name in names} if sys.platform == "darwin" else names


class ExportsTest(unittest.TestCase):
    def test_only_the_entry_points(self):
        for name, (path, entries, has_control) in LIBRARIES.items():
            with self.subTest(name):
                names = exported(path)
                control = {symbol for symbol in names if symbol.startswith(CONTROL_PREFIX)}
                self.assertEqual(sorted(names - control), sorted(entries))
                # One entry of the API stands for all: the control tests call each.
                self.assertEqual("zstandin_box_get" in control, has_control)
                if not has_control:
                    self.assertEqual(control, set())


if __name__ == "__main__":
    unittest.main()
