"""By-reference and out parameters: lists that carry a value in and out."""
import sys
import unittest
import uuid

import _core_numbers as native
from support.leaks import setUpModule, tearDownModule  # noqa: F401

BYREF_TEXT = "argument should be list contains default value, not '%s'"
OUT_TEXT = "argument should be empty list, not '%s'"


class Items(list):
    pass




class ByRefTest(unittest.TestCase):
    def test_item_0_goes_in_and_the_output_replaces_it(self):
        cases = [([5], "int32", 5, ["out"]), ([5, 6], "int32", 5, ["out", 6]),
                 ([2.5], "double", 2.5, ["out"]), ([True], "bool", 1, ["out"]),
                 ([(1, 2)], "version", (2, 1, 2), ["out"])]
        for argument, name, result, after in cases:
            with self.subTest(argument=argument, name=name):
                self.assertEqual(native.call_byref(argument, name, "out"), result)
                self.assertEqual(argument, after)

    def test_refused_arguments(self):
        for argument, type_name in [([], "list"), ((5,), "tuple"), (Items([5]), "Items"), (None, "NoneType"),
                                    (5, "int")]:
            with self.subTest(argument=argument):
                with self.assertRaises(TypeError) as caught:
                    native.call_byref(argument, "int32", "out")
                self.assertEqual(str(caught.exception), BYREF_TEXT % type_name)

    def test_element_errors_pass_and_leave_the_list(self):
        cases = [([True], "int32", TypeError, "integer argument expected, got 'bool'"),
                 ([2 ** 40, 1], "int32", OverflowError, "value '1099511627776' is out of the INT32 range"),
                 ([1], "bool", TypeError, "can't build bool from 'int'")]
        for argument, name, error, message in cases:
            before = list(argument)
            with self.subTest(argument=argument, name=name):
                with self.assertRaises(error) as caught:
                    native.call_byref(argument, name, "out")
                self.assertEqual(str(caught.exception), message)
                self.assertEqual(argument, before)

    def test_element_converter_may_empty_the_list(self):
        holder = []

        class Draining(uuid.UUID):
            @property
            def bytes_le(self):
                holder.clear()  # drops the list's reference to this very object
                return bytes(range(16))
        holder.append(Draining(int=1))
        self.assertEqual(native.call_byref(holder, "guid", "out"), bytes(range(16)))
        self.assertEqual(holder, ["out"])

    def test_references_move_with_the_items(self):
        given, output = 1.0 / 3, object()
        argument = [given]
        given_count, output_count = sys.getrefcount(given), sys.getrefcount(output)
        native.call_byref(argument, "double", output)
        self.assertIs(argument[0], output)
        self.assertEqual(sys.getrefcount(given), given_count - 1)
        self.assertEqual(sys.getrefcount(output), output_count + 1)
        argument.clear()
        self.assertEqual(sys.getrefcount(output), output_count)


class OutTest(unittest.TestCase):
    def test_output_fills_or_replaces_item_0(self):
        for argument, after in [([], ["out"]), ([7], ["out"]), ([7, 8], ["out", 8])]:
            with self.subTest(argument=list(argument)):
                self.assertIsNone(native.call_out(argument, "out"))
                self.assertEqual(argument, after)

    def test_refused_arguments(self):
        for argument, type_name in [((), "tuple"), (Items(), "Items"), (None, "NoneType"), ({}, "dict")]:
            with self.subTest(argument=argument):
                with self.assertRaises(TypeError) as caught:
                    native.call_out(argument, "out")
                self.assertEqual(str(caught.exception), OUT_TEXT % type_name)

    def test_failed_output_leaves_the_list(self):
        for argument in ([], [7]):
            before = list(argument)
            with self.subTest(argument=before):
                with self.assertRaises(OverflowError):
                    native.push_failed_value(argument)
                self.assertEqual(argument, before)

    def test_appended_output_holds_one_reference(self):
        output = object()
        count = sys.getrefcount(output)
        argument = []
        native.call_out(argument, output)
        self.assertEqual(sys.getrefcount(output), count + 1)
        del argument
        self.assertEqual(sys.getrefcount(output), count)


if __name__ == "__main__":
    unittest.main()
