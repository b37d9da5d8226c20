"""`import zorvik.imaging`: the root module, its version objects, the package
tree, the hook folders and every start-up failure."""
import copy
import os
import pickle
import sys
import unittest

import zorvik.imaging as imaging
import zorvik.quessel

from support.procs import run_python

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402


def submodules(module, prefix):
    """(full name, module) of every submodule below `module`, depth-first in
    attribute order, which is the order they were created in."""
    found = []
    for name, value in vars(module).items():
        if type(value) is type(module) and getattr(value, "__name__", None) == prefix + "." + name:
            found.append((value.__name__, value))
            found.extend(submodules(value, value.__name__))
    return found


class RootTest(unittest.TestCase):
    def test_version_attributes(self):
        version, threshold = imaging.VERSION, imaging._BACKWARD_COMPATIBILITY_THRESHOLD
        self.assertIs(type(version), imaging._ModuleVersionType)
        self.assertEqual((version.major, version.minor, version.patch, version.sub, version.view),
                         (26, 10, 0, 0, "26.10.0.0"))
        self.assertEqual(threshold.view, "22.6.0.0")
        self.assertEqual(str(version), "26.10.0.0")
        self.assertIs(version.view, version.view)
        self.assertEqual(repr(version), "<zorvik.imaging._ModuleVersionType: 26.10.0.0>")
        self.assertEqual((hash(version), hash(threshold)), (2000155061, -310175499))

    def test_version_comparisons(self):
        version, threshold = imaging.VERSION, imaging._BACKWARD_COMPATIBILITY_THRESHOLD
        self.assertEqual([version > threshold, version >= threshold, version < threshold,
                          version <= threshold, version == threshold, version != threshold],
                         [True, True, False, False, False, True])
        self.assertTrue(version == version and version <= version and not version < version)
        for other in [(26, 10, 0, 0), "26.10.0.0", zorvik.quessel.VERSION]:
            with self.subTest(other=other):
                self.assertIs(type(version).__eq__(version, other), NotImplemented)
                self.assertFalse(version == other)
                with self.assertRaises(TypeError):
                    version < other

    def test_version_objects_are_read_only_and_not_creatable(self):
        for name in ["major", "minor", "patch", "sub", "view"]:
            with self.subTest(name=name):
                with self.assertRaises(AttributeError):
                    setattr(imaging.VERSION, name, 1)
                with self.assertRaises(AttributeError):
                    delattr(imaging.VERSION, name)
        with self.assertRaises(TypeError):
            imaging._ModuleVersionType()
        with self.assertRaises(TypeError):
            class Derived(imaging._ModuleVersionType):
                pass

    def test_package_attributes(self):
        self.assertEqual(imaging.__package__, "zorvik.imaging")
        self.assertEqual(imaging.__path__, [])
        for name in ["_FieldDescrType", "_MixMethodDescrType", "_ModuleVersionType"]:
            with self.subTest(name=name):
                self.assertEqual(getattr(imaging, name).__name__, name)
                with self.assertRaises(TypeError):
                    getattr(imaging, name)()

    @staticmethod
    def hook_folders(file):
        base = os.path.dirname(file)
        return [os.path.join(base, "__pyinstaller")] + [os.path.join(base, name, "__pyinstaller") for name in
                                                        ["imaging", "lumiret", "fendrel", "quessel", "taloran"]]

    def test_hook_folders(self):
        first, second = imaging.get_pyinstaller_hook_dirs(), imaging.get_pyinstaller_hook_dirs()
        self.assertEqual(first, self.hook_folders(imaging.__file__))
        self.assertEqual(first, second)
        self.assertIsNot(first, second)
        with self.assertRaises(TypeError):
            imaging.get_pyinstaller_hook_dirs(1)
        self.assertIn("PyInstaller hooks. Not intended to be called explicitly.",
                      imaging.get_pyinstaller_hook_dirs.__doc__)

    def test_hook_folders_without_a_file_name_are_beside_the_file_the_start_up_loaded(self):
        # As after an import that failed before anything set the first
        # root's `__file__`, whose functions the interpreter's saved copy
        # keeps; a file name given is the one they are beside.
        loaded, missing = imaging.__file__, object()
        elsewhere = os.path.join(os.sep + "elsewhere", "zorvik", os.path.basename(loaded))
        for way, file, beside in [("deleted", missing, loaded), ("None", None, loaded),
                                  ("bytes", os.fsencode(loaded), loaded), ("elsewhere", elsewhere, elsewhere)]:
            with self.subTest(way=way):
                try:
                    if file is missing:
                        del imaging.__file__
                    else:
                        imaging.__file__ = file
                    dirs = imaging.get_pyinstaller_hook_dirs()
                finally:
                    imaging.__file__ = loaded
                self.assertEqual(dirs, self.hook_folders(beside))

    def test_hook_folders_are_never_seen_half_built(self):
        from support.objects import half_built_lists
        seen, join = [], os.path.join

        def looking(*parts):
            seen.extend(half_built_lists())
            return join(*parts)
        os.path.join = looking
        try:
            imaging.get_pyinstaller_hook_dirs()
        finally:
            os.path.join = join
        self.assertEqual(seen, [])


class PackageTreeTest(unittest.TestCase):
    def setUp(self):
        self.tree = submodules(imaging, "zorvik.imaging")
        self.names = [name for name, _ in self.tree]

    def test_size_and_registry(self):
        self.assertEqual(len(self.tree), 125)
        self.assertEqual(len(set(self.names)), 125)
        self.assertEqual([n for n in sys.modules if n.startswith("zorvik.imaging.")], [])

    def test_catalogued_types_live_in_their_namespaces_modules(self):
        # Every namespace the catalogue has is a module of the tree, and each
        # type is there under its short name, a wrapper type with its full
        # dotted name (an enumeration is made by the enum module's own call).
        modules = dict(self.tree, **{"zorvik.imaging": imaging})

        def module_name(namespace):
            return ".".join(["zorvik.imaging"] + [part.lower() for part in namespace.split(".")[2:]])

        namespaces = catalogue.load()
        self.assertEqual([data["namespace"] for data in namespaces if module_name(data["namespace"]) not in modules], [])
        for namespace, what, entry in generate.Model(namespaces).order:  # the types built
            with self.subTest(entry["name"]):
                module = modules[module_name(namespace)]
                if "owner" in entry:  # a nested enumeration stands in its owner's dictionary alone
                    self.assertNotIn(entry["name"], vars(module))
                    module = vars(module)[entry["owner"]]
                    self.assertIn(entry["name"], vars(module))
                found = getattr(module, entry["name"])
                if what == "type":
                    self.assertEqual((found.__module__, found.__qualname__), (module_name(namespace), entry["name"]))

    def test_order_follows_the_managed_names(self):
        def before(first, second):
            return self.names.index("zorvik.imaging." + first) < self.names.index("zorvik.imaging." + second)
        for first, second in [("shapesegments", "shapes"), ("fileformats.bigtiff", "fileformats.bmp"),
                              ("fileformats.jpeg", "fileformats.jpeg2000"), ("xmp", "_tiblor"),
                              ("_tiblor._interop", "_tiblor._generic"), ("kelbuilder", "asynctask"),
                              ("fileformats", "fileformats.apng")]:
            with self.subTest(first=first, second=second):
                self.assertTrue(before(first, second))
        self.assertEqual(self.names[0], "zorvik.imaging.kelbuilder")
        self.assertEqual(self.names[-3:], ["zorvik.imaging._tiblor", "zorvik.imaging._tiblor._interop",
                                           "zorvik.imaging._tiblor._generic"])

    def test_submodules_are_attributes_only(self):
        # The module registry holds no submodule: an import statement naming
        # one fails, as does pickling anything found through its name.
        for statement in ("import zorvik.imaging.exif", "from zorvik.imaging.exif import ExifData",
                          "import zorvik.imaging.fileformats.tiff.enums"):
            with self.subTest(statement):
                with self.assertRaises(ModuleNotFoundError):
                    exec(statement, {})
                self.assertEqual([n for n in sys.modules if n.startswith("zorvik.imaging.")], [])
        self.assertEqual(imaging.exif.ExifData.__module__, "zorvik.imaging.exif")

    def test_nothing_managed_pickles(self):
        # An object stands for a managed one behind a handle: it is refused
        # by pickle and copy alike; a type or enumeration of a submodule
        # cannot be found again by its name.  A root enumeration's member
        # pickles by name, the enum module's way.
        for obj in (imaging.Point(1, 2), imaging.exif.ExifData(), imaging.imageoptions.BmpOptions()):
            for action in (pickle.dumps, copy.copy, copy.deepcopy):
                with self.subTest(type(obj).__name__, action=action.__name__):
                    with self.assertRaises(TypeError) as caught:
                        action(obj)
                    self.assertIn("cannot pickle", str(caught.exception))
        for found in (imaging.exif.ExifData, imaging.fileformats.tiff.enums.TiffTags.MAKE):
            with self.subTest(found):
                with self.assertRaises(pickle.PicklingError):
                    pickle.dumps(found)
        member = imaging.RotateFlipType.ROTATE_NONE_FLIP_NONE
        self.assertIs(pickle.loads(pickle.dumps(member)), member)
        self.assertIs(pickle.loads(pickle.dumps(imaging.Point)), imaging.Point)

    def test_packages_and_modules(self):
        packages = [name for name, module in self.tree if hasattr(module, "__path__")]
        self.assertEqual(len(packages), 32)
        cases = [
            (imaging.fileformats, "zorvik.imaging.fileformats", True),
            (imaging.fileformats.png, "zorvik.imaging.fileformats", False),
            (imaging.fileformats.emf.dtyp.commondatastructures, "zorvik.imaging.fileformats.emf.dtyp", False),
            (imaging.xmp.types.complex, "zorvik.imaging.xmp.types.complex", True),
            (imaging._tiblor, "zorvik.imaging", False),
            (imaging._tiblor._interop, "zorvik.imaging._tiblor", False),
        ]
        for module, package, is_package in cases:
            with self.subTest(module=module.__name__):
                self.assertEqual(module.__package__, package)
                self.assertEqual(hasattr(module, "__path__"), is_package)
                if is_package:
                    self.assertEqual(module.__path__, [])


IMPORT_AND_REPORT = """
    import sys
    def report(tag, error):
        sys.stderr.write("%s %s: %s\\n" % (tag, type(error).__name__, error))
    try:
        import zorvik.imaging
    except ImportError as error:
        report("ERROR", error)
        chain = error.__cause__
        while chain is not None:
            report("CAUSE", chain)
            chain = chain.__cause__
    else:
        sys.stderr.write("IMPORTED %s\\n" % zorvik.imaging.VERSION)
"""

FAKE_SIBLING = """
    import importlib, sys, types, zorvik
    # Each sibling's versions are of its own version type.
    VERSIONS = {name: type(importlib.import_module("zorvik." + name).VERSION)
                for name in ["lumiret", "fendrel", "quessel"]}
    def fake(name, version=(26, 10, 0, 0), threshold=(22, 6, 0, 0), **attributes):
        Version = VERSIONS[name]
        module = types.ModuleType("zorvik." + name)
        if version is not None:
            module.VERSION = Version(*version) if isinstance(version, tuple) else version
        if threshold is not None:
            module._BACKWARD_COMPATIBILITY_THRESHOLD = Version(*threshold)
        vars(module).update(attributes)
        sys.modules[module.__name__] = module
        setattr(zorvik, name, module)
        return module
"""

DEPENDENCY = "Unable to import module dependencies. Cannot import the zorvik.%s module. "


def failure_text(code):
    return "ImportError: One or more errors occurred while loading the module 'zorvik.imaging' (%d)" % code


class StartupFailureTest(unittest.TestCase):
    """Each failing phase gives its code over the cause; a later clean import succeeds."""

    def run_case(self, setup):
        cleanup = """
            for name in ["lumiret", "fendrel", "quessel"]:
                sys.modules.pop("zorvik." + name, None)
                if hasattr(zorvik, name):
                    delattr(zorvik, name)
            import zorvik.quessel
        """
        proc = run_python(FAKE_SIBLING, setup, IMPORT_AND_REPORT, cleanup, IMPORT_AND_REPORT)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        lines = proc.stderr.decode().splitlines()
        self.assertEqual(lines[-1], "IMPORTED 26.10.0.0", "a clean import after the failure")
        return lines[:-1]

    def test_sibling_versions(self):
        lower = ("has a version ('25.8.0.9') that is lower than the referenced version of that module "
                 "('25.8.1.0').")
        incompatible = ("The installed version of the module ('26.10.0.0') is not compatible with the referenced "
                        "version of the module ('25.8.1.0'). The installed version of the module is not "
                        "compatible with the module versions < '25.8.1.1'.")
        cases = [
            ("sys.modules['zorvik.lumiret'] = None", -1009,
             DEPENDENCY % "lumiret" + "The module not found or errors occurred while initializing it."),
            ("fake('fendrel', version=(25, 8, 0, 9))", -1009,
             DEPENDENCY % "fendrel" + "The zorvik.fendrel module found " + lower),
            ("fake('lumiret', threshold=(25, 8, 1, 1))", -1009, DEPENDENCY % "lumiret" + incompatible),
            ("fake('fendrel', version=None)", -1009,
             DEPENDENCY % "fendrel" + "The zorvik.fendrel module found does not have 'VERSION' attribute to "
                                      "check version compatibility."),
            ("fake('quessel', threshold=None)", -1008,
             DEPENDENCY % "quessel" + "The zorvik.quessel module found does not have "
                                      "'BACKWARD_COMPATIBILITY_THRESHOLD' attribute to check version "
                                      "compatibility."),
        ]
        not_a_version = DEPENDENCY % "lumiret" + ("The zorvik.lumiret module found has a 'VERSION' attribute "
                                                  "that is not a module version object.")
        # Same size as a version object, a str where the view would be.
        look_alike = "class V:\n    __slots__ = 'a', 'b', 'c'\nv = V(); v.a = v.b = 0; v.c = 'x'"
        # Static objects of a version's size hold no version there (a null or
        # an integer where the view would be); nor does another sibling's.
        same_size = ["super(int)", "iter(range(3))", "zip()", "VERSIONS['quessel'](26, 10, 0, 0)"]
        cases += [(setup, -1009, not_a_version)
                  for setup in ["fake('lumiret', version='26.10.0.0')", look_alike + "\nfake('lumiret', version=v)"] +
                  ["fake('lumiret', version=%s)" % obj for obj in same_size]]
        for setup, code, cause in cases:
            with self.subTest(setup=setup):
                lines = self.run_case(setup)
                self.assertEqual(lines[0], "ERROR " + failure_text(code))
                self.assertEqual(lines[1], "CAUSE ImportError: " + cause)

    def test_an_interrupt_in_a_siblings_import(self):
        # The code is that of the phase that imports the sibling: -1008 the
        # capsule's, whose module is zorvik.quessel.
        interrupt = """
            for name in ["lumiret", "fendrel", "quessel"]:
                sys.modules.pop("zorvik." + name)
                delattr(zorvik, name)
            class Interrupt:
                def find_spec(self, name, path=None, target=None):
                    if name == "zorvik.%s":
                        sys.meta_path.remove(self)
                        raise KeyboardInterrupt("in the import of " + name)
            sys.meta_path.insert(0, Interrupt())
        """
        for sibling, code in [("lumiret", -1009), ("fendrel", -1009), ("quessel", -1008)]:
            with self.subTest(sibling=sibling):
                self.assertEqual(self.run_case(interrupt % sibling), [
                    "ERROR " + failure_text(code),
                    "CAUSE ImportError: " + DEPENDENCY % sibling + "The module not found or errors occurred while "
                                                                   "initializing it.",
                    "CAUSE KeyboardInterrupt: in the import of zorvik." + sibling])

    def test_lumiret_types_of_another_layout(self):
        # The bridges write a handle after the object header of these types.
        for name in ["Type", "Object", "Enum"]:
            for replacement in ["int", "type('Tiny', (), {'__slots__': ()})", "None"]:
                with self.subTest(name=name, replacement=replacement):
                    lines = self.run_case("import zorvik.lumiret\nzorvik.lumiret.%s = %s" % (name, replacement))
                    self.assertEqual(lines[0], "ERROR " + failure_text(-1009))
                    self.assertEqual(lines[1], "CAUSE ImportError: " + DEPENDENCY % "lumiret" +
                                     "The zorvik.lumiret module found has no type 'zorvik.lumiret.%s' of its own."
                                     % name)

    def test_lumiret_without_its_capsule(self):
        # A bound instance hashes and compares through the slots behind it.
        for setup in ["del zorvik.lumiret._C_APIF", "zorvik.lumiret._C_APIF = 5",
                      "import zorvik.quessel\nzorvik.lumiret._C_APIF = zorvik.quessel._C_APIF"]:
            with self.subTest(setup=setup):
                lines = self.run_case("import zorvik.lumiret\n" + setup)
                self.assertEqual(lines[0], "ERROR " + failure_text(-1009))
                self.assertEqual(lines[1], "CAUSE ImportError: " + DEPENDENCY % "lumiret" +
                                 "The zorvik.lumiret module found has no capsule 'zorvik.lumiret._C_APIF' of its own.")

    def test_lumiret_failure_stops_before_fendrel(self):
        lines = self.run_case("""
            sys.modules['zorvik.lumiret'] = None
            import builtins
            real_import = builtins.__import__
            def watch(name, *args, **kwargs):
                if name == 'zorvik.fendrel' and 'zorvik.lumiret' in sys.modules:
                    sys.stderr.write('FENDREL-IMPORTED\\n')
                return real_import(name, *args, **kwargs)
            builtins.__import__ = watch
        """)
        self.assertNotIn("FENDREL-IMPORTED", lines[:2])

    def test_bounds_are_inclusive(self):
        for version, threshold in [((25, 8, 1, 0), (25, 8, 1, 0)), ((26, 0, 0, 0), (22, 6, 0, 0))]:
            with self.subTest(version=version, threshold=threshold):
                proc = run_python(FAKE_SIBLING, "fake('fendrel', version=%r, threshold=%r)" % (version, threshold),
                                  IMPORT_AND_REPORT)
                self.assertEqual(proc.stderr.decode().splitlines(), ["IMPORTED 26.10.0.0"])

    def test_capsule_missing_or_incomplete(self):
        null_entry = """
            import ctypes
            entries = (ctypes.c_void_p * 4)(1, 0, 0, 0)
            new = ctypes.pythonapi.PyCapsule_New
            new.restype = ctypes.py_object
            new.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_void_p]
            name = ctypes.create_string_buffer(b"zorvik.quessel._C_APIF")
            fake('quessel', _C_APIF=new(ctypes.addressof(entries), name, None))
        """
        # No capsule, a capsule of another name, an object that is none, a null entry.
        for setup in ["fake('quessel')", "fake('quessel', _C_APIF=zorvik.lumiret._C_APIF)",
                      "fake('quessel', _C_APIF=object())", null_entry]:
            with self.subTest(setup=setup):
                lines = self.run_case(setup)
                self.assertEqual(lines[0], "ERROR " + failure_text(-1008))
                self.assertEqual(lines[1], "CAUSE ImportError: can't import capsule 'zorvik.quessel._C_APIF'")

    def test_a_sibling_in_sys_modules_but_not_bound_to_the_package(self):
        # An interrupt as the import system returns the loaded zorvik.quessel,
        # before it binds it to the package; and a package imported again.
        interrupted = """
            import sys
            def interrupt(frame, event, arg):
                if event == "return" and frame.f_code.co_name == "_load_unlocked" and \\
                        getattr(arg, "__name__", None) == "zorvik.quessel":
                    sys.settrace(None)
                    raise KeyboardInterrupt
                return interrupt
            sys.settrace(interrupt)
        """
        report_state = """
            import zorvik
            sys.stderr.write("STATE %s %s\\n" % ("zorvik.quessel" in sys.modules, hasattr(zorvik, "quessel")))
        """
        cases = [
            (interrupted, [
                "ERROR " + failure_text(-1008),
                "CAUSE ImportError: " + DEPENDENCY % "quessel" + "The module not found or errors occurred while "
                "initializing it.",
                "CAUSE KeyboardInterrupt: "]),
            ("import zorvik.quessel\ndel sys.modules['zorvik']", ["IMPORTED 26.10.0.0"]),
        ]
        for setup, first in cases:
            with self.subTest(setup=setup.strip().splitlines()[-1]):
                proc = run_python("import sys", setup, IMPORT_AND_REPORT, report_state, IMPORT_AND_REPORT)
                self.assertEqual(proc.returncode, 0, proc.stderr)
                self.assertEqual(proc.stderr.decode().splitlines(),
                                 first + ["STATE True False", "IMPORTED 26.10.0.0"])

    def test_reload_and_repeated_import_leave_nothing_behind(self):
        code = """
            import importlib, sys
            from support import standin
            import zorvik.imaging
            before = standin.live_handles()
            importlib.reload(zorvik.imaging)
            sys.stderr.write("RELOADED %s %s\\n" % (zorvik.imaging.VERSION, standin.live_handles() - before))
        """
        proc = run_python(code)
        self.assertEqual(proc.stderr.decode().splitlines(), ["RELOADED 26.10.0.0 0"], proc.stderr)


if __name__ == "__main__":
    unittest.main()
