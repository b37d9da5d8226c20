"""Leak hunting without a debug interpreter: each test module runs several
times in one process, and what stays alive after each run is compared.

    python -m support.repeat --build-dir DIR [-r RUNS] [-j JOBS] [module ...]

Run from tests/ with the interpreter under test. Every module (all the
tests/test_*.py without names) runs in a process of its own, with the
command, environment and working directory ctest gives its test for this
interpreter in DIR. There its tests run RUNS times; the first run is the
warm-up (first bindings, imports, interned names). After each run the
interpreter's caches are emptied, the garbage is collected, and the
stand-in's live handles and sys.getallocatedblocks() are taken. A module
leaks when, after the warm-up, the live handles grow at all, or the median
growth of the allocated blocks exceeds BLOCK_NOISE per run. A module that
sets `REPEATABLE = False` is skipped.
"""
import argparse
import array
import concurrent.futures
import gc
import io
import json
import linecache
import os
import re
import statistics
import struct
import subprocess
import sys
import unittest

# Blocks a run may leave behind without it being a leak. Measured over the
# suite on 3.8 to 3.13, several times each with 5 runs and the caches below
# emptied: from 3.11 the median growth of every module is exactly 0; before,
# an interpreter cache that fills over dozens of runs gives up to 22. The
# median rather than the mean: a cache filled once, in the second run, does
# not count (3.12 keeps ~300 blocks after the catalogue tests' second run, and
# none after), whereas a leak repeats every run. Tests call converters and
# slots from tables of cases, so one object leaked per call shows as hundreds
# or thousands of blocks per run.
BLOCK_NOISE = 10 if sys.version_info >= (3, 11) else 30
REPORT_PREFIX = "REPEAT-REPORT "
CHILD_TIMEOUT = 1800  # seconds; ctest allows a test 1500


def _clear_caches():
    """Empties the caches tests fill as a side effect, so that what they hold
    is not taken for a leak. The type attribute cache keeps the names and
    values last looked up: without emptying it most modules grow by a few
    dozen blocks per run for many runs."""
    sys._clear_type_cache()
    re.purge()
    linecache.clearcache()
    struct._clearcache()


def _live():
    """(live handles, allocated blocks) once caches and garbage are gone."""
    from support import standin  # needs the test environment: only in a child
    _clear_caches()
    for _ in range(4):  # finalisers may free more
        if not gc.collect():
            break
    return standin.live_handles(), sys.getallocatedblocks()


def run_module(name, repetitions):
    """Runs one module's tests `repetitions` times in this process; its
    report (see `verdict`)."""
    module = __import__(name)
    if not getattr(module, "REPEATABLE", True):
        return {"module": name, "skipped": True}
    # Unboxed and allocated up front: a list would keep one new int per run.
    handles, blocks = array.array("q", [0] * repetitions), array.array("q", [0] * repetitions)
    for run in range(repetitions):
        stream = io.StringIO()
        suite = unittest.TestLoader().loadTestsFromModule(module)
        result = unittest.TextTestRunner(stream=stream, verbosity=0).run(suite)
        if not result.wasSuccessful():
            return {"module": name, "failed_run": run + 1, "output": stream.getvalue()}
        del suite, result, stream  # they refer to every test case
        handles[run], blocks[run] = _live()
    return {"module": name, "handles": handles.tolist(), "blocks": blocks.tolist()}


def _steps(values):
    """The growth in each run after the warm-up."""
    return [after - before for before, after in zip(values, values[1:])]


def _signed(values):
    return " ".join("%+d" % value for value in values)


def verdict(report):
    """(passed, text) of one module's report: one line, and what went wrong."""
    name = report["module"]
    if report.get("skipped"):
        return True, "%s: skipped (REPEATABLE = False)" % name
    if "failed_run" in report:
        return False, "%s: FAILED in run %d of its tests\n%s" % (name, report["failed_run"], report["output"])
    if "error" in report:
        return False, "%s: FAILED: %s" % (name, report["error"])
    handle_steps, block_steps = _steps(report["handles"]), _steps(report["blocks"])
    block_growth = statistics.median(block_steps)
    text = "%s: %d runs, handle growth %s, block growth %s (median %+.1f per run)" % (
        name, len(report["handles"]), _signed(handle_steps), _signed(block_steps), block_growth)
    problems = []
    if max(report["handles"][1:]) > report["handles"][0]:
        problems.append("live handles grow by %s per run" % _signed(handle_steps))
    if block_growth > BLOCK_NOISE:
        problems.append("allocated blocks grow by %.1f per run (more than %d is a leak)" % (block_growth, BLOCK_NOISE))
    if problems:
        return False, "%s\nLEAK in %s: %s" % (text, name, "; ".join(problems))
    return True, text


def ctest_modules(build_dir):
    """{module: (interpreter, environment, working directory)} of the test
    modules ctest runs in `build_dir` for this interpreter."""
    listing = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"], check=True,
                             stdout=subprocess.PIPE).stdout
    prefix = "py%d.%d/" % sys.version_info[:2]
    modules = {}
    for test in json.loads(listing.decode())["tests"]:
        if not test["name"].startswith(prefix + "test_"):
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", ())}
        env = dict(os.environ)
        env.update(item.split("=", 1) for item in properties.get("ENVIRONMENT", ()))
        modules[test["name"][len(prefix):]] = (test["command"][0], env, properties.get("WORKING_DIRECTORY"))
    return modules


def run_child(name, info, repetitions):
    """Runs one module in a process of its own; its report."""
    exe, env, cwd = info
    try:
        done = subprocess.run([exe, "-m", "support.repeat", "--child", name, "-r", str(repetitions)], env=env,
                              cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=CHILD_TIMEOUT)
    except subprocess.TimeoutExpired:
        return {"module": name, "error": "no answer within %d seconds" % CHILD_TIMEOUT}
    output = done.stdout.decode(errors="replace")
    reports = [line for line in output.splitlines() if line.startswith(REPORT_PREFIX)]
    if done.returncode != 0 or not reports:
        return {"module": name, "error": "exit status %d\n%s" % (done.returncode, output)}
    return json.loads(reports[-1][len(REPORT_PREFIX):])


def main(argv=None):
    parser = argparse.ArgumentParser(prog="support.repeat", description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", help="the build whose ctest tests are repeated")
    parser.add_argument("-r", "--repetitions", type=int, default=5, help="runs per module, the warm-up included")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 4, help="modules run at once")
    parser.add_argument("--child", metavar="MODULE", help=argparse.SUPPRESS)
    parser.add_argument("modules", nargs="*", help="test modules (default: all)")
    args = parser.parse_args(argv)
    if args.repetitions < 3:
        parser.error("--repetitions: a warm-up and at least two runs to compare")
    if args.child:
        print(REPORT_PREFIX + json.dumps(run_module(args.child, args.repetitions)), flush=True)
        return 0
    if not args.build_dir:
        parser.error("--build-dir is required")
    available = ctest_modules(args.build_dir)
    if not available:
        parser.error("%s has no tests for Python %d.%d" % ((args.build_dir,) + sys.version_info[:2]))
    unknown = sorted(set(args.modules) - set(available))
    if unknown:
        parser.error("no such test module: %s" % " ".join(unknown))
    names = args.modules or sorted(available)
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for report in pool.map(lambda name: run_child(name, available[name], args.repetitions), names):
            passed, text = verdict(report)
            print(text, flush=True)
            if not passed:
                failed.append(report["module"])
    if failed:
        print("leak check failed: %s" % " ".join(failed))
        return 1
    print("leak check passed: %d modules, %d runs each" % (len(names), args.repetitions))
    return 0


if __name__ == "__main__":
    sys.exit(main())
