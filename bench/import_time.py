"""Time of `import zorvik.imaging` in fresh interpreters, against the time of
the interpreter starting with the sibling modules alone (the floor).

    PYTHONPATH=build/py3.11/site NETCORE_WRAPPER_NETCORE_DIR_zorvik=build/runtime \
        python3.11 bench/import_time.py [runs]

Prints the median of each and their ratio, measured in one run.
"""
import os
import statistics
import subprocess
import sys
import time


def median_seconds(code, runs):
    samples = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([sys.executable, "-c", code], check=True, env=os.environ)
        samples.append(time.perf_counter() - start)
    return statistics.median(samples)


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    floor = median_seconds("import zorvik.lumiret, zorvik.fendrel, zorvik.quessel", runs)
    full = median_seconds("import zorvik.imaging", runs)
    print("interpreter + siblings: %.1f ms" % (floor * 1000))
    print("import zorvik.imaging:  %.1f ms (%.2fx; the module's own share %.1f ms)"
          % (full * 1000, full / floor, (full - floor) * 1000))


if __name__ == "__main__":
    main()
