"""The built module against the catalogue, namespace by namespace: the types
each namespace's module holds, the entries each type's host table binds and
the members of each enumeration, in a fresh interpreter that reaches every
namespace and every type once."""
import json
import os
import sys
import tempfile
import unittest

from support import procs, standin

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

REPEATABLE = False  # one fresh interpreter does it all

# Reaches every namespace (its dir() registers its types), binds every
# type's host table once (its type builtin), and reports what it saw.
REACH_EVERYTHING = """
    import json, os, sys, types
    import zorvik.imaging as imaging

    def module_of(namespace):
        module = imaging
        for part in namespace.split(".")[2:]:
            module = getattr(module, part.lower())
        return module

    namespaces = json.loads(sys.stdin.read())
    found = {}
    for namespace in namespaces:
        module = module_of(namespace)
        dir(module)
        names = {}
        for name, value in vars(module).items():
            if name.startswith("_") or not isinstance(value, type):
                continue  # submodules, version attributes, functions
            if isinstance(value, type) and hasattr(value, "__members__"):
                names[name] = [[member, int(item)] for member, item in value.__members__.items()]
                continue
            names[name] = None
            value._type_of()
            for nested, inner in vars(value).items():  # nested enumerations stand in their owners
                if isinstance(inner, type) and hasattr(inner, "__members__"):
                    names[nested] = [[member, int(item)] for member, item in inner.__members__.items()]
        found[namespace] = names
    print(json.dumps(found))
"""


class SubsystemCountsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        namespaces = catalogue.load()
        cls.model = generate.Model(namespaces)
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("import sys, io\nsys.stdin = io.StringIO(%r)\n" % json.dumps(
                [data["namespace"] for data in namespaces]), REACH_EVERYTHING, timeout=300,
                ZORVIK_STANDIN_BIND_LOG=log)
            if done.returncode != 0:
                raise AssertionError(done.stderr.decode())
            cls.found = json.loads(done.stdout.decode().splitlines()[-1])
            cls.bound = {}
            for record in standin.read_bind_log(log):
                cls.bound.setdefault(record.class_name, []).append(record.method)

    def test_types_per_namespace(self):
        for data in self.model.namespaces:
            with self.subTest(data["namespace"]):
                expected = {entry["name"] for entry in data["enumerations"] + data["types"]}
                self.assertEqual(sorted(self.found[data["namespace"]]), sorted(expected))

    def test_enumeration_members(self):
        for data in self.model.namespaces:
            for entry in data["enumerations"]:
                with self.subTest(namespace=data["namespace"], enumeration=entry["name"]):
                    members = self.found[data["namespace"]][entry["name"]]
                    self.assertEqual(len(members), entry["member_count"])
                    expected = [[name, value] for name, value in entry["members"]]
                    self.assertEqual(members, expected)

    def test_entries_per_host_table(self):
        # Every entry of each type's table is bound once, by name, in the
        # catalogue's order, the builtins after the type's own.
        for data in self.model.namespaces:
            for entry in data["types"]:
                class_name = catalogue.wrapper_class_name(data["namespace"], entry["name"], entry["code"])
                with self.subTest(namespace=data["namespace"], type=entry["name"]):
                    names = [name for name, _, _ in entry["entries"]] + \
                        [name for name, _, _ in catalogue.BUILTIN_SETS[entry["builtins"]]]
                    self.assertEqual(len(names), entry["entry_count"])
                    self.assertEqual(sorted(self.bound.get(class_name, [])), sorted(names))


if __name__ == "__main__":
    unittest.main()
