"""bench/threads.py keeps running: its mixtures' grammar, and a run of every
kind alone, of a mixture of them all and of a counted one, each phase a
twentieth of a second.  The figures themselves are the bench's (bench/README.md)."""
import os
import subprocess
import sys
import unittest

BENCH = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench")
sys.path.insert(0, BENCH)
import threads  # noqa: E402  (bench/ is not a package)


class MixtureTest(unittest.TestCase):
    def test_counted_terms_take_their_count_and_the_others_share_the_rest(self):
        self.assertEqual(threads.parse_mixture("25xreinit+25xload", 10), [("load", 25), ("reinit", 25)])
        self.assertEqual(threads.parse_mixture("reinit+load", 10), [("load", 5), ("reinit", 5)])
        self.assertEqual(threads.parse_mixture("3xreinit+iterate+load", 10),
                         [("load", 3), ("iterate", 4), ("reinit", 3)])
        self.assertEqual(threads.parse_mixture("all", 10),
                         [("load", 2), ("loadfile", 2), ("resize", 2), ("iterate", 1), ("reinit", 1), ("props", 1),
                          ("construct", 1)])
        self.assertEqual(sum(count for _, count in threads.parse_mixture("50xall", 10)), 50)
        self.assertEqual(threads.label(threads.parse_mixture("2xload+load", 3)), "3xload")
        # A kind `all` leaves out is taken where it is named.
        self.assertEqual(threads.parse_mixture("1xlongcall+all", 8),
                         [("load", 1), ("loadfile", 1), ("resize", 1), ("iterate", 1), ("reinit", 1), ("props", 1),
                          ("construct", 1), ("longcall", 1)])

    def test_a_mixture_without_room_or_of_unknown_kinds_is_refused(self):
        for text in ("8xreinit+load+iterate", "0xload", "2xread", "load+", "x"):
            with self.subTest(text):
                with self.assertRaises(ValueError):
                    threads.parse_mixture(text, 9)


class RunTest(unittest.TestCase):
    def test_a_short_run_prints_a_row_a_mixture(self):
        build = os.path.dirname(os.environ["ZORVIK_TEST_RUNTIME_ROOT"])
        done = subprocess.run([sys.executable, os.path.join(BENCH, "threads.py"), "--build", build,
                               "--seconds", "0.05", "--threads", "7", "--mix", "all,2xreinit+load,1xlongcall+load"],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=180)
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-2000:])
        rows = [line.split(" | ")[0] for line in done.stdout.decode().splitlines() if line.startswith("| ")]
        every = "| 1xload+1xloadfile+1xresize+1xiterate+1xreinit+1xprops+1xconstruct"
        self.assertEqual(rows, ["| mixture", every, "| 5xload+2xreinit", "| 6xload+1xlongcall", "|",
                                "| one thread alone", every, "| 5xload+2xreinit",
                                "| 6xload+1xlongcall"])


if __name__ == "__main__":
    unittest.main()
