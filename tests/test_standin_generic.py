"""The stand-in's generic lists, list interfaces and collection interfaces,
through their entries as the module calls them: typed storage, Python's
rules for Insert, Pop and IndexBy, both slice-removal conventions, sorting,
the type answers, the String interfaces over one object, and a version that
every change counts."""
import ctypes
import random
import unittest

import _protocols_objects as native
import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase, inline_handle

I32, I16, PTR = ctypes.c_int32, ctypes.c_int16, ctypes.c_void_p
VariantArg = standin.VariantArg
LIST = "Zorvik.Tiblor.Generic.SiApiList_"
ILIST = "Zorvik.Tiblor.Generic.SiApiCntList_"
ICOL = "Zorvik.Tiblor.Generic.SiApiCntCollection_"
OUT_OF_RANGE = ("Proxy error(System.ArgumentOutOfRangeException): Index was out of range. Must be non-negative "
                "and less than the size of the collection.")


class PyStringArg(ctypes.Structure):
    _fields_ = [("length", ctypes.c_int32), ("bytes_per_char", ctypes.c_int32), ("data", ctypes.c_char_p)]


class NullableArg(ctypes.Structure):
    _fields_ = [("has_value", ctypes.c_uint32), ("value", ctypes.POINTER(VariantArg))]


class NullableOut(ctypes.Structure):
    _fields_ = [("has_value", ctypes.c_uint32), ("value", ctypes.c_void_p)]


def text_arg(text):
    if text is None:
        return PyStringArg(-1, 1, None)
    data = text.encode("latin-1")
    return PyStringArg(len(data), 1, data)


# The element forms: (ctypes type of an argument, of an output)
NUMBER_FORMS = {"1C150A13": (I32, I32), "FAEE3A42": (I16, I16)}


class Entries:
    """The entries of one generic-instance class with its element form."""

    def __init__(self, owner, arg, out, direct=None):
        self.owner, self.arg, self.out, self.direct = owner, arg, out, direct

    def __getattr__(self, method):
        signatures = {
            "SqLength": (I32, PTR), "Add": (None, PTR, self.arg), "Remove": (I32, PTR, self.arg),
            "Clear": (None, PTR), "SqContains": (I32, PTR, self.arg), "CountOf": (I32, PTR, self.arg),
            "SqGetItem": (I32, PTR, I32, ctypes.POINTER(self.out)),
            "SqGetItemNoCheck": (self.direct, PTR, I32) if self.direct is not None else
            (None, PTR, I32, ctypes.POINTER(self.out)),
            "SqSetItem": (I32, PTR, I32, self.arg), "SqSetItemNoChek": (None, PTR, I32, self.arg),
            "Insert": (None, PTR, I32, self.arg), "RemoveAt": (I32, PTR, I32),
            "Pop": (I32, PTR, I32, I32, ctypes.POINTER(self.out)),
            "SqInplaceConcat": (I32, PTR, ctypes.POINTER(VariantArg)), "SqInplaceRepeat": (None, PTR, I32),
            "MpSetItems": (I32, PTR, ctypes.POINTER(VariantArg), I32, I32, I32),
            "MpRemoveItems": (None, PTR, I32, I32, I32), "Reverse": (None, PTR), "Sort": (None, PTR, I32),
            "IndexBy": (I32, PTR, I32, I32, I32, I32, self.arg), "EnsureCapacity": (None, PTR, I32),
            "btp_TypeOf": (I32, ctypes.POINTER(PTR)),
            "btp_IsAssignable": (I32, PTR),
        }
        function = standin.managed_function(self.owner, method, *signatures[method])
        if function is None:
            raise AttributeError("%s has no entry %s" % (self.owner, method))
        return function


def number_list(code):
    arg, out = NUMBER_FORMS[code]
    return Entries(LIST + code, arg, out, I32)


class GenericTestCase(ManagedTestCase):
    def collection(self, code, items=(), entries=None):
        """A new collection of the code, owned by a wrapper that releases its
        handle, filled through Add."""
        handle = standin.new_generic_list(code)
        owner = native.to_py("idisposable", 0, handle)
        self.addCleanup(lambda: owner)  # alive until the test ends
        for item in items:
            entries.Add(handle, item)
        return handle

    def numbers(self, handle):
        return [int(text) for text in standin.generic_items(handle)]


class ListAgainstPythonTest(GenericTestCase):
    """Random operations on List<Int32> and List<Int16> and on a Python list
    give the same answers and contents."""

    def step(self, entries, handle, mirror, rng):
        operation = rng.choice(["add", "insert", "pop", "pop_at", "remove_at", "index", "count", "remove", "set",
                                "reverse", "sort", "repeat", "remove_items"])
        value = rng.randint(-5, 5)
        index = rng.randint(-8, 8)
        out = entries.out()
        if operation == "add":
            entries.Add(handle, value)
            mirror.append(value)
        elif operation == "insert":
            entries.Insert(handle, index, value)
            mirror.insert(index, value)
        elif operation in ("pop", "pop_at"):
            has_index = operation == "pop_at"
            status = entries.Pop(handle, has_index, index if has_index else 0, ctypes.byref(out))
            if not mirror:
                return status, 1
            try:
                expected = mirror.pop(index) if has_index else mirror.pop()
            except IndexError:
                return status, 2
            return (status, out.value), (0, expected)
        elif operation == "remove_at":
            status = entries.RemoveAt(handle, index)
            if 0 <= index < len(mirror):
                del mirror[index]
                return status, 0
            return status, 2
        elif operation == "index":
            start, stop = rng.randint(-8, 8), rng.randint(-8, 8)
            found = entries.IndexBy(handle, 1, start, 1, stop, value)
            try:
                return found, mirror.index(value, start, stop)
            except ValueError:
                return found < 0, True
        elif operation == "count":
            return entries.CountOf(handle, value), mirror.count(value)
        elif operation == "remove":
            removed = entries.Remove(handle, value)
            if value in mirror:
                mirror.remove(value)
                return removed, 1
            return removed, 0
        elif operation == "set":
            status = entries.SqSetItem(handle, index, value)
            if 0 <= index < len(mirror):
                mirror[index] = value
                return status, 0
            return status, 2
        elif operation == "reverse":
            entries.Reverse(handle)
            mirror.reverse()
        elif operation == "sort":
            reverse = rng.random() < 0.5
            entries.Sort(handle, reverse)
            mirror.sort(reverse=reverse)
        elif operation == "repeat":
            count = rng.randint(-1, 2)
            entries.SqInplaceRepeat(handle, count)
            mirror *= count
        elif operation == "remove_items" and mirror:
            # a run from its lowest index, or any slice from its highest
            step = rng.choice([-1, -2])
            start = rng.randrange(len(mirror))
            most = start + 1 if step == -2 else len(mirror) - start
            count = rng.randint(0, most) if step == -1 else rng.randint(0, (start // 2) + 1)
            entries.MpRemoveItems(handle, start, count, step)
            if step == -1:
                del mirror[start:start + count]
            elif count:
                del mirror[start - 2 * (count - 1):start + 1:2]
        return None, None

    def test_random_operations(self):
        for code in NUMBER_FORMS:
            entries = number_list(code)
            for seed in range(20):
                rng = random.Random(seed)
                handle = self.collection(code)
                mirror = []
                for _ in range(60):
                    with self.subTest(code=code, seed=seed):
                        got, expected = self.step(entries, handle, mirror, rng)
                        self.assertEqual(got, expected)
                        self.assertEqual(self.numbers(handle), mirror)
                        self.assertEqual(entries.SqLength(handle), len(mirror))

    def test_int16_elements_widen_with_their_sign(self):
        entries = number_list("FAEE3A42")
        handle = self.collection("FAEE3A42", [-32768, 32767, -1], entries)
        self.assertEqual([entries.SqGetItemNoCheck(handle, i) for i in range(3)], [-32768, 32767, -1])

    def test_unchecked_entries_raise_out_of_range(self):
        entries = number_list("1C150A13")
        handle = self.collection("1C150A13", [1], entries)
        for call in (lambda: entries.SqGetItemNoCheck(handle, 1), lambda: entries.SqSetItemNoChek(handle, -1, 5),
                     lambda: entries.MpRemoveItems(handle, 1, 1, -2)):
            with self.assertRaises(RuntimeError) as caught:
                call()
            self.assertEqual(str(caught.exception), OUT_OF_RANGE)
        self.assertEqual(self.numbers(handle), [1])
        with self.assertRaisesRegex(RuntimeError, r"ArgumentOutOfRangeException\): Non-negative number required"):
            entries.EnsureCapacity(handle, -1)

    def test_sort_is_stable_and_reverses_as_python(self):
        entries = number_list("1C150A13")
        handle = self.collection("1C150A13", [3, 1, 2, 1], entries)
        entries.Sort(handle, 1)
        self.assertEqual(self.numbers(handle), [3, 2, 1, 1])


class SliceTest(GenericTestCase):
    def test_removal_conventions(self):
        # a run (step -1): a list's from its lowest index, a list
        # interface's from its highest
        ints = number_list("1C150A13")
        handle = self.collection("1C150A13", range(5), ints)
        ints.MpRemoveItems(handle, 1, 2, -1)
        self.assertEqual(self.numbers(handle), [0, 3, 4])
        strings = Entries(ILIST + "B3A70401", ctypes.POINTER(PyStringArg), ctypes.py_object, ctypes.py_object)
        texts = Entries(ICOL + "B3A70401", ctypes.POINTER(PyStringArg), ctypes.py_object)
        handle = self.collection("B3A70401")
        for text in "abcde":
            texts.Add(handle, ctypes.byref(text_arg(text)))
        strings.MpRemoveItems(handle, 2, 2, -1)
        self.assertEqual(standin.generic_items(handle), ["a", "d", "e"])

    def test_assigning_a_list_to_itself_copies_it_first(self):
        entries = number_list("1C150A13")
        handle = self.collection("1C150A13", range(5), entries)
        source = VariantArg(0, handle)
        self.assertEqual(entries.MpSetItems(handle, ctypes.byref(source), 4, 5, -1), 1)
        self.assertEqual(self.numbers(handle), [4, 3, 2, 1, 0])
        self.assertEqual(entries.SqInplaceConcat(handle, ctypes.byref(source)), 1)
        self.assertEqual(self.numbers(handle), [4, 3, 2, 1, 0] * 2)

    def test_bulk_entries_take_only_lists_of_their_element(self):
        ints, shorts = number_list("1C150A13"), number_list("FAEE3A42")
        handle = self.collection("1C150A13", [1], ints)
        other = self.collection("FAEE3A42", [2], shorts)
        self.assertEqual(ints.SqInplaceConcat(handle, ctypes.byref(VariantArg(0, other))), 0)
        standin.set_generic_bulk(handle, False)
        self.assertEqual(ints.SqInplaceConcat(handle, ctypes.byref(VariantArg(0, handle))), 0)
        self.assertEqual(self.numbers(handle), [1])


class TypeTest(GenericTestCase):
    def type_name(self, entries):
        out = PTR()
        self.assertEqual(entries.btp_TypeOf(ctypes.byref(out)), 1)
        owner = native.to_py("idisposable", 0, out.value)
        return standin.object_text(inline_handle(owner))

    def test_type_answers(self):
        self.assertEqual(self.type_name(number_list("1C150A13")), "System.Collections.Generic.List`1[System.Int32]")
        self.assertEqual(self.type_name(number_list("FAEE3A42")), "System.Collections.Generic.List`1[System.Int16]")
        ints, shorts = number_list("1C150A13"), number_list("FAEE3A42")
        int_list, short_list = self.collection("1C150A13"), self.collection("FAEE3A42")
        self.assertEqual((ints.btp_IsAssignable(int_list), ints.btp_IsAssignable(short_list)), (1, 0))
        self.assertEqual(shorts.btp_IsAssignable(int_list), 0)

    def test_interfaces_take_variants_and_answer_by_the_interfaces(self):
        strings = self.collection("B3A70401")
        ints = self.collection("1C150A13")
        for owner in (ILIST, ICOL):
            assignable = standin.managed_function(owner + "B3A70401", "btp_IsAssignable", I32,
                                                  ctypes.POINTER(VariantArg))
            self.assertEqual(assignable(ctypes.byref(VariantArg(0, strings))), 1)
            self.assertEqual(assignable(ctypes.byref(VariantArg(0, ints))), 0)


class ElementFormTest(GenericTestCase):
    def test_string_interfaces_share_one_object(self):
        ilist = Entries(ILIST + "B3A70401", ctypes.POINTER(PyStringArg), ctypes.py_object, ctypes.py_object)
        icol = Entries(ICOL + "B3A70401", ctypes.POINTER(PyStringArg), ctypes.py_object)
        handle = self.collection("B3A70401")
        icol.Add(handle, ctypes.byref(text_arg("caf\xe9")))
        icol.Add(handle, ctypes.byref(text_arg(None)))
        ilist.Insert(handle, 0, ctypes.byref(text_arg("first")))
        self.assertEqual(icol.SqLength(handle), 3)
        self.assertEqual(ilist.SqGetItemNoCheck(handle, 1), "caf\xe9")
        out = ctypes.c_void_p()
        getter = standin.managed_function(ILIST + "B3A70401", "SqGetItem", I32, PTR, I32,
                                          ctypes.POINTER(ctypes.c_void_p))
        self.assertEqual((getter(handle, 2, ctypes.byref(out)), out.value), (0, None))  # a null text
        self.assertEqual(icol.CountOf(handle, ctypes.byref(text_arg(None))), 1)
        self.assertEqual(standin.generic_items(handle), ["first", "caf\xe9", "null"])

    def test_nullable_points(self):
        entries = Entries(LIST + "78C1ECB3", NullableArg, NullableOut)
        handle = self.collection("78C1ECB3")
        point = imaging.Point(3, 4)
        boxed = VariantArg(1, inline_handle(point))
        entries.Add(handle, NullableArg(1, ctypes.pointer(boxed)))
        entries.Add(handle, NullableArg(0, None))
        self.assertEqual(standin.generic_items(handle), ["{X=3,Y=4}", "null"])
        out = NullableOut()
        entries.SqGetItemNoCheck(handle, 0, ctypes.byref(out))
        self.assertEqual(out.has_value, 1)
        got = native.to_py("idisposable", 0, out.value)
        self.assertEqual(standin.object_text(inline_handle(got)), "{X=3,Y=4}")
        self.assertNotEqual(out.value, inline_handle(point))  # a box of its own
        self.assertEqual(entries.Pop(handle, 0, 0, ctypes.byref(out)), 0)
        self.assertEqual(out.has_value, 0)
        with self.assertRaisesRegex(RuntimeError, r"ArgumentNullException"):
            entries.Add(handle, NullableArg(1, None))

    def test_class_elements_are_kept_by_identity(self):
        entries = Entries(LIST + "54BE9857", PTR, PTR, PTR)
        handle = self.collection("54BE9857")
        thing = native.to_py("idisposable", 0, standin.new_object("Zorvik.Imaging.Thing", "thing"))
        entries.Add(handle, inline_handle(thing))
        entries.Add(handle, None)
        self.assertEqual(entries.CountOf(handle, inline_handle(thing)), 1)
        got = native.to_py("idisposable", 0, entries.SqGetItemNoCheck(handle, 0))
        self.assertEqual(standin.object_text(inline_handle(got)), "thing")
        self.assertEqual(entries.SqGetItemNoCheck(handle, 1), None)
        with self.assertRaisesRegex(RuntimeError, r"InvalidOperationException\): Failed to compare"):
            entries.Add(handle, inline_handle(thing))
            entries.Sort(handle, 0)


class VersionTest(GenericTestCase):
    def test_every_change_counts(self):
        entries = number_list("1C150A13")
        handle = self.collection("1C150A13", [1, 2], entries)
        changes = [lambda: entries.Add(handle, 3), lambda: entries.Reverse(handle), lambda: entries.Sort(handle, 0),
                   lambda: entries.SqSetItem(handle, 0, 5), lambda: entries.RemoveAt(handle, 0),
                   lambda: entries.Clear(handle)]
        for change in changes:
            before = standin.generic_version(handle)
            change()
            self.assertEqual(standin.generic_version(handle), before + 1)
        before = standin.generic_version(handle)
        entries.CountOf(handle, 1)
        entries.SqGetItem(handle, 0, ctypes.byref(I32()))
        self.assertEqual(standin.generic_version(handle), before)


if __name__ == "__main__":
    unittest.main()
