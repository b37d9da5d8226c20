"""The collection surface of `_IColWrapper` and `_RoColBaseWrapper`: length,
membership, count, and concatenation, repetition and copies read through
the collection's own enumerator into new Python lists."""
import sys
import unittest

import _protocols_objects as native
import zorvik.imaging
from support import standin
from support.objects import ManagedTestCase, half_built_lists

interop = zorvik.imaging._tiblor._interop
TAGS = {"collection": "icollection", "rocolbase": "rocolbase"}
ITEMS = [3, "a", 1.5, 3, None]
COUNT_MISMATCH = "argument must be iterable or sequence"


def each_collection(test, items=ITEMS):
    for flavour, tag in TAGS.items():
        with test.subTest(flavour=flavour):
            h = standin.new_protocol_object(flavour, items)
            yield h, native.to_py(tag, 0, h)


class CollectionTest(ManagedTestCase):
    def test_questions(self):
        for _, c in each_collection(self):
            self.assertEqual((len(c), c.length), (5, 5))
            self.assertEqual([3 in c, "b" in c, None in c, 1.5 in c], [True, False, True, True])
            self.assertEqual([c.contains(3), c.contains("b")], [True, False])
            self.assertEqual([c.count(3), c.count("a"), c.count(7)], [2, 1, 0])
            with self.assertRaisesRegex(TypeError, "^unknown variant type$"):
                c.count(object())
            with self.assertRaisesRegex(TypeError, "^unknown variant type$"):
                object() in c

    def test_new_lists(self):
        cases = [
            ("c + []", ITEMS), ("c + (1, 2)", ITEMS + [1, 2]), ("c + 'ab'", ITEMS + ["a", "b"]),
            ("c + {1: 'x'}", ITEMS + [1]), ("c + iter([7])", ITEMS + [7]), ("c + range(2)", ITEMS + [0, 1]),
            ("c * 2", ITEMS * 2), ("c * 1", ITEMS), ("c * 0", []), ("c * -2", []), ("2 * c", ITEMS * 2),
            ("c.copy()", ITEMS), ("list(c)", ITEMS),
        ]
        for h, c in each_collection(self):
            for code, expected in cases:
                with self.subTest(case=code):
                    result = eval(code, {"c": c})
                    self.assertIs(type(result), list)
                    self.assertEqual(result, expected)
                    self.assertEqual(standin.protocol_items(h), ITEMS)

    def test_each_item_is_read_once(self):
        for h, c in each_collection(self):
            for code in ["c * 3", "c * 0", "c + [1]", "c.copy()"]:
                with self.subTest(case=code):
                    standin.clear_protocol_calls(h)
                    eval(code, {"c": c})
                    # one pass: every item, then the end
                    self.assertEqual(standin.protocol_calls(h),
                                     ["SqLength", "GetEnumerator"] + ["MoveNext"] * (len(ITEMS) + 1))

    def test_repetition_shares_the_items(self):
        marker = "".join(["mar", "ker"])  # made at run time: not immortal
        items = [marker]
        start = sys.getrefcount(marker)
        for _, c in each_collection(self, items):
            repeated = c * 3
            self.assertEqual(sys.getrefcount(marker), start + 4)  # the collection's and three
            self.assertTrue(all(item is marker for item in repeated))
            del repeated
            c * 0
            self.assertEqual(sys.getrefcount(marker), start + 1)
            del c
            self.assertEqual(sys.getrefcount(marker), start)

    def test_empty_collection(self):
        for _, c in each_collection(self, []):
            self.assertEqual([c * 3, c.copy(), c + [], c + (1, 2), len(c)], [[], [], [], [1, 2], 0])

    def test_refusals(self):
        for _, c in each_collection(self):
            with self.assertRaisesRegex(ValueError, "^argument must be iterable or sequence$"):
                c + 5
            with self.assertRaises(TypeError):
                c[0]
            c2 = c
            c2 += [1]  # no in-place slot: a new list is bound
            self.assertEqual(c2, ITEMS + [1])

    def test_an_iterable_without_iterator(self):
        class NoIterator:
            def __iter__(self):
                raise KeyError("none here")

        for _, c in each_collection(self):
            with self.assertRaises(KeyError):
                c + NoIterator()

    def test_a_length_that_lies(self):
        for h, c in each_collection(self):
            for bias in (1, -1):
                with self.subTest(bias=bias):
                    standin.bias_length(h, bias)
                    for code in ["c + []", "c + (1,)", "c * 2", "c * 0", "c.copy()"]:
                        with self.assertRaisesRegex(ValueError, "^%s$" % COUNT_MISMATCH):
                            eval(code, {"c": c})
            standin.bias_length(h, -100)
            with self.assertRaisesRegex(SystemError, "^managed SqLength reported the negative length -95 "
                                                     "without an exception$"):
                len(c)
            with self.assertRaises(SystemError):
                c * 2
            with self.assertRaises(SystemError):
                c.length

    def test_enumeration_failures(self):
        for h, c in each_collection(self):
            standin.fail_enumeration_at(h, 2)
            with self.assertRaisesRegex(ValueError, "^%s$" % COUNT_MISMATCH) as caught:
                c * 2
            self.assertIsInstance(caught.exception.__cause__, RuntimeError)
            self.assertIs(caught.exception.__context__, caught.exception.__cause__)
            self.assertIn("Collection was modified", str(caught.exception.__cause__))
            standin.fail_enumeration_at(h, -1)
            standin.enumerate_with(h, "null")
            with self.assertRaisesRegex(ValueError, "^the collection was modified during the operation$"):
                c + []
            standin.enumerate_with(h, "python", iter([1, 2, 3, 4, 5]))
            self.assertEqual(c * 1, [1, 2, 3, 4, 5])
            standin.enumerate_with(h, "items")

    def test_no_half_built_result_is_visible_while_python_code_runs(self):
        seen = []

        def looking():
            for item in ITEMS:
                seen.extend(half_built_lists())
                yield item

        for h, c in each_collection(self):
            for name, operation in (("*", lambda: c * 2), ("+", lambda: c + ["x"])):
                with self.subTest(name):
                    standin.enumerate_with(h, "python", looking())
                    self.assertEqual(operation(), ITEMS * 2 if name == "*" else ITEMS + ["x"])
            standin.enumerate_with(h, "items")
        self.assertEqual(seen, [])

    def test_repetition_too_large_for_a_list(self):
        for _, c in each_collection(self):
            with self.assertRaisesRegex(MemoryError, "too large for a list"):
                c * (sys.maxsize // 4)


if __name__ == "__main__":
    unittest.main()
