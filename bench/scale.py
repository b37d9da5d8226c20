"""The module at the API's full size: builds it over a synthetic catalogue
(bench/synthetic_catalogue.py) and measures generation, compilation, sizes,
import time against the enumeration floor, and the tests, measured in one run.

    python3 bench/scale.py [--build DIR] [--jobs N] [--pythons EXE ...] [--real] [--tests]
                           [--instructions] [--measure-only] [--runs N]

DIR (default build-scale/ of this tree) gets the synthetic catalogue in
DIR/synthetic-api and is configured with -DZORVIK_API_DIR pointing at it
(--real: at api/, for the figures of today's catalogue).  Without --pythons
it builds for every 3.8-3.13 under pyenv.  --tests also runs ctest,
--instructions counts the import's instructions under valgrind,
--measure-only measures an earlier build of DIR again.  Not a test; it only
prints (and keeps DIR/scale.json, or DIR/scale-measure.json).
"""
import argparse
import concurrent.futures
import glob
import json
import os
import re
import resource
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import catalogue  # noqa: E402
import synthetic_catalogue  # noqa: E402

# A line of ctest's report: "  1/300 Test  #12: py3.12/test_x ....   Passed    1.23 sec".
TEST_LINE = re.compile(r"^\s*\d+/\d+ Test +#\d+: (\S+) \.*\s*(\S+(?: \S+)*?)\s+([0-9.]+) sec$", re.M)
LIB_SUFFIX = ".dylib" if sys.platform == "darwin" else ".so"
CI_CORES = 8

# What is measured, each in a fresh interpreter: (set-up, action, argument).
CASES = {
    # Importing the module.
    "module": ("", "import zorvik.imaging", None),
    # Importing the module, then reaching every namespace of the package tree,
    # which registers every type (the import alone registers the root's).
    "every_namespace": ("", """import zorvik.imaging
modules = [zorvik.imaging]
for module in modules:
    for name in dir(module):
        value = getattr(module, name)
        if type(value) is type(zorvik.imaging) and value.__name__.startswith(module.__name__ + "."):
            modules.append(value)""", None),
    # enum making the same enumerations, with the same members, as the module.
    "enum_floor": ("rows = json.load(open(sys.argv[1]))\nbases = {'IntEnum': enum.IntEnum, 'IntFlag': enum.IntFlag}",
                   "made = [bases[base](name, members) for name, base, members in rows]", "enumerations"),
    # What the stand-in adds to the module's start: loading the runtime
    # library (its method tables register themselves) and the method registry
    # it builds on the first binding.  Its entries are called with the
    # interpreter lock held, as the tests call them.
    "standin": ("import ctypes", """library = ctypes.PyDLL(sys.argv[1])
library.zstandin_find_method.restype = ctypes.c_void_p
library.zstandin_find_method(b"WrpInterop.Zorvik.Imaging", b"none", b"none")""", "runtime"),
}
# Prints the CPU seconds of the interpreter's own thread (steadier than wall
# time on a shared machine) and the wall seconds of the action.
TIMED = """
import enum, json, sys, time
%s
cpu, wall = time.thread_time(), time.perf_counter()
%s
print(time.thread_time() - cpu, time.perf_counter() - wall)
"""
# The set-up alone, then with the action: the difference of the instructions
# counted under valgrind is the action's, whatever else runs on the machine.
COUNTED = """
import enum, json, os, sys
%s
%s
os._exit(0)
"""


class Timed:
    """Wall and CPU seconds (user + system of every waited-for descendant)."""

    def __enter__(self):
        self.start = time.perf_counter()
        usage = resource.getrusage(resource.RUSAGE_CHILDREN)
        self.cpu_start = usage.ru_utime + usage.ru_stime
        return self

    def __exit__(self, *exc):
        self.wall = time.perf_counter() - self.start
        usage = resource.getrusage(resource.RUSAGE_CHILDREN)
        self.cpu = usage.ru_utime + usage.ru_stime - self.cpu_start


def run(command, **kwargs):
    subprocess.run(command, check=True, **kwargs)


def load_average():
    return os.getloadavg()[0]


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build-scale"))
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--pythons", nargs="*", help="interpreters to build for (default: every one found)")
    parser.add_argument("--real", action="store_true", help="build today's catalogue instead")
    parser.add_argument("--tests", action="store_true", help="run ctest too")
    parser.add_argument("--instructions", action="store_true",
                        help="count the import's instructions under valgrind too")
    parser.add_argument("--measure-only", action="store_true", help="measure an earlier build of DIR again")
    parser.add_argument("--runs", type=int, default=15, help="fresh interpreters per import figure")
    return parser.parse_args()


def generate(build, api_dir, python, figures):
    env = dict(os.environ, ZORVIK_API_DIR=api_dir)
    for target in ("module", "standin"):
        with Timed() as timed:
            run([python, os.path.join(ROOT, "tools", "generate.py"), target,
                 os.path.join(build, "generated", target)], env=env)
        figures["generate_" + target] = timed.wall


def configure(args, api_dir, figures):
    command = ["cmake", "-S", ROOT, "-B", args.build, "-DZORVIK_API_DIR=" + api_dir]
    command.append("-DZORVIK_PYTHONS=" + ";".join(args.pythons.values()))
    with Timed() as timed:
        run(command, stdout=subprocess.DEVNULL)
    figures["configure"] = timed.wall


def variants(build):
    return sorted(name for name in os.listdir(build) if name.startswith("py3.") and
                  os.path.isdir(os.path.join(build, name, "site", "zorvik")))


def compile_all(args, figures):
    """The stand-in first, then everything else: each part's wall and CPU."""
    for part, target in (("standin", ["--target", "zstandin_runtime"]), ("rest", [])):
        figures["load_before_" + part] = load_average()
        with Timed() as timed:
            run(["cmake", "--build", args.build, "-j", str(args.jobs)] + target, stdout=subprocess.DEVNULL)
        figures["compile_%s_wall" % part] = timed.wall
        figures["compile_%s_cpu" % part] = timed.cpu


def sizes(build, figures):
    runtime = os.path.join(build, "runtime", "netcore8.0", "libcoreclr" + LIB_SUFFIX)
    figures["standin_bytes"] = os.path.getsize(runtime)
    for variant in variants(build):
        folder = os.path.join(build, variant, "site", "zorvik")
        (name,) = [n for n in os.listdir(folder) if n.startswith("imaging.")]
        figures.setdefault("module_bytes", {})[variant] = os.path.getsize(os.path.join(folder, name))


def medians(python, cases, env, runs):
    """{case: {"cpu", "wall", "cpu_least"}} over fresh interpreters: the
    medians, and the least CPU time (nearest to a quiet machine's).  The cases
    take turns, so that a change in the machine's load falls on all alike."""
    samples = {name: [] for name in cases}
    for _ in range(runs):
        for name, (code, argv) in cases.items():
            out = subprocess.run([python, "-c", code] + argv, env=env, check=True, stdout=subprocess.PIPE, text=True)
            samples[name].append([float(value) for value in out.stdout.split()])
    return {name: {"cpu": statistics.median(s[0] for s in found), "wall": statistics.median(s[1] for s in found),
                   "cpu_least": min(s[0] for s in found)} for name, found in samples.items()}


def floor_rows(api_dir, path):
    rows = [(e["name"], e["base"], e["members"]) for data in catalogue.load(api_dir) for e in data["enumerations"]]
    with open(path, "w", encoding="utf-8") as out:
        json.dump(rows, out)


def import_times(args, api_dir, pythons, figures):
    rows = os.path.join(args.build, "enumerations.json")
    floor_rows(api_dir, rows)
    arguments = {None: [], "enumerations": [rows],
                 "runtime": [os.path.join(args.build, "runtime", "netcore8.0", "libcoreclr" + LIB_SUFFIX)]}
    timed = {name: (TIMED % (setup, action), arguments[argument]) for name, (setup, action, argument) in CASES.items()}
    environments = {variant: dict(os.environ, PYTHONPATH=os.path.join(args.build, variant, "site"),
                                  NETCORE_WRAPPER_NETCORE_DIR_zorvik=os.path.join(args.build, "runtime"))
                    for variant in pythons}
    for variant, python in pythons.items():
        figures.setdefault("import", {})[variant] = medians(python, timed, environments[variant], args.runs)
    if not args.instructions:
        return
    # After the timing, which they would disturb.
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = {(variant, name): [pool.submit(instructions, python, COUNTED % (setup, text), arguments[argument],
                                              environments[variant]) for text in ("", action)]
                for variant, python in pythons.items() for name, (setup, action, argument) in CASES.items()}
        for (variant, name), (alone, with_action) in jobs.items():
            figures["import"][variant][name]["instructions"] = with_action.result() - alone.result()


def instructions(python, code, argv, env):
    """The instructions a fresh interpreter runs for `code`, counted by valgrind."""
    proc = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", python, "-c", code] + argv,
                          env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(re.search(r"Collected : (\d+)", proc.stderr).group(1))


def interpreters(given):
    """{variant: executable}: the given ones, or 3.8-3.13 under pyenv."""
    if not given:
        root = subprocess.run(["pyenv", "root"], check=True, stdout=subprocess.PIPE, text=True).stdout.strip()
        given = sorted(glob.glob(os.path.join(root, "versions", "3.*", "bin", "python3.*[0-9]")))
    found = {}
    for python in given:
        version = subprocess.run([python, "-c", "import sys; print('%d.%d' % sys.version_info[:2])"],
                                 check=True, stdout=subprocess.PIPE, text=True).stdout.strip()
        if 8 <= int(version.split(".")[1]) <= 13:
            found["py" + version] = python
    return found


def run_tests(args, figures):
    figures["load_before_tests"] = load_average()
    with Timed() as timed:
        proc = subprocess.run(["ctest", "--test-dir", args.build, "-j", str(args.jobs)],
                              stdout=subprocess.PIPE, text=True)
    figures["tests_wall"] = timed.wall
    figures["tests_cpu"] = timed.cpu
    times = {}
    for match in TEST_LINE.finditer(proc.stdout):
        times[match.group(1)] = (match.group(2), float(match.group(3)))
    figures["tests"] = times
    figures["tests_summary"] = [line for line in proc.stdout.splitlines() if "tests passed" in line]


def ci_estimate(figures):
    """Minutes on CI_CORES cores: the generation runs alone, the compile's
    CPU time spreads over the cores (no source is a long pole), and so does
    the tests', but never in less than the longest test."""
    generation = figures.get("configure", 0) + figures.get("generate_module", 0) + figures.get("generate_standin", 0)
    compile_cpu = figures.get("compile_standin_cpu", 0) + figures.get("compile_rest_cpu", 0)
    tests = figures.get("tests", {})
    longest = max((seconds for _, seconds in tests.values()), default=0)
    parts = {"generation": generation, "compile": compile_cpu / CI_CORES,
             "tests": max(figures.get("tests_cpu", 0) / CI_CORES, longest)}
    return {name: seconds / 60 for name, seconds in parts.items()}


def build(args, api_dir, figures):
    if not args.real:
        with Timed() as timed:
            synthetic_catalogue.write(api_dir, catalogue.default_api_dir(),
                                      synthetic_catalogue.make_copies(catalogue.load()))
        figures["synthetic_catalogue"] = timed.wall
    configure(args, api_dir, figures)
    generate(args.build, api_dir, sys.executable, figures)
    compile_all(args, figures)


def main():
    args = parse_args()
    os.makedirs(args.build, exist_ok=True)
    figures = {"cores": os.cpu_count(), "jobs": args.jobs, "load_at_start": load_average()}
    api_dir = catalogue.default_api_dir() if args.real else os.path.join(args.build, "synthetic-api")
    args.pythons = interpreters(args.pythons)
    if not args.measure_only:
        build(args, api_dir, figures)
    figures["size"] = synthetic_catalogue.size_of(catalogue.load(api_dir))
    sizes(args.build, figures)
    import_times(args, api_dir, args.pythons, figures)
    if args.tests:
        run_tests(args, figures)
    if not args.measure_only:
        figures["ci_minutes_%d_cores" % CI_CORES] = ci_estimate(figures)
    with open(os.path.join(args.build, "scale-measure.json" if args.measure_only else "scale.json"), "w",
              encoding="utf-8") as out:
        json.dump(figures, out, indent=1, sort_keys=True)
    print(json.dumps(figures, indent=1, sort_keys=True))
    return 0


if __name__ == "__main__":
    sys.exit(main())
