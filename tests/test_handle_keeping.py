"""Handles found behind a `_qelsc2p_handle` attribute stay valid while they
are used: a computed attribute gives a new safe target handle at every
read, which releases its managed handle as soon as nothing holds it."""
import unittest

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


if __name__ == "__main__":
    unittest.main()
