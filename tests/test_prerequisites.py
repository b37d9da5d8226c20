"""scripts/prerequisites.sh against tools of its own: a PATH holding only a
fake cmake, make and compilers (as each case has them), the few utilities the
script runs, an `id` of a user who is not root and a `dnf` that is never run
(so the script names the command that installs, and installs nothing), and
with --fuzzer a clang that links a libFuzzer target or not;
scripts/leakcheck.sh, which checks and builds with such tools, finding the
interpreter it is given; and scripts/build.sh, which checks for the
interpreters it builds before it runs cmake.  Pure shell over the tree: ctest
runs it for one interpreter only."""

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


# clang++ as the options to it find it: a probe link under libFuzzer and the
# sanitizers fails when their runtimes are not installed.
NO_FUZZER = 'case "$*" in *-dumpversion*) echo 14.0.6 ;; *-fsanitize=fuzzer*) exit 1 ;; esac'
# --fuzzer: name: (tools added, tools left out, exit status, the script's lines)
FUZZER_CASES = {
    "clang with libFuzzer": ({"clang": "exit 0", "clang++": "exit 0"}, (), 0, []),
    "no clang": ({}, (), 1, ["missing: clang and clang++ (for the fuzz target)",
                             "install with: sudo dnf install -y clang compiler-rt"]),
    "clang++ alone": ({"clang++": "exit 0"}, (), 1, ["missing: clang and clang++ (for the fuzz target)",
                                                      "install with: sudo dnf install -y clang compiler-rt"]),
    "clang without libFuzzer": ({"clang": "exit 0", "clang++": NO_FUZZER}, (), 1, [
        "missing: libFuzzer and the sanitizer runtimes for clang++", "install with: sudo dnf install -y compiler-rt"]),
    # What the default compilers lack is named with it.
    "clang without libFuzzer, no c++": ({"clang": "exit 0", "clang++": NO_FUZZER}, ("c++",), 1, [
        "missing: a C++17 compiler (c++), libFuzzer and the sanitizer runtimes for clang++",
        "install with: sudo dnf install -y compiler-rt gcc-c++"]),
}


def write_tool(folder, name, body):
    path = os.path.join(folder, name)
    with open(path, "w") as out:
        out.write("#!/bin/sh\n" + body + "\n")
    os.chmod(path, 0o755)


class PrerequisitesTest(unittest.TestCase):
    def run_script(self, cmake, left_out, environment, arguments=(), added=None):
        with tempfile.TemporaryDirectory() as folder:
            for name in UTILITIES:
                os.symlink(shutil.which(name), os.path.join(folder, name))
            tools = dict(TOOLS, id=NOT_ROOT, dnf="exit 1", **{"gcc-x": "exit 0", "g++-x": "exit 0"}, **(added or {}))
            if cmake is not None:
                tools["cmake"] = cmake
            for name, body in tools.items():
                if name not in left_out:
                    write_tool(folder, name, body)
            env = {"PATH": folder, "HOME": folder, **environment}
            done = subprocess.run([shutil.which("bash"), SCRIPT, *arguments], env=env, capture_output=True,
                                  timeout=60)
            lines = [line[len("prerequisites: "):] for line in done.stderr.decode().splitlines()
                     if line.startswith("prerequisites: ")]
            return done.returncode, [line.replace(folder, "{bin}") for line in lines], done

    def test_cases(self):
        for name, (cmake, left_out, environment, status, lines) in CASES.items():
            with self.subTest(name):
                returncode, said, done = self.run_script(cmake, left_out, environment)
                self.assertEqual((returncode, said), (status, lines), done.stderr.decode())

    def test_fuzzer(self):
        for name, (added, left_out, status, lines) in FUZZER_CASES.items():
            with self.subTest(name):
                returncode, said, done = self.run_script(WORKING, left_out, {}, ["--fuzzer"], added)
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


BUILD = os.path.join(REPO_ROOT, "scripts", "build.sh")
# An interpreter that answers the prerequisites' probe with its headers' folder.
PROBED = 'case "$1" in -c) echo "3.12 {include}"; exit 0 ;; esac; exit 1'
WITHOUT_HEADERS = ["missing: the headers of {bin}/bare3.12 (no {bin}/none/Python.h)",
                   "{bin}/bare3.12 has no development headers: use a build of it that has them",
                   "install them with the system's package manager"]


class BuildScriptTest(unittest.TestCase):
    """scripts/build.sh checks for what the build needs before it runs cmake,
    for the interpreters it builds: those -DZORVIK_PYTHONS names, else those
    its build folder was configured with, else python3."""

    def test_cases(self):
        # name: (arguments after the build folder, the folder's cached ZORVIK_PYTHONS (None: a new
        # folder), exit status, the script's lines)
        cases = {
            "named, with headers": (["-DZORVIK_PYTHONS={bin}/python3.12"], None, 0, []),
            "one named without headers": (["-DZORVIK_PYTHONS:STRING={bin}/python3.12;{bin}/bare3.12"], "", 1,
                                          WITHOUT_HEADERS),
            "named after a bare -D": (["-D", "ZORVIK_PYTHONS={bin}/bare3.12"], None, 1, WITHOUT_HEADERS),
            "configured with one without headers": ([], "{bin}/bare3.12", 1, WITHOUT_HEADERS),
            "configured to find them": ([], "", 0, []),
            "a new folder: python3": ([], None, 1, ["missing: python3 (CPython 3.8-3.13)",
                                                   "install with: sudo dnf install -y python3 python3-devel"]),
        }
        for name, (arguments, cached, status, lines) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                for utility in UTILITIES + ("bash", "dirname", "getconf"):
                    os.symlink(shutil.which(utility), os.path.join(folder, utility))
                os.mkdir(os.path.join(folder, "include"))
                open(os.path.join(folder, "include", "Python.h"), "w").close()
                calls = os.path.join(folder, "cmake-calls")
                tools = dict(TOOLS, id=NOT_ROOT, dnf="exit 1", cmake='echo "$*" >> %s; %s' % (calls, WORKING),
                             **{"python3.12": PROBED.format(include=os.path.join(folder, "include")),
                                "bare3.12": PROBED.format(include=os.path.join(folder, "none"))})
                for tool, body in tools.items():
                    write_tool(folder, tool, body)
                build = os.path.join(folder, "build")
                if cached is not None:
                    os.mkdir(build)
                    with open(os.path.join(build, "CMakeCache.txt"), "w") as cache:
                        cache.write("ZORVIK_PYTHONS:STRING=%s\n" % cached.format(bin=folder))
                arguments = [argument.format(bin=folder) for argument in arguments]
                done = subprocess.run([shutil.which("bash"), BUILD, build] + arguments,
                                      env={"PATH": folder, "HOME": folder}, capture_output=True, timeout=60)
                said = [line[len("prerequisites: "):].replace(folder, "{bin}")
                        for line in done.stderr.decode().splitlines() if line.startswith("prerequisites: ")]
                self.assertEqual((done.returncode, said), (status, lines), done.stderr.decode())
                # cmake configures and builds only once the check has passed.
                with open(calls) as called:
                    runs = [line.split()[0] for line in called if not line.startswith("--version")]
                self.assertEqual(runs, ["-S", "--build"] if status == 0 else [])


if __name__ == "__main__":
    unittest.main()
