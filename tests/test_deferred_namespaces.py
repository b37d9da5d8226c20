"""Namespaces below the root register their types on first use: a name the
module lacks, its listing, or a conversion that makes one of its types.  Each
case runs in a fresh interpreter, where nothing has reached the namespaces."""
import ast
import json
import os
import unittest

from support.procs import run_python

API_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "api")

EXIF = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Exif.WrpCs_ExifData_972FB5DA"


def enumeration_names():
    """The enumerations of zorvik.imaging.exif.enums, from the catalogue."""
    with open(os.path.join(API_DIR, "exif", "enums", "catalogue.py"), encoding="utf-8") as source:
        return [entry["name"] for entry in ast.literal_eval(source.read())["enumerations"]]


def scenario(code):
    done = run_python("import json", code)
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode()[-3000:])
    return json.loads(done.stdout.decode().splitlines()[-1])


class DeferredNamespaceTest(unittest.TestCase):
    def test_a_namespace_registers_whole_on_its_first_name_or_listing(self):
        seen = scenario("""
            import zorvik.imaging as imaging
            exif, enums = imaging.exif, imaging.exif.enums
            seen = {"root": "Point" in vars(imaging), "before": "ExifData" in vars(exif)}
            seen["same"] = exif.ExifData is exif.ExifData
            seen["whole"] = all(name in vars(exif) for name in ("ExifData", "JpegExifData", "IHasExifData"))
            seen["enums_untouched"] = "ExifFlash" in vars(enums)
            seen["listed"] = "ExifFlash" in dir(enums) and "ExifFlash" in vars(enums)
            seen["module"] = exif.JpegExifData.__module__
            try:
                exif.NoSuchType
            except AttributeError as error:
                seen["missing"] = str(error)
            try:
                exif.__getattr__(5)
            except TypeError as error:
                seen["not_a_name"] = str(error)
            print(json.dumps(seen))
        """)
        self.assertEqual(seen, {
            "root": True, "before": False, "same": True, "whole": True, "enums_untouched": False, "listed": True,
            "module": "zorvik.imaging.exif",
            "missing": "module 'zorvik.imaging.exif' has no attribute 'NoSuchType'",
            "not_a_name": "attribute name must be string, not 'int'",
        })

    def test_a_conversion_registers_the_namespace_of_the_type_it_makes(self):
        seen = scenario("""
            import ctypes
            from support import standin
            from support.objects import inline_handle
            import zorvik.imaging as imaging
            image = imaging.RasterImage.create(1, 1)
            setter = standin.managed_function("WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93", "set_ExifData",
                                              None, ctypes.c_void_p, ctypes.c_void_p)
            setter(inline_handle(image), standin.new_model_object(%r))
            exif, enums = imaging.exif, imaging.exif.enums
            seen = {"before": "ExifData" in vars(exif)}
            block = image.exif_data
            seen["type"] = type(block).__name__
            # Read from the modules' own dictionaries: listing them would register them.
            seen["exif_with_block"] = sorted(name for name in vars(exif) if not name.startswith("_"))
            seen["flash_before"] = "ExifFlash" in vars(enums)
            flash = block.flash
            seen["flash"] = type(flash).__name__
            seen["enums_with_flash"] = len([name for name in vars(enums) if not name.startswith("_")])
            seen["same_types"] = type(block) is exif.ExifData and type(flash) is enums.ExifFlash
            print(json.dumps(seen))
        """ % EXIF)
        self.assertEqual(seen, {"before": False, "type": "ExifData", "flash_before": False, "flash": "ExifFlash",
                                "same_types": True,
                                "exif_with_block": ["ExifData", "ExifProperties", "IHasExifData", "IHasJpegExifData",
                                                    "JpegExifData", "MakerNote", "TiffDataTypeController", "enums"],
                                "enums_with_flash": len(enumeration_names())})

    def test_an_enumeration_carries_its_submodule_whatever_code_first_reached_it(self):
        # (how the namespace is first reached, run as __main__'s code)
        reaches = [
            ("a name, from __main__", "imaging.exif.enums.ExifFlash"),
            ("a listing, from a library module", "library.reach()"),
            ("a name, from code whose globals have no __name__", "exec('enums.ExifUnit', {'enums': imaging.exif.enums})"),
            ("a listing, from threading's code",
             "import threading; t = threading.Thread(target=dir, args=(imaging.exif.enums,)); t.start(); t.join()"),
        ]
        for label, reach in reaches:
            with self.subTest(label):
                seen = scenario("""
                    import types
                    import zorvik.imaging as imaging
                    library = types.ModuleType("library")
                    exec(compile("import zorvik.imaging\\ndef reach():\\n    dir(zorvik.imaging.exif.enums)",
                                 "library.py", "exec"), vars(library))
                    %s
                    enums = imaging.exif.enums
                    print(json.dumps(sorted({(t.__module__, t.__qualname__ == name)
                                             for name, t in vars(enums).items() if isinstance(t, type)})))
                """ % reach)
                self.assertEqual(seen, [["zorvik.imaging.exif.enums", True]])

    def test_threads_reaching_a_namespace_at_once_see_one_whole_registration(self):
        names = enumeration_names()
        seen = scenario("""
            import sys, threading
            import zorvik.imaging as imaging
            names = %r
            sys.setswitchinterval(1e-6)  # switch threads inside the enumerations' making
            start = threading.Barrier(8)
            found, errors = [], []
            def reach(order):
                start.wait()
                try:
                    found.append(sorted((name, id(getattr(imaging.exif.enums, name))) for name in order))
                except Exception as error:
                    errors.append(repr(error))
            threads = [threading.Thread(target=reach, args=(names[i:] + names[:i],)) for i in range(8)]
            for thread in threads:
                thread.start()
            for thread in threads:
                thread.join()
            print(json.dumps({"errors": errors, "answers": len(found), "distinct": len(set(map(tuple, found)))}))
        """ % names)
        self.assertEqual(seen, {"errors": [], "answers": 8, "distinct": 1})


if __name__ == "__main__":
    unittest.main()
