"""Python code the stand-in runs (a finaliser, a reverse call, a file
object's method, a sequence read) that empties, removes from, grows or
disposes what the running entry works on: the entry completes or raises a
managed exception, and what it worked on is whole afterwards.  An object the
stand-in answers is alive when the module takes it, and what belongs to a
thread goes with it.  Each row runs in a fresh interpreter: a stand-in that
goes on with something freed crashes it, or the sanitizers stop it."""
import json
import textwrap
import unittest

from support import procs

# Every row starts a fresh interpreter.
REPEATABLE = False

# What every row starts with.
PRELUDE = """
import gc, json
import zorvik.imaging as imaging

def report(**seen):
    print(json.dumps(seen, sort_keys=True))

def managed_error(call):
    \"\"\"The managed exception's type name `call` raised, or None.\"\"\"
    try:
        call()
    except Exception as error:
        return type(error).__name__
    return None
"""

# Each row: name -> (script, what it reports).  A script ends with one
# report(...) line.

# The image registries: what they answer, and their reset.
REGISTRY_ROWS = {
}


def xmp_row(script, expected):
    """A row whose script has `Value` (a Python IXmpType whose finaliser,
    counted in `finalised`, runs `action` on what it was given) and
    `held(package)` (its keys, checked against its count)."""
    values = """
        xmp = imaging.xmp
        finalised = []

        class Value(xmp.types.IXmpType):
            def __init__(self, target=None, action=None):
                self.target, self.action = target, action

            def get_xmp_representation(self):
                return "value"

            def __del__(self):
                target, self.target = self.target, None
                if target is not None:
                    finalised.append(1)
                    self.action(target)

        def held(package):
            keys = sorted(package.keys)
            assert package.count == len(keys), (package.count, keys)
            return keys
        """
    return textwrap.dedent(values) + textwrap.dedent(script), expected


# What replaces the value under "dc:title", and what the old value's
# finaliser does to its package (with the keys a Python dict would then hold).
XMP_REPLACEMENTS = {
    "set_value": "package.set_value('dc:title', Value())",
    "add_value": "package.add_value('dc:title', 'text')",
    "set_title": "package.set_title('title')",
}
XMP_VALUE_FINALISERS = {
    "clear()": ("package.clear()", []),
    "remove(key)": ("package.remove('dc:title')", ["dc:kept"]),
}
XMP_REPLACED = """
    package = xmp.schemas.dublincore.DublinCorePackage()
    package.add_value("dc:kept", "kept")
    package.set_value("dc:title", Value(package, lambda package: %s))
    error = managed_error(lambda: %s)
    finalised_in_call, keys = len(finalised), held(package)
    package.add_value("dc:after", "after")
    report(error=error, finalised=finalised_in_call, keys=keys, after=held(package))
    """

# A packet of three packages only it keeps; the first one's value, finalised
# while the packages are cleared, runs the action on the packet.
XMP_PACKAGES_CLEARED = """
    packet = xmp.XmpPacketWrapper()
    for made in (xmp.schemas.dublincore.DublinCorePackage, xmp.schemas.pdf.PdfPackage,
                 xmp.schemas.photoshop.PhotoshopPackage):
        package = made()
        packet.add_package(package)
    del package
    packet.get_package(xmp.Namespaces.DUBLIN_CORE).set_value("dc:title", Value(packet, lambda packet: %s))
    error = managed_error(packet.clear_packages)
    finalised_in_call, count = len(finalised), packet.packages_count
    packet.add_package(xmp.schemas.pdf.PdfPackage())
    report(error=error, finalised=finalised_in_call, count=count, after=packet.packages_count)
    """

# The XMP packet and its packages.
XMP_ROWS = {
    **{"XMP package %s over a value whose finaliser calls %s" % (replacement, form): xmp_row(
        XMP_REPLACED % (action, call),
        {"error": None, "finalised": 1, "keys": keys, "after": sorted(keys + ["dc:after"])})
       for replacement, call in XMP_REPLACEMENTS.items()
       for form, (action, keys) in XMP_VALUE_FINALISERS.items()},
    "XmpPacketWrapper.clear_packages, a package's value clearing the packages again": xmp_row(
        XMP_PACKAGES_CLEARED % "packet.clear_packages()",
        {"error": None, "finalised": 1, "count": 0, "after": 1}),
    "XmpPacketWrapper.clear_packages, a package's value adding a package": xmp_row(
        XMP_PACKAGES_CLEARED % "packet.add_package(xmp.schemas.dicom.DicomPackage())",
        {"error": None, "finalised": 1, "count": 1, "after": 2}),
}


# Images: their pages, their source stream, their pixels once disposed.
IMAGE_ROWS = {
}


# Model setters and thread-local interrupt monitors.
MODEL_ROWS = {
}


ROWS = {**REGISTRY_ROWS, **XMP_ROWS, **IMAGE_ROWS, **MODEL_ROWS}


class OwnerChangedByPythonTest(unittest.TestCase):
    def test_each_entry_completes_and_leaves_its_owner_whole(self):
        for name, (script, expected) in ROWS.items():
            with self.subTest(row=name):
                done = procs.run_python(PRELUDE, textwrap.dedent(script))
                self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
                self.assertEqual(done.stderr, b"")
                self.assertEqual(json.loads(done.stdout.decode().splitlines()[-1]), expected)


if __name__ == "__main__":
    unittest.main()
