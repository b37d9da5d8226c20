"""Handles found behind a `_qelsc2p_handle` attribute stay valid while they
are used: a computed attribute gives a new safe target handle at every
read, which releases its managed handle as soon as nothing holds it."""
import unittest

import _core_objects
import _protocols_objects as protocols
import zorvik.imaging as imaging
from support import standin
from support.objects import ManagedTestCase


def fresh_safe_handle(_self):
    return imaging.Point._qelsc2p_gettpextrabind()


class Computed:
    """A foreign object whose handle attribute is computed."""
    _qelsc2p_handle = property(fresh_safe_handle)


class ComputedDescriptor(imaging.IImageLoaderDescriptor):
    """A bound-looking Python implementation whose binding is computed."""
    _qelsc2p_handle = property(fresh_safe_handle)


def computed_array(code):
    """A foreign object whose handle attribute is a new array of `code`, of
    two default elements, at every read."""
    class ComputedArray:
        _qelsc2p_handle = property(lambda _self: _core_objects.new_safe_handle(standin.new_generic_array(code, 2)))
    return ComputedArray()


# Codes of the arrays of PointF, Point and Int32.
POINTF_ARRAY, POINT_ARRAY, INT_ARRAY = "A55370F3", "1345708E", "1C150A13"


def nested_points():
    """A managed Point[][] of one item."""
    args = imaging.masking.options.AutoMaskingArgs()
    args.objects_points = [[imaging.Point(1, 2)]]
    return args.objects_points


def assign(target, key, value):
    target[key] = value


def managed_list():
    return protocols.to_py("ilist", 0, standin.new_protocol_object("list", []))


def outcome(action):
    try:
        return ("value", action())
    except Exception as error:  # noqa: BLE001 - the outcome is what the test reads
        return ("raises", type(error))


class ComputedAttributeTest(ManagedTestCase):
    def test_every_user_of_the_lookup_keeps_the_handle_valid(self):
        cases = [
            # (what, action)
            ("equality", lambda: imaging.Point(1, 2) == Computed()),
            ("structure assignability", lambda: imaging.Point._is_assignable(Computed())),
            ("structure cast", lambda: imaging.Point._cast_to(Computed())),
            ("structure cast as", lambda: imaging.Point._cast_as(Computed())),
            ("class assignability", lambda: imaging.StreamContainer._is_assignable(Computed())),
            ("enumeration cast", lambda: imaging.FileFormat._cast_to(Computed())),
            ("enumeration cast as", lambda: imaging.FileFormat._cast_as(Computed())),
            ("enumeration assignability", lambda: imaging.FileFormat._is_assignable(Computed())),
            ("protocol assignability", lambda: type(managed_list())._is_assignable(Computed())),
            ("protocol cast", lambda: type(managed_list())._cast_to(Computed())),
            ("protocol converter", lambda: protocols.to_clr("ilist", Computed())),
            ("structure converter", lambda: imaging.Rectangle(Computed(), imaging.Size(1, 1))),
            ("variant converter", lambda: managed_list().append(Computed())),
            ("stream converter", lambda: imaging.StreamContainer(Computed())),
            ("interface converter", lambda: imaging.ImageLoadersRegistry.register_loader(ComputedDescriptor())),
        ]
        for what, action in cases:
            with self.subTest(what):
                before = standin.bad_handle_count()
                outcome(action)
                self.assertEqual(standin.bad_handle_count(), before, "a released handle reached the managed side")

    def test_arrays_keep_the_handle_valid(self):
        masking, pages = imaging.masking.options.AutoMaskingArgs(), imaging.imageoptions.MultiPageOptions()
        cases = [
            # (what, action, what the managed side made of the array)
            ("array argument", lambda: setattr(pages, "pages", computed_array(INT_ARRAY)), None),
            ("written array", lambda: imaging.Matrix().transform_points(computed_array(POINTF_ARRAY)), None),
            ("nested-array item", lambda: assign(nested_points(), 0, computed_array(POINT_ARRAY)), None),
            ("nested-array slice", lambda: assign(nested_points(), slice(0, 1), [computed_array(POINT_ARRAY)]), None),
            ("list read by the typed callbacks",
             lambda: setattr(masking, "objects_points", [computed_array(POINT_ARRAY)]), None),
        ]
        for what, action, made in cases:
            with self.subTest(what):
                before = standin.bad_handle_count()
                self.assertEqual(outcome(action), ("value", made))
                self.assertEqual(standin.bad_handle_count(), before, "a released handle reached the managed side")
        self.assertEqual((list(pages.pages), [len(inner) for inner in masking.objects_points]), ([0, 0], [2]))

    def test_equality_with_an_operand_whose_lookup_re_initialises_the_other(self):
        point = imaging.Point(1, 2)

        class Reinitialising:
            @property
            def _qelsc2p_handle(self):
                point.__init__(3, 4)
                return fresh_safe_handle(self)

        before = standin.bad_handle_count()
        self.assertIsInstance(point == Reinitialising(), bool)
        self.assertEqual(standin.bad_handle_count(), before, "Equals was given a released handle")
        self.assertEqual((point.x, point.y), (3, 4))


if __name__ == "__main__":
    unittest.main()
