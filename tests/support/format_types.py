"""What the tests of the file-format namespaces share: their catalogued
types and wrapper classes, the entry counts each type states and the entries
it binds, in catalogue order, at its first use and never at import, the texts
of a call that fails every overload attempt, and the stand-in's raster files
and run-time types.

A test case takes the binding checks by mixing in FormatTypesChecks and naming
its namespaces, the entry counts it expects (written out, never read from the
catalogue they are checked against) and the snippet that uses each type once
(`imaging` is imported there)."""
import functools
import os
import pickle
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

from support import procs, standin  # noqa: E402
from support.outcomes import texts_of  # noqa: E402,F401  (the format tests take it from here)


# Reading and validating the whole catalogue takes a second or two: it is
# done once a process, and every caller gets a copy of its own to change as
# it likes (unpickling the kept copy is far quicker than a deep copy).
@functools.lru_cache(maxsize=None)
def _pickled_catalogue():
    return pickle.dumps(catalogue.load(), pickle.HIGHEST_PROTOCOL)


@functools.lru_cache(maxsize=None)
def _pickled_types(namespaces, enumerations):
    return pickle.dumps({entry["name"]: (data["namespace"], entry) for data in loaded()
                         if data["namespace"] in namespaces
                         for entry in data["types"] + (data["enumerations"] if enumerations else [])},
                        pickle.HIGHEST_PROTOCOL)


def loaded():
    """What catalogue.load() gives: the namespace dicts of the whole catalogue."""
    return pickle.loads(_pickled_catalogue())


def catalogued(namespaces, enumerations=False):
    """{short name: (namespace, entry)} of the types of those namespaces (and
    their enumerations, when asked)."""
    namespaces = (namespaces,) if isinstance(namespaces, str) else tuple(namespaces)
    return pickle.loads(_pickled_types(namespaces, enumerations))


def wrapper_class(namespace, entry):
    return catalogue.wrapper_class_name(namespace, entry["name"], entry["code"])


class FormatTypes:
    """The catalogued types of some namespaces (and their enumerations, when
    asked), by short name."""

    def __init__(self, namespaces, enumerations=False):
        self.namespaces = namespaces
        self.enumerations = enumerations
        self._catalogued = None

    def catalogued(self):
        """{name: (namespace, entry)}."""
        # Kept by the instance, not in a cache of the class, which would keep
        # every instance a test makes until the process ends.
        if self._catalogued is None:
            self._catalogued = catalogued(self.namespaces, self.enumerations)
        return self._catalogued

    def wrapper_class(self, name):
        return wrapper_class(*self.catalogued()[name])


def bound_entries(entry):
    """The entries a type's table binds, in order: its own and its builtins
    (an enumeration's fixed set)."""
    if "kind" not in entry:
        return [name for name, _, _ in catalogue.ENUMERATION_ENTRIES]
    return [name for name, _, _ in entry["entries"]] + [name for name, _, _ in catalogue.BUILTIN_SETS[entry["builtins"]]]


def owners(namespaces):
    return {wrapper_class(namespace, entry) for namespace, entry in catalogued(namespaces).values()}


def assert_entry_counts(test, counts, found, sampled=False):
    """Each type of `counts` ({name: host-table entries, builtins included})
    states that count and its table binds as many; unless `sampled`, those
    are all the types of `found` ({name: (namespace, entry)})."""
    if not sampled:
        test.assertEqual(sorted(found), sorted(counts))
    for name, count in counts.items():
        with test.subTest(name):
            entry = found[name][1]
            test.assertEqual(len(bound_entries(entry)), count)
            test.assertEqual(entry.get("entry_count", count), count)


class FormatTypesChecks:
    NAMESPACES = ()
    ENTRY_COUNTS = {}
    # ENTRY_COUNTS names some of the types only (the namespace counts test
    # has every type's table against the built module).
    SAMPLED_COUNTS = False
    FIRST_USE = ""
    # The types checked, when a namespace also holds types another test
    # module checks (None: every type of the namespaces).
    ONLY = None

    def checked_types(self):
        types = catalogued(self.NAMESPACES)
        return types if self.ONLY is None else {name: types[name] for name in types if name in self.ONLY}

    def test_entry_counts(self):
        assert_entry_counts(self, self.ENTRY_COUNTS, self.checked_types(), self.SAMPLED_COUNTS)

    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        types = self.checked_types()
        by_class = {wrapper_class(namespace, entry): name for name, (namespace, entry) in types.items()}
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("""
                import zorvik.imaging as imaging
                from support import format_types, standin
                owners = format_types.owners(%r)
                print(len([r for r in standin.read_bind_log(%r) if r.class_name in owners]))
                """ % (self.NAMESPACES, log), self.FIRST_USE, ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            self.assertEqual(done.stdout.decode().split(), ["0"])
            records = [r for r in standin.read_bind_log(log) if r.class_name in by_class]
        for name, (_, entry) in types.items():
            with self.subTest(name):
                bound = [r for r in records if by_class[r.class_name] == name]
                self.assertEqual([r.method for r in bound], bound_entries(entry))
                self.assertEqual({r.status for r in bound}, {0})


def attempt_texts(test, call):
    """The list of parse-error texts of a call no overload takes."""
    with test.assertRaises(TypeError) as caught:
        call()
    return caught.exception.args[0]


def python_type(dotted):
    """A type by its dotted name below zorvik.imaging.fileformats."""
    import zorvik.imaging as imaging
    found = imaging.fileformats
    for part in dotted.split("."):
        found = getattr(found, part)
    return found


def raster_file(width, height, pixels):
    """The stand-in's raster format, 32 bits a pixel."""
    return b"ZSRI" + struct.pack("<iiB3x", width, height, 32) + struct.pack("<%dI" % len(pixels), *pixels)


def run_time_type(obj):
    """The full name of the run-time type of the managed object `obj` wraps."""
    from support.objects import inline_handle
    return standin.object_type_name(inline_handle(obj))


_SAMPLE = []


def sample_image_file():
    """A file holding a small image the stand-in wrote, for the format
    constructors that read one (removed at exit)."""
    if not _SAMPLE:
        import atexit

        import zorvik.imaging as imaging

        handle, path = tempfile.mkstemp(prefix="zorvik-sample-")
        os.close(handle)
        atexit.register(os.unlink, path)
        with imaging.fileformats.png.PngImage(4, 4) as image:
            image.save(path)
        _SAMPLE.append(path)
    return _SAMPLE[0]


def bind_log_run(test_module, submodules, first_imports=""):
    """Runs the first use of `test_module`'s TYPES in a new interpreter with
    a bind log: (what it printed, the log's records). It prints the bound
    entries of those classes after the import, whether each of `submodules`
    (below fileformats) lists names, the bound entries again, then after each
    of two rounds of `_type_of()` over the types."""
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "bind.log")
        done = procs.run_python(first_imports, """
            import os
            import _core_objects  # as a test module may import it
            import zorvik.imaging as imaging
            from support import format_types, standin
            import %s as t

            classes = {t.wrapper_class(name) for name, _, _ in t.TYPES}

            def bound():
                records = standin.read_bind_log(os.environ["ZORVIK_STANDIN_BIND_LOG"])
                return len([r for r in records if r.class_name in classes])

            print(bound(), *[len(dir(format_types.python_type(name))) > 0 for name in %r], bound())
            for _ in range(2):
                for _, _, dotted in t.TYPES:
                    t.python_type(dotted)._type_of()
                print(bound())
            """ % (test_module, tuple(submodules)), ZORVIK_STANDIN_BIND_LOG=log)
        if done.returncode != 0:
            raise AssertionError(done.stderr.decode())
        return done.stdout.decode().split(), standin.read_bind_log(log)


def assert_bound_at_first_use(test, test_module, submodules, types, catalogued, wrapper_class, first_imports=""):
    """Nothing bound at import nor when `submodules` register; each class of
    `types` ((name, entry count, dotted name) rows) once, at its first use,
    its entries in catalogue order, every one found."""
    printed, records = bind_log_run(test_module, submodules, first_imports)
    total = sum(count for _, count, _ in types)
    test.assertEqual(printed, ["0"] + ["True"] * len(submodules) + ["0", str(total), str(total)])
    found = catalogued()
    for name, count, _ in types:
        with test.subTest(name):
            bound = [r for r in records if r.class_name == wrapper_class(name)]
            test.assertEqual([r.method for r in bound], bound_entries(found[name][1]))
            test.assertEqual(len(bound), count)
            test.assertEqual({r.status for r in bound}, {0})


def row_counts(rows):
    """{name: entry count} of (name, entry count, dotted name) rows."""
    return {name: count for name, count, _ in rows}
