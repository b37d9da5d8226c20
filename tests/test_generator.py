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
sys.path.insert(0, os.path.join(ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)
import generate as generator  # noqa: E402
import test_catalogue as catalogue_tests  # noqa: E402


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


def _overloads(name, first, count):
    """Entries and overloads call_NNN_<name> with distinct signatures: bit i
    of the signature number makes parameter i a double, else an int32."""
    entries, overloads = [], []
    for number in range(count):
        bits = [(first + number) >> i & 1 for i in range(6)]
        entries.append(("call_%03d_%s" % (number, name), "void", ("self",) + tuple("f64" if b else "i32" for b in bits)))
        overloads.append({"entry": entries[-1][0], "result": "none",
                          "params": [("a%d" % i, "double" if b else "int32") for i, b in enumerate(bits)]})
    return entries, overloads


def _class(name, code, own, first, base=None):
    entries, overloads = _overloads(name, first, own)
    entry = {"name": name, "code": code, "kind": "class", "converters": "none", "builtins": "class",
             "entry_count": own + 5, "entries": entries, "constructors": [],
             "methods": [{"python": "grow", "kind": "instance", "overloads": overloads}],
             "properties": [], "statics": []}
    if base:
        entry["base"] = base
    return entry


class LimitTest(unittest.TestCase):
    def test_overload_attempts(self):
        # The call path tries 32 attempts of one callable, inherited ones included.
        for own, refused in ((12, False), (13, True)):
            with self.subTest(own=own), tempfile.TemporaryDirectory() as api:
                types = [_class("Base", "1111ABCD", 20, 0), _class("Derived", "2222ABCD", own, 20, base="Base")]
                catalogue_tests.ValidatorTest.write(api, "", catalogue_tests._types_file("Zorvik.Imaging", types))
                (data,) = catalogue.load(api)
                writer = generator.TypeWriter(generator.Model([data]), data["namespace"], data["types"][1])
                if refused:
                    with self.assertRaises(catalogue.CatalogueError) as caught:
                        writer.write()
                    self.assertIn("Derived: grow has 33 overload attempts, own and inherited; the call path takes "
                                  "at most 32", str(caught.exception))
                else:
                    writer.write()

    def test_reverse_record_of_a_by_reference_boolean(self):
        # The Boolean and the list that carries it each take a slot.
        entry = generator.ReverseEntry("rwpPy_x", "x", "Method", [("ByRefBool", None, "int32_t"),
                                                                ("Int32", None, "int32_t")], ready=True)
        self.assertEqual(entry.slot_count, 4)


if __name__ == "__main__":
    unittest.main()
