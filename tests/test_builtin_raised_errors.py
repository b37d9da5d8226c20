"""The type builtins of every kind of wrapper (class, interface, enumeration,
constants enumeration, enumeration nested in a class) fail with the managed
error when their entry raised, whatever status the entry answers with the
exception pending: no status turns a raised exception into "no result".  A
type or object the entry handed out all the same is released."""
import _core_objects

import unittest

import zorvik.imaging as imaging
from support import format_types, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase

EMFPLUS = imaging.fileformats.emf.emfplus
CAST_STATUSES = (-1, 0, 1, 2)  # the failure, "no result", success and one no entry answers
STATUSES = (0, 1)


def class_builtins(cls):
    """(entry, call, statuses) of the builtins every class has."""
    managed = imaging.Matrix()
    return [("btp_TypeOf", cls._type_of, STATUSES),
            ("btp_ReInterpretObj", lambda: cls._reinterpret_obj(None), STATUSES),
            ("btp_CastTo", lambda: cls._cast_to(None), CAST_STATUSES),
            ("btp_CastAs", lambda: cls._cast_as(managed), CAST_STATUSES),
            ("btp_IsAssignable", lambda: cls._is_assignable(managed), STATUSES)]


def interface_builtins(cls, instance):
    # An interface takes no None to reinterpret: that refusal reaches no entry.
    return [case for case in class_builtins(cls) if case[0] != "btp_ReInterpretObj"] + [
        ("btp_GetType", instance.get_type, STATUSES)]


def enumeration_builtins(cls, member):
    return class_builtins(cls) + [("btp_GetType", member.get_type, STATUSES),
                                  ("btp_AsUniEnum", member._as_uni_enum, STATUSES)]


def loader():
    return _core_objects.wrap("derivl", standin.new_raw_data_recorder(), imaging.IPartialRawDataLoader)


# (label, namespace, type's short name, its builtins' cases)
OWNERS = [
    ("class", "Zorvik.Imaging", "Matrix",
     lambda: class_builtins(imaging.Matrix)),
    ("format class", "Zorvik.Imaging.FileFormats.Emf.EmfPlus.Objects", "EmfPlusRegionNode",
     lambda: class_builtins(EMFPLUS.objects.EmfPlusRegionNode)),
    ("interface", "Zorvik.Imaging", "IPartialRawDataLoader",
     lambda: interface_builtins(imaging.IPartialRawDataLoader, loader())),
    ("enumeration", "Zorvik.Imaging", "WrapMode",
     lambda: enumeration_builtins(imaging.WrapMode, imaging.WrapMode.TILE)),
    ("nested enumeration", "Zorvik.Imaging.FileFormats.Emf.EmfPlus.Objects", "NodesOperation",
     lambda: enumeration_builtins(EMFPLUS.objects.EmfPlusRegionNodeChildNodes.NodesOperation,
                                  EMFPLUS.objects.EmfPlusRegionNodeChildNodes.NodesOperation.OR)),
]
# One constants enumeration of each width, the one handed out only among them.
OWNERS += [("constants " + name, "Zorvik.Imaging.FileFormats.Emf.EmfPlus.Consts", name,
            lambda name=name, member=member: enumeration_builtins(getattr(EMFPLUS.consts, name),
                                                                  getattr(EMFPLUS.consts, name)[member]))
           for name, member in [("EmfPlusCombineMode", "COMBINE_MODE_XOR"),
                                ("EmfPlusLanguageIdentifierType", "ZH_HANT"),
                                ("EmfPlusRecordType", "EMF_PLUS_SET_TS_CLIP"),
                                ("EmfPlusStringFormatFlags", "STRING_FORMAT_BYPASS_GDI"),
                                ("EmfPlusBrushType", "BRUSH_TYPE_LINEAR_GRADIENT")]]


class RaisedEntryTest(ManagedTestCase):
    def test_a_raised_exception_fails_the_builtin_whatever_the_status(self):
        # Handing out a new handle with the exception is the worst case for
        # the caller: it must release it and still report the failure.
        standin.failures_deliver()
        self.addCleanup(standin.failures_deliver, False)
        for label, namespace, name, cases in OWNERS:
            entry_of = format_types.FormatTypes((namespace,), enumerations=True)
            class_name = entry_of.wrapper_class(name)
            armed = standin.armed_with_statuses((class_name,) + case for case in cases())
            for entry, status, call in armed:
                with self.subTest(label, entry=entry, status=status), \
                        self.assertRaisesRegex(RuntimeError, standin.RAISED):
                    call()


if __name__ == "__main__":
    unittest.main()
