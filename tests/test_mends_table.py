"""The table of tests/tools/undo_mends.py, which is run by hand (it rebuilds
once per mend), checked as far as it can be without building: each edit
finds its text once in the tree, as the tool needs, and on this interpreter
every row a mend is expected to fail is one the test files make here,
and a mend with no such row says why; every call scope of the wrappers is an
own call, undone by its own mend, or left out with a reason.  No ctypes
declaration of the tests or the tools takes a borrowed result for a new
reference: the reference dropped frees what its owner holds, and a row may
pass on freed state."""
import ast
import importlib
import os
import re
import runpy
import sys
import textwrap
import types
import unittest

import test_exit_first_uses
import test_exit_frames
import test_waiting_drops

TREE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(TREE, "tests", "tools", "undo_mends.py")


def load_tool():
    return types.SimpleNamespace(**runpy.run_path(TOOL, run_name="undo_mends"))


def rows_here(files=()):
    """The rows the tool reads from this interpreter's runs of the files: the
    exit frames' and the first uses' case labels, the flows' labels, the
    tests' names (those of `files` too, and the labels of their ROWS and
    other *_ROWS tables)."""
    rows = {label for label, _, _ in test_exit_frames.cases()} | set(test_waiting_drops.FLOWS)
    rows |= {row.label for row in test_exit_first_uses.cases()}
    loader = unittest.TestLoader()
    others = [importlib.import_module(name) for name in files]
    for module in [test_exit_frames, test_waiting_drops, test_exit_first_uses] + others:
        # A table of rows, each a subtest labelled by its first item.
        if module in others:
            rows.update(row[0] for name, table in vars(module).items()
                        if name == "ROWS" or name.endswith("_ROWS") for row in table)
        for value in vars(module).values():
            if isinstance(value, type) and issubclass(value, unittest.TestCase):
                rows.update(loader.getTestCaseNames(value))
    return rows


def line_at(text, offset):
    return text.count("\n", 0, offset) + 1


class MendsTableTest(unittest.TestCase):
    tool = load_tool()

    def test_the_files_are_those_the_tool_runs(self):
        self.assertEqual(self.tool.TESTS,
                         (test_exit_frames.__name__, test_waiting_drops.__name__, test_exit_first_uses.__name__))

    def test_the_other_files_name_mends_of_the_table(self):
        names = {name for name, _, _, _ in self.tool.MENDS}
        self.assertEqual([name for name in self.tool.FILES if name not in names], [])

    def test_each_edit_finds_its_text_once(self):
        for name, _, edits, _ in self.tool.MENDS:
            for path, text, undone in edits:
                with self.subTest(name, path=path):
                    with open(os.path.join(TREE, path)) as source:
                        self.assertEqual(source.read().count(text), 1, text[:70])
                    self.assertNotEqual(text, undone)

    def test_each_mend_has_rows_here_that_exist_or_a_note(self):
        version = sys.version_info[:2]
        rows = rows_here(sorted({name for files in self.tool.FILES.values() for name in files}))
        names = [name for name, _, _, _ in self.tool.MENDS]
        self.assertEqual(len(names), len(set(names)))
        for name, listed, _, note in self.tool.MENDS:
            with self.subTest(name):
                expected = self.tool.rows_on(listed, version)
                self.assertEqual([row for row in expected if row not in rows], [])
                self.assertTrue(expected or note, "no row fails here without it, and no note says why")

    def test_every_call_scope_is_an_own_call_or_left_out_with_a_reason(self):
        # A scope added without a row, or one the table lost, is noticed here.
        found = set()
        for top in self.tool.SCOPE_FOLDERS:
            for folder, _, files in os.walk(os.path.join(TREE, top)):
                for name in files:
                    path = os.path.relpath(os.path.join(folder, name), TREE)
                    with open(os.path.join(TREE, path), encoding="utf-8") as source:
                        whole = source.read()
                    found |= {(path, line_at(whole, opening.start())) for opening in self.tool.SCOPE.finditer(whole)}
        sites = [(path, text, "an own call") for path, text, _ in self.tool.OWN_CALLS] + self.tool.OTHER_SCOPES
        listed = []
        for path, text, reason in sites:
            with self.subTest(path=path, text=text[:70]):
                with open(os.path.join(TREE, path), encoding="utf-8") as source:
                    whole = source.read()
                self.assertEqual(whole.count(text), 1)
                # One scope, the text's end: the one its mend leaves out.
                openings = list(self.tool.SCOPE.finditer(text))
                self.assertEqual([opening.end() for opening in openings], [len(text)])
                self.assertTrue(reason)
                listed.append((path, line_at(whole, whole.find(text) + openings[0].start())))
        self.assertEqual(len(listed), len(set(listed)))
        self.assertEqual(sorted(found - set(listed)), [], "scopes neither an own call nor left out")
        self.assertEqual(sorted(set(listed) - found), [])

    def test_a_sweep_is_named_for_its_mends(self):
        own_calls = self.tool.chosen(["own calls"])
        self.assertEqual(own_calls, self.tool.OWN_CALL_MENDS)
        self.assertEqual(len(own_calls), len(self.tool.OWN_CALLS))
        self.assertEqual({name for name, _, _, _ in own_calls} - set(self.tool.FILES), set())
        first = self.tool.MENDS[0]
        self.assertEqual(self.tool.chosen([first[0], "cold start-up"]), [first] + self.tool.COLD_MENDS)
        self.assertEqual(self.tool.chosen([]), self.tool.MENDS)
        with self.assertRaises(SystemExit):
            self.tool.chosen(["no such mend"])

    def test_rows_of_a_range(self):
        listed = ["every"] + self.tool.upto((3, 11), ["early"]) + self.tool.since((3, 12), ["late"])
        for version, expected in [((3, 8), ["every", "early"]), ((3, 11), ["every", "early"]),
                                  ((3, 12), ["every", "late"]), ((3, 13), ["every", "late"])]:
            with self.subTest(version=version):
                self.assertEqual(self.tool.rows_on(listed, version), expected)

    def test_failed_rows_are_read_from_each_runners_format(self):
        output = ("FAIL: test_a (test_exit_frames.ExitFramesTest) [a row]\n"
                  "FAIL: test_a (test_exit_frames.ExitFramesTest.test_a) [another row]\n"
                  "ERROR: test_b (test_waiting_drops.EndedThreadTest.test_b)\n"
                  "FAIL: test_c (test_waiting_drops.OnePassTest.test_c) (size=5)\n"
                  "ok: test_d\n")
        self.assertEqual(self.tool.failed_rows(output), {"a row", "another row", "test_b", "test_c"})


# Functions whose result is a borrowed reference.  ctypes takes a py_object
# result for a new reference and drops it with the result, freeing what its
# owner still holds (the rows of the table would read freed state): such a
# result is declared c_void_p and read by ctypes.cast(address,
# ctypes.py_object).value, which takes a reference of its own.
BORROWED_RESULTS = {
    "PyInterpreterState_GetDict", "PyThreadState_GetDict", "PyModule_GetDict", "PyDict_GetItem",
    "PyDict_GetItemWithError", "PyDict_GetItemString", "PyDict_SetDefault", "PyList_GetItem", "PyTuple_GetItem",
    "PyStructSequence_GetItem", "PySys_GetObject", "PySys_GetXOptions", "PyEval_GetBuiltins", "PyEval_GetGlobals",
    "PyEval_GetLocals", "PyEval_GetFrame", "PyImport_GetModuleDict", "PyImport_AddModule", "PyImport_AddModuleObject",
    "PyState_FindModule", "PyErr_Occurred", "PyWeakref_GetObject", "PyFunction_GetCode", "PyFunction_GetGlobals",
    "PyFunction_GetModule", "PyFunction_GetDefaults", "PyFunction_GetClosure", "PyMethod_Function", "PyMethod_Self",
    "PyCFunction_GetSelf", "PyType_GetModule", "PyType_GetModuleByDef",
    # The module's and the stand-in's own.
    "wrpPye_init_fields_stream", "zstandin_py_value_object",
}
CTYPES_SOURCES = ("tests", "bench", "scripts", "examples", "tools")
PLACEHOLDER = re.compile(r"%\(\w+\)[sr]|%[rsd]")


def code_trees(text):
    """The trees of a source and of the scenarios in its strings, their
    %-placeholders read as names.  A scenario that does not parse whole is
    read statement by statement from each line that sets a result type; such
    a line that cannot be read is given back by its text."""
    trees, unread, pending = [], [], [text]
    while pending:
        source = PLACEHOLDER.sub("_", pending.pop()).replace("%%", "%")
        try:
            tree = ast.parse(textwrap.dedent(source))
        except SyntaxError:
            lines = source.splitlines()
            for at, line in enumerate(lines):
                if ".restype" not in line and "FUNCTYPE(" not in line:
                    continue
                for end in range(at + 1, min(at + 9, len(lines) + 1)):  # up to 8 lines a statement
                    try:
                        trees.append(ast.parse("\n".join(lines[at:end]).strip()))
                        break
                    except SyntaxError:
                        pass
                else:
                    unread.append(line.strip())
            continue
        trees.append(tree)
        pending += [node.value for node in ast.walk(tree) if isinstance(node, ast.Constant) and
                    isinstance(node.value, str) and (".restype" in node.value or "FUNCTYPE(" in node.value)]
    return trees, unread


def borrowed_as_new(text):
    """The borrowed results the source declares py_object, by the function's
    name: a restype set to py_object on the function or on a name bound to
    it, or a PYFUNCTYPE (CFUNCTYPE) of a py_object result made over it; and
    the lines setting a result type that could not be read."""
    trees, unread = code_trees(text)
    names = {"py_object": "py_object"}  # a name: the function (or py_object) it is bound to
    prototypes = set()                   # names of prototypes of a py_object result

    def named(node):
        if isinstance(node, ast.Attribute):
            return node.attr
        if isinstance(node, ast.Name):
            return names.get(node.id, node.id)
        if (isinstance(node, ast.Call) and isinstance(node.func, ast.Name) and node.func.id == "getattr" and
                len(node.args) == 2 and isinstance(node.args[1], ast.Constant)):
            return node.args[1].value
        return None

    def pairs(node):
        for target in node.targets:
            if isinstance(target, ast.Tuple) and isinstance(node.value, ast.Tuple) and \
                    len(target.elts) == len(node.value.elts):
                yield from zip(target.elts, node.value.elts)
            else:
                yield target, node.value

    def prototype_of_object(node):
        return (isinstance(node, ast.Call) and (named(node.func) or "").endswith("FUNCTYPE") and
                bool(node.args) and named(node.args[0]) == "py_object")

    assignments = [node for tree in trees for node in ast.walk(tree) if isinstance(node, ast.Assign)]
    for node in assignments:
        for target, value in pairs(node):
            if isinstance(target, ast.Name):
                if prototype_of_object(value):
                    prototypes.add(target.id)
                elif named(value) is not None:
                    names[target.id] = named(value)
    found = []
    for node in assignments:
        for target, value in pairs(node):
            if isinstance(target, ast.Attribute) and target.attr == "restype" and named(value) == "py_object":
                found.append(named(target.value))
    for tree in trees:
        for node in ast.walk(tree):
            if isinstance(node, ast.Call) and node.args and isinstance(node.args[0], ast.Tuple) and \
                    node.args[0].elts and isinstance(node.args[0].elts[0], ast.Constant) and \
                    (prototype_of_object(node.func) or isinstance(node.func, ast.Name) and node.func.id in prototypes):
                found.append(node.args[0].elts[0].value)
            # A table of declarations, name: (result type, argument types).
            if isinstance(node, ast.Dict):
                found += [key.value for key, value in zip(node.keys, node.values)
                          if isinstance(key, ast.Constant) and isinstance(value, ast.Tuple) and value.elts and
                          named(value.elts[0]) == "py_object"]
    return sorted({name for name in found if name in BORROWED_RESULTS}), unread


class BorrowedResultsTest(unittest.TestCase):
    """No ctypes declaration in the tests or the tools takes a borrowed
    result for a new reference."""

    def test_no_borrowed_result_is_read_as_a_py_object(self):
        here = os.path.abspath(__file__)  # its samples below are faulty on purpose
        for top in CTYPES_SOURCES:
            for folder, _, files in os.walk(os.path.join(TREE, top)):
                for name in sorted(files):
                    path = os.path.join(folder, name)
                    if not name.endswith(".py") or os.path.abspath(path) == here:
                        continue
                    with open(path, encoding="utf-8") as source:
                        text = source.read()
                    with self.subTest(os.path.relpath(path, TREE)):
                        self.assertEqual(borrowed_as_new(text), ([], []))

    def test_each_form_of_the_declaration_is_found(self):
        faulty = [
            # In a scenario's text, as a row's child process runs it.
            ("PyInterpreterState_GetDict", '''SCENARIO = """
                def named_process():
                    api = ctypes.pythonapi
                    api.PyInterpreterState_GetDict.restype = ctypes.py_object
                    mark = api.PyInterpreterState_GetDict(api.PyInterpreterState_Main())["key"]
                    return %(fork)s
                %(start_up)s
                """'''),
            ("PyDict_GetItem", "get = ctypes.pythonapi.PyDict_GetItem\nget.restype = ctypes.py_object"),
            ("PyList_GetItem", "item = getattr(ctypes.pythonapi, 'PyList_GetItem')\n"
                               "item.argtypes, item.restype = [ctypes.py_object, ctypes.c_ssize_t], ctypes.py_object"),
            ("PyModule_GetDict", "OBJ = ctypes.py_object\nf = ctypes.pythonapi.PyModule_GetDict\nf.restype = OBJ"),
            ("PySys_GetObject", "read = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_char_p)(\n"
                                "    ('PySys_GetObject', ctypes.pythonapi))"),
            ("PyErr_Occurred", "proto = ctypes.PYFUNCTYPE(ctypes.py_object)\n"
                               "occurred = proto(('PyErr_Occurred', ctypes.pythonapi))"),
            ("zstandin_py_value_object", "_SIGNATURES = {\n"
                                         "    'zstandin_py_value_object': (ctypes.py_object, (_I32,)),\n}"),
        ]
        for function, text in faulty:
            with self.subTest(function):
                self.assertEqual(borrowed_as_new(text), ([function], []))
        sound = [
            "f = ctypes.pythonapi.PyInterpreterState_GetDict\nf.restype = ctypes.c_void_p\n"
            "state = ctypes.cast(f(main), ctypes.py_object).value",
            "new = ctypes.pythonapi.PyCapsule_New\nnew.restype = ctypes.py_object",
            "get = ctypes.pythonapi.PyDict_GetItem\nget.restype, get.argtypes = ctypes.c_void_p, [ctypes.py_object]",
            "get = ctypes.PYFUNCTYPE(ctypes.c_void_p, ctypes.py_object)(('PyModule_GetDict', ctypes.pythonapi))",
        ]
        for text in sound:
            with self.subTest(text):
                self.assertEqual(borrowed_as_new(text), ([], []))
        self.assertEqual(borrowed_as_new('S = """\n    x.restype = (\n"""')[1], ["x.restype = ("])


if __name__ == "__main__":
    unittest.main()
