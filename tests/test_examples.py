"""The examples a newcomer runs first still run: they use only what the
module presents, so a member that leaves the build shows up here."""
import os
import subprocess
import sys
import unittest

from support import procs

TREE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXAMPLES = os.path.join(TREE, "examples")

REPEATABLE = False  # each example runs in its own interpreter


class QuickstartTest(unittest.TestCase):
    def test_the_quickstart_runs_to_its_end(self):
        done = subprocess.run([sys.executable, os.path.join(EXAMPLES, "quickstart.py")], env=procs.scenario_env(),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        out = done.stdout.decode()
        self.assertIn("Point.add(Point(1, 2), Size(3, 4)) = {X=4,Y=6}", out)
        self.assertIn("a Python loader loaded a 3x2 image", out)


class ReadmeExamplesTest(unittest.TestCase):
    def test_the_readmes_examples_hold_as_written_in_a_fresh_interpreter(self):
        # doctest reads every ">>>" of the file, so an example added later is
        # checked too; a fresh interpreter, as a reader's session is.
        script = ("import doctest, sys\n"
                  "failed, tried = doctest.testfile(sys.argv[1], module_relative=False)\n"
                  "print('tried', tried)\n"
                  "sys.exit(1 if failed or not tried else 0)\n")
        done = subprocess.run([sys.executable, "-c", script, os.path.join(TREE, "README.md")],
                              env=procs.scenario_env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        out = done.stdout.decode(errors="replace")
        self.assertEqual(done.returncode, 0, out + done.stderr.decode(errors="replace"))
        self.assertNotIn("tried 0", out)


if __name__ == "__main__":
    unittest.main()
