"""The generator: the same catalogue gives the same files, and a second run
rewrites nothing (so an unchanged catalogue rebuilds nothing)."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERATOR = os.path.join(ROOT, "tools", "generate.py")


def generate(target, out_dir):
    env = {k: v for k, v in os.environ.items() if k != "ZORVIK_API_DIR"}
    done = subprocess.run([sys.executable, GENERATOR, target, out_dir], env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode())


def snapshot(folder):
    files = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, "rb") as handle:
            files[name] = (handle.read(), os.stat(path).st_mtime_ns)
    return files


class GeneratorTest(unittest.TestCase):
    def test_identical_output_and_no_rewrites(self):
        for target in ("module", "standin"):
            with self.subTest(target), tempfile.TemporaryDirectory() as first, \
                    tempfile.TemporaryDirectory() as second:
                generate(target, first)
                generate(target, second)
                before = snapshot(first)
                self.assertEqual({name: text for name, (text, _) in before.items()},
                                 {name: text for name, (text, _) in snapshot(second).items()})
                generate(target, first)
                self.assertEqual(snapshot(first), before)

    def test_usage(self):
        done = subprocess.run([sys.executable, GENERATOR, "elsewhere"], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
        self.assertEqual(done.returncode, 2)


if __name__ == "__main__":
    unittest.main()
