"""The checks every file-format namespace's types share: the host-table
entries each type states, and the entries it binds, in catalogue order, at
its first use and never at import.  A test case takes them by mixing in
FormatTypesChecks and naming its namespaces, the entry counts it expects
and the snippet that uses each type once (`imaging` is imported there)."""
import functools
import os
import pickle
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

from support import procs, standin  # noqa: E402


# Reading and validating the whole catalogue takes a second or two: it is
# done once a process, and every caller gets a copy of its own to change as
# it likes (unpickling the kept copy is far quicker than a deep copy).
@functools.lru_cache(maxsize=None)
def _pickled_catalogue():
    return pickle.dumps(catalogue.load(), pickle.HIGHEST_PROTOCOL)


@functools.lru_cache(maxsize=None)
def _pickled_types(namespaces):
    return pickle.dumps({entry["name"]: (data["namespace"], entry) for data in loaded()
                         if data["namespace"] in namespaces for entry in data["types"]}, pickle.HIGHEST_PROTOCOL)


def loaded():
    """What catalogue.load() gives: the namespace dicts of the whole catalogue."""
    return pickle.loads(_pickled_catalogue())


def catalogued(namespaces):
    """{short name: (namespace, entry)} of the types of those namespaces."""
    return pickle.loads(_pickled_types(namespaces if isinstance(namespaces, str) else tuple(namespaces)))


def wrapper_class(namespace, entry):
    parts = namespace.split(".")
    return ".".join("WrpNs_" + part for part in parts) + ".WrpCs_%s_%s" % (entry["name"][:8], entry["code"])


def binding_order(entry):
    return [e[0] for e in entry["entries"]] + [e[0] for e in catalogue.BUILTIN_SETS[entry["builtins"]]]


def owners(namespaces):
    return {wrapper_class(namespace, entry) for namespace, entry in catalogued(namespaces).values()}


class FormatTypesChecks:
    NAMESPACES = ()
    ENTRY_COUNTS = {}
    FIRST_USE = ""
    # The types checked, when a namespace also holds types another test
    # module checks (None: every type of the namespaces).
    ONLY = None

    def checked_types(self):
        types = catalogued(self.NAMESPACES)
        return types if self.ONLY is None else {name: types[name] for name in types if name in self.ONLY}

    def test_entry_counts(self):
        types = self.checked_types()
        self.assertEqual({name: entry["entry_count"] for name, (_, entry) in types.items()}, self.ENTRY_COUNTS)
        for name, (_, entry) in types.items():
            with self.subTest(name):
                self.assertEqual(len(binding_order(entry)), self.ENTRY_COUNTS[name])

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
                self.assertEqual([r.method for r in bound], binding_order(entry))
                self.assertEqual({r.status for r in bound}, {0})


def attempt_texts(test, call):
    """The list of parse-error texts of a call no overload takes."""
    with test.assertRaises(TypeError) as caught:
        call()
    return caught.exception.args[0]


_SAMPLE = []


def sample_image_file():
    """A file holding a small image the stand-in wrote, for the format
    constructors that read one (removed at exit)."""
    if not _SAMPLE:
        import atexit
        import os
        import tempfile

        import zorvik.imaging as imaging

        handle, path = tempfile.mkstemp(prefix="zorvik-sample-")
        os.close(handle)
        atexit.register(os.unlink, path)
        with imaging.fileformats.png.PngImage(4, 4) as image:
            image.save(path)
        _SAMPLE.append(path)
    return _SAMPLE[0]
