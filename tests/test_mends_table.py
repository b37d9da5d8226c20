"""The table of tests/tools/undo_mends.py, which is run by hand (it rebuilds
once per mend), checked as far as it can be without building: each edit
finds its text once in the tree, as the tool needs, and on this interpreter
every row a mend is expected to fail is one the test files make here,
and a mend with no such row says why."""
import importlib
import os
import runpy
import sys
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


if __name__ == "__main__":
    unittest.main()
