"""XmpCollection and XmpArray as Python sequences through the list interface
and collection interface of IXmpType: items filled and read back by index and
slice, iterated, counted and looked for; an item that is no IXmpType refused;
the Python items the managed side keeps held by references of its own."""
import gc
import unittest
import weakref

import zorvik.imaging as imaging
from support.leaks import setUpModule, tearDownModule  # noqa: F401

xmp = imaging.xmp


class Item(xmp.types.IXmpType):
    def __init__(self, text):
        self.text = text

    def get_xmp_representation(self):
        return self.text


def collections():
    """One XmpCollection and one XmpArray, each with the same two items."""
    first, second = Item("first"), Item("second")
    made = []
    for collection in (xmp.XmpCollection(), xmp.XmpArray(xmp.XmpArrayType.ORDERED, [])):
        collection.append(first)
        collection.extend([second])
        made.append(collection)
    return made, first, second


class SequenceTest(unittest.TestCase):
    def test_filled_and_read_back(self):
        made, first, second = collections()
        for collection in made:
            with self.subTest(type(collection).__name__):
                self.assertEqual(len(collection), 2)
                self.assertEqual(collection.length, 2)
                self.assertIs(collection[0], first)
                self.assertIs(collection[-1], second)
                self.assertEqual(collection[:], [first, second])
                self.assertEqual(list(collection), [first, second])
                self.assertEqual([item.get_xmp_representation() for item in collection], ["first", "second"])
                with self.assertRaisesRegex(IndexError, "list index out of range"):
                    collection[2]

    def test_changed_by_index_and_methods(self):
        made, first, second = collections()
        for collection in made:
            with self.subTest(type(collection).__name__):
                collection[0] = second
                collection.insert(0, first)
                self.assertEqual(list(collection), [first, second, second])
                self.assertEqual((collection.count(second), collection.index(second)), (2, 1))
                self.assertIs(collection.pop(), second)
                del collection[0]
                collection.remove(second)
                self.assertEqual(len(collection), 0)
                collection += [first]
                self.assertEqual(list(collection), [first])
                collection.clear()
                self.assertEqual(list(collection), [])

    def test_slices_concatenation_and_repetition(self):
        made, first, second = collections()
        third = Item("third")
        for collection in made:
            with self.subTest(type(collection).__name__):
                self.assertEqual(collection[::-1], [second, first])
                self.assertEqual(collection + [third], [first, second, third])
                self.assertEqual(collection * 2, [first, second, first, second])
                collection[0:1] = [third]
                self.assertEqual(list(collection), [third, second])
                collection *= 2
                del collection[::2]
                self.assertEqual(list(collection), [second, second])

    def test_membership_takes_an_ixmptype(self):
        made, first, _ = collections()
        for collection in made:
            with self.subTest(type(collection).__name__):
                self.assertIn(first, collection)
                self.assertTrue(collection.contains(first))
                self.assertNotIn(Item("first"), collection)  # by identity
                # kept as the system states it: not False, a TypeError
                with self.assertRaisesRegex(TypeError, "can't build IXmpType value from 'int'"):
                    5 in collection
                with self.assertRaisesRegex(TypeError, "can't build IXmpType value from 'int'"):
                    collection.append(5)
                self.assertEqual(len(collection), 2)

    def test_an_array_is_a_collection(self):
        array = xmp.XmpArray(xmp.XmpArrayType.UNORDERED, [])
        self.assertIsInstance(array, xmp.XmpCollection)
        self.assertEqual(list(array), [])


class KeptItemsTest(unittest.TestCase):
    def test_the_managed_side_keeps_its_own_reference(self):
        collection = xmp.XmpCollection()
        item = Item("kept")
        watched = weakref.ref(item)
        collection.append(item)
        del item
        gc.collect()
        self.assertEqual(collection[0].get_xmp_representation(), "kept")
        collection.clear()
        gc.collect()
        self.assertIsNone(watched())

    def test_releasing_the_collection_drops_its_items(self):
        array = xmp.XmpArray(xmp.XmpArrayType.ALTERNATIVE, [])
        item = Item("dropped")
        watched = weakref.ref(item)
        array.append(item)
        del item, array
        gc.collect()
        self.assertIsNone(watched())

    def test_a_collection_that_wraps_nothing(self):
        for cls in (xmp.XmpCollection, xmp.XmpArray):
            empty = cls.__new__(cls)
            for operation in (len, lambda c: c[0], lambda c: Item("x") in c, lambda c: c.append(Item("x"))):
                with self.subTest(cls=cls.__name__, operation=operation):
                    with self.assertRaises((NotImplementedError, TypeError)):
                        operation(empty)


if __name__ == "__main__":
    unittest.main()
