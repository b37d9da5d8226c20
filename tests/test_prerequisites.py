"""scripts/prerequisites.sh against tools of its own: a PATH holding only a
fake cmake, make and compilers (as each case has them), the few utilities the
script runs, an `id` of a user who is not root and a `dnf` that is never run
(so the script names the command that installs, and installs nothing); and
scripts/leakcheck.sh, which checks and builds with such tools, finding the
interpreter it is given.  Pure shell over the tree: ctest runs it for one
interpreter only."""

import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(REPO_ROOT, "scripts", "prerequisites.sh")
UTILITIES = ("sed", "sort", "head", "cut", "paste", "uname", "readlink")

REPEATABLE = False  # no managed object: nothing a repetition could show growing

WORKING = "echo 'cmake version 3.27.4'; echo; echo 'CMake suite maintained and supported by Kitware.'"
OLD = "echo 'cmake version 3.10.2'"
TOOLS = {"make": "exit 0", "cc": "exit 0", "c++": "exit 0"}
NOT_ROOT = "echo 1000"

# name: (cmake's body (None: no cmake), tools left out, environment, exit status, the script's lines)
CASES = {
    "all there": (WORKING, (), {}, 0, []),
    "cmake older": (OLD, (), {}, 1, ["cmake 3.10 is older than 3.20 (pip install cmake gives a newer one)"]),
    "cmake missing": (None, (), {}, 1, ["missing: cmake", "install with: sudo dnf install -y cmake"]),
    "cmake fails": ("echo 'cmake: cannot open shared object file' >&2; exit 1", (), {}, 1,
                    ["cmake ({bin}/cmake) does not run: 'cmake --version' exits with status 1"]),
    # A wrapper left behind by a removed installation.
    "cmake's program gone": ('exec /nonexistent/bin/cmake "$@"', (), {}, 1,
                             ["cmake ({bin}/cmake) does not run: 'cmake --version' exits with status 127"]),
    "cmake's first line another's": ("echo 'cmake3 version 3.22.1'", (), {}, 1,
                                     ["cmake ({bin}/cmake) gives no version: the first line of 'cmake --version' "
                                      "is 'cmake3 version 3.22.1'"]),
    "cmake says nothing": (":", (), {}, 1,
                           ["cmake ({bin}/cmake) gives no version: the first line of 'cmake --version' is ''"]),
    "default compilers missing": (WORKING, ("cc", "c++"), {}, 1, [
        "missing: a C compiler (cc), a C++17 compiler (c++)", "install with: sudo dnf install -y gcc gcc-c++"]),
    # A compiler CC or CXX names is no package's: the default's package alone is offered.
    "CC not on PATH": (WORKING, ("c++",), {"CC": "/nonexistent"}, 1, [
        "missing: a C++17 compiler (c++)",
        "CC names /nonexistent, a C compiler that is not on PATH (unset CC for cc, or name one that is installed)",
        "install with: sudo dnf install -y gcc-c++"]),
    "CXX not on PATH": (WORKING, (), {"CXX": "clang++-99"}, 1, [
        "CXX names clang++-99, a C++17 compiler that is not on PATH (unset CXX for c++, or name one that is "
        "installed)"]),
    "CC and CXX on PATH": (WORKING, ("cc", "c++"), {"CC": "gcc-x", "CXX": "g++-x"}, 0, []),
    # Flags after the program, as cmake takes them: the program is looked for.
    "CC and CXX with flags": (WORKING, (), {"CC": "cc -m64", "CXX": "c++ -m64"}, 0, []),
}


def write_tool(folder, name, body):
    path = os.path.join(folder, name)
    with open(path, "w") as out:
        out.write("#!/bin/sh\n" + body + "\n")
    os.chmod(path, 0o755)


class PrerequisitesTest(unittest.TestCase):
    def run_script(self, cmake, left_out, environment):
        with tempfile.TemporaryDirectory() as folder:
            for name in UTILITIES:
                os.symlink(shutil.which(name), os.path.join(folder, name))
            tools = dict(TOOLS, id=NOT_ROOT, dnf="exit 1", **{"gcc-x": "exit 0", "g++-x": "exit 0"})
            if cmake is not None:
                tools["cmake"] = cmake
            for name, body in tools.items():
                if name not in left_out:
                    write_tool(folder, name, body)
            env = {"PATH": folder, "HOME": folder, **environment}
            done = subprocess.run([shutil.which("bash"), SCRIPT], env=env, capture_output=True, timeout=60)
            lines = [line[len("prerequisites: "):] for line in done.stderr.decode().splitlines()
                     if line.startswith("prerequisites: ")]
            return done.returncode, [line.replace(folder, "{bin}") for line in lines], done

    def test_cases(self):
        for name, (cmake, left_out, environment, status, lines) in CASES.items():
            with self.subTest(name):
                returncode, said, done = self.run_script(cmake, left_out, environment)
                self.assertEqual((returncode, said), (status, lines), done.stderr.decode())


LEAKCHECK = os.path.join(REPO_ROOT, "scripts", "leakcheck.sh")
# An interpreter that answers the prerequisites' probe and records where it
# was started from when it runs the repetitions.
FAKE_PYTHON = """case "$1" in -c) echo "3.12 {folder}/include"; exit 0 ;; esac
echo "$(pwd) $*" > {folder}/ran"""


class LeakcheckInterpreterTest(unittest.TestCase):
    """The interpreter ZORVIK_LEAKCHECK_PYTHON names runs the repetitions from
    tests/, whatever folder the script was started in."""

    def test_the_interpreter_named_is_found(self):
        # name: (ZORVIK_LEAKCHECK_PYTHON, where the fake interpreter is)
        cases = {
            "a path, relative to the starting folder": ("bin/python3.12", "bin"),
            "a bare name, looked up on PATH": ("python3.12", "tools"),
        }
        for name, (given, place) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                tools = os.path.join(folder, "tools")
                for sub in ("tools", "bin", "include", "build"):
                    os.makedirs(os.path.join(folder, sub), exist_ok=True)
                open(os.path.join(folder, "include", "Python.h"), "w").close()
                open(os.path.join(folder, "build", "CMakeCache.txt"), "w").close()
                for utility in UTILITIES + ("bash", "dirname", "basename", "getconf"):
                    os.symlink(shutil.which(utility), os.path.join(tools, utility))
                for tool, body in dict(TOOLS, cmake=WORKING, id=NOT_ROOT, dnf="exit 1").items():
                    write_tool(tools, tool, body)
                write_tool(os.path.join(folder, place), "python3.12", FAKE_PYTHON.format(folder=folder))
                env = {"PATH": tools, "HOME": folder, "ZORVIK_LEAKCHECK_PYTHON": given,
                       "ZORVIK_LEAKCHECK_BUILD_DIR": "build"}
                done = subprocess.run([shutil.which("bash"), LEAKCHECK, "test_x"], cwd=folder, env=env,
                                      capture_output=True, timeout=60)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                with open(os.path.join(folder, "ran")) as ran:
                    started_in, arguments = ran.read().split(" ", 1)
                tests = os.path.realpath(os.path.join(REPO_ROOT, "tests"))
                self.assertEqual(os.path.realpath(started_in), tests)
                self.assertEqual(arguments.split()[:4], ["-m", "support.repeat", "--build-dir",
                                                         os.path.join(folder, "build")])


if __name__ == "__main__":
    unittest.main()
