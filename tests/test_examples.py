"""The examples a newcomer runs first still run: they use only what the
module presents, so a member that leaves the build shows up here."""
import os
import subprocess
import sys
import unittest

from support import procs

EXAMPLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "examples")

REPEATABLE = False  # each example runs in its own interpreter


class QuickstartTest(unittest.TestCase):
    def test_the_quickstart_runs_to_its_end(self):
        done = subprocess.run([sys.executable, os.path.join(EXAMPLES, "quickstart.py")], env=procs.scenario_env(),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        out = done.stdout.decode()
        self.assertIn("Point.add(Point(1, 2), Size(3, 4)) = {X=4,Y=6}", out)
        self.assertIn("a Python loader loaded a 3x2 image", out)


if __name__ == "__main__":
    unittest.main()
