"""The generator: the same catalogue gives the same files, a second run
rewrites nothing (so an unchanged catalogue rebuilds nothing), and the
stand-in's sources CMake is told of are those it writes."""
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

    def test_the_standin_sources_listed_are_those_written(self):
        env = {k: v for k, v in os.environ.items() if k != "ZORVIK_API_DIR"}
        listed = subprocess.run([sys.executable, GENERATOR, "list-standin"], env=env, stdout=subprocess.PIPE,
                                check=True).stdout.decode().split()
        with tempfile.TemporaryDirectory() as folder:
            generate("standin", folder)
            written = snapshot(folder)
        self.assertEqual(sorted(listed), sorted(written))
        classes = [name for name in written if name.startswith("standin_classes_")]
        self.assertGreater(len(classes), 1, "the classes are split")
        for name in classes:
            text = written[name][0]
            # A class of more entries than the bound has a source of its own.
            if text.count(b"const MethodEntry kMethods_") > 1:
                self.assertLessEqual(text.count(b"entry_address<"), 400, name)

    def test_usage(self):
        done = subprocess.run([sys.executable, GENERATOR, "elsewhere"], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
        self.assertEqual(done.returncode, 2)


if __name__ == "__main__":
    unittest.main()
