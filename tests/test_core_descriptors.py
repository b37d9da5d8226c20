"""Static-member and mixed-method descriptors, as a post-initialiser
installs them on SealedClass (EPSILON, UNDOCUMENTED, inflate)."""
import gc
import unittest

import _core_objects as native
from support.objects import ManagedTestCase

SealedClass = native.SealedClass
OWNER = "_core_objects.SealedClass"


class FieldDescriptorTest(ManagedTestCase):
    def descriptor(self, name="EPSILON"):
        return SealedClass.__dict__[name]

    def test_class_and_instance_read_the_getter_alike(self):
        instance = native.wrap("sealed", self.new_handle(), SealedClass)
        before = native.getter_calls()
        self.assertEqual((SealedClass.EPSILON, instance.EPSILON), (0.5, 0.5))
        self.assertEqual(native.getter_calls(), before + 2)  # read anew at every access

    def test_type_and_texts(self):
        descriptor = self.descriptor()
        self.assertEqual(type(descriptor).__name__, "_FieldDescrType")
        self.assertEqual(type(descriptor).__module__, "zorvik.imaging")
        self.assertEqual(repr(descriptor), "<attribute 'EPSILON' of '%s' objects>" % OWNER)
        self.assertEqual(descriptor.__doc__, "The smallest step.")
        self.assertIsNone(self.descriptor("UNDOCUMENTED").__doc__)

    def test_get_needs_a_type(self):
        with self.assertRaises(TypeError) as caught:
            self.descriptor().__get__(None, 5)
        self.assertEqual(str(caught.exception), "descriptor 'EPSILON' needs a type, not 'int', as arg 2")

    def test_get_with_an_instance_alone_uses_its_type(self):
        self.assertEqual(self.descriptor().__get__(SealedClass.__new__(SealedClass)), 0.5)

    def test_an_instance_cannot_assign_it(self):
        instance = SealedClass.__new__(SealedClass)
        with self.assertRaises(AttributeError):
            instance.EPSILON = 1.0


class MixedMethodDescriptorTest(ManagedTestCase):
    def descriptor(self):
        return SealedClass.__dict__["inflate"]

    def test_static_on_the_class_bound_on_an_instance(self):
        instance = native.wrap("sealed", self.new_handle(), SealedClass)
        self.assertEqual(SealedClass.inflate(1, 2), ("static", None, (1, 2)))
        self.assertIs(SealedClass.inflate, SealedClass.inflate)  # one function, made once
        bound = instance.inflate
        self.assertIs(bound.__self__, instance)
        self.assertEqual(bound(3), ("bound", instance, (3,)))

    def test_type_and_texts(self):
        descriptor = self.descriptor()
        self.assertEqual(type(descriptor).__name__, "_MixMethodDescrType")
        self.assertEqual(repr(descriptor), "<method 'inflate' of '%s' objects>" % OWNER)
        self.assertEqual(descriptor.__doc__, "Grows the rectangle.")

    def test_get_refusals(self):
        cases = [
            ((5,), "descriptor 'inflate' for '%s' objects doesn't apply to a 'int' object" % OWNER),
            ((None, 5), "descriptor 'inflate' needs a type, not 'int', as arg 2"),
        ]
        for args, text in cases:
            with self.subTest(args=args):
                with self.assertRaises(TypeError) as caught:
                    self.descriptor().__get__(*args)
                self.assertEqual(str(caught.exception), text)


class DescriptorTypeTest(ManagedTestCase):
    def test_neither_instantiable_nor_subclassable_and_both_collected(self):
        for name in ("EPSILON", "inflate"):
            descriptor = SealedClass.__dict__[name]
            type_ = type(descriptor)
            with self.subTest(type=type_.__name__):
                with self.assertRaises(TypeError):
                    type_()
                with self.assertRaises(TypeError):
                    type("Sub", (type_,), {})
                self.assertTrue(gc.is_tracked(descriptor))
                self.assertIn(SealedClass, gc.get_referents(descriptor))


if __name__ == "__main__":
    unittest.main()
