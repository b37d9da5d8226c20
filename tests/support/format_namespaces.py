"""What the tests of the file-format namespaces share: their catalogued
types, Python types and wrapper classes, the texts of a call that fails
every overload attempt, and the stand-in's raster files and run-time types.
The test module puts tools/ on the path before it asks for the catalogue."""
import functools
import struct

from support.outcomes import texts_of  # noqa: F401  (the format tests take it from here)


class FormatTypes:
    """The catalogued types of some namespaces (and their enumerations, when
    asked), by short name."""

    def __init__(self, namespaces, enumerations=False):
        self.namespaces = namespaces
        self.enumerations = enumerations

    @functools.lru_cache(maxsize=None)
    def catalogued(self):
        """{name: (namespace, entry)}."""
        from support import format_types
        return {entry["name"]: (data["namespace"], entry) for data in format_types.loaded()
                if data["namespace"] in self.namespaces
                for entry in data["types"] + (data["enumerations"] if self.enumerations else [])}

    def wrapper_class(self, name):
        import catalogue
        namespace, entry = self.catalogued()[name]
        return catalogue.wrapper_class_name(namespace, name, entry["code"])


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
    from support import standin
    from support.objects import inline_handle
    return standin.object_type_name(inline_handle(obj))


def bind_log_run(test_module, submodules, first_imports=""):
    """Runs the first use of `test_module`'s TYPES in a new interpreter with
    a bind log: (what it printed, the log's records). It prints the bound
    entries of those classes after the import, whether each of `submodules`
    (below fileformats) lists names, the bound entries again, then after each
    of two rounds of `_type_of()` over the types."""
    import os
    import tempfile
    from support import procs, standin
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "bind.log")
        done = procs.run_python(first_imports, """
            import os
            import _core_objects  # before zorvik.imaging, as a test module may import it
            import zorvik.imaging as imaging
            from support import format_namespaces, standin
            import %s as t

            classes = {t.wrapper_class(name) for name, _, _ in t.TYPES}

            def bound():
                records = standin.read_bind_log(os.environ["ZORVIK_STANDIN_BIND_LOG"])
                return len([r for r in records if r.class_name in classes])

            print(bound(), *[len(dir(format_namespaces.python_type(name))) > 0 for name in %r], bound())
            for _ in range(2):
                for _, _, dotted in t.TYPES:
                    t.python_type(dotted)._type_of()
                print(bound())
            """ % (test_module, tuple(submodules)), ZORVIK_STANDIN_BIND_LOG=log)
        if done.returncode != 0:
            raise AssertionError(done.stderr.decode())
        return done.stdout.decode().split(), standin.read_bind_log(log)


def bound_entries(entry):
    """The entries a type's table binds, in order: its own and its builtins
    (an enumeration's fixed set)."""
    import catalogue
    if "kind" not in entry:
        return [name for name, _, _ in catalogue.ENUMERATION_ENTRIES]
    return [name for name, _, _ in entry["entries"]] + [name for name, _, _ in catalogue.BUILTIN_SETS[entry["builtins"]]]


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


def assert_entry_counts(test, types, catalogued):
    """Each type of `types` states its entry count and the generator emits as
    many (an enumeration binds its fixed set)."""
    import catalogue
    import generate
    found = catalogued()
    test.assertEqual(sorted(found), sorted(name for name, _, _ in types))
    for name, count, _ in types:
        with test.subTest(name):
            entry = found[name][1]
            entries = generate.type_entries(entry) if "kind" in entry else catalogue.ENUMERATION_ENTRIES
            test.assertEqual(entry.get("entry_count", len(entries)), count)
            test.assertEqual(len(entries), count)
