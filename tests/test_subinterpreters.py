"""Subinterpreters: the module serves the main interpreter only.  An import
that would start it (or `zorvik.fendrel`) in a subinterpreter is refused; one
the interpreter answers with a copy of the main interpreter's module
attributes succeeds, and the first use there (a namespace's types, a
creation, a static member, a builtin) raises RuntimeError.  So nothing a
subinterpreter makes outlives it and the main interpreter works on.  Each
scenario runs in a fresh interpreter with legacy subinterpreters, the kind
that loads single-phase modules (3.12 and later refuse the import in an
isolated one themselves)."""
import sys
import unittest

from support.procs import run_python

# Not repeated in one process (support.repeat): every test starts fresh interpreters.
REPEATABLE = False

REFUSED = "zorvik.imaging supports one interpreter per process: a subinterpreter cannot use it"
# What an import that would start the module in a subinterpreter raises.
FIRST_IMPORT = "ImportError: " if sys.version_info < (3, 13) else "RuntimeError: "

# `sub()` makes a subinterpreter, `run(sub, code)` runs code in it and
# `show(label, action)` prints "label | what action() answered or raised",
# in both interpreters.
SUBINTERPRETERS = """
    import io, struct, sys, textwrap
    if sys.version_info >= (3, 13):
        import _interpreters as interpreters
        def sub():
            return interpreters.create("legacy")
    else:
        import _xxsubinterpreters as interpreters
        def sub():
            return interpreters.create(isolated=False) if sys.version_info >= (3, 12) else interpreters.create()

    SHOW = '''
    def show(label, action):
        try:
            answer = action()
        except Exception as error:
            answer = "%s: %s" % (type(error).__name__, error)
        print(label, "|", answer, flush=True)
    '''
    exec(textwrap.dedent(SHOW))

    def run(interpreter, code):
        failure = interpreters.run_string(interpreter, textwrap.dedent(SHOW) + textwrap.dedent(code))
        if failure is not None:  # 3.13 answers an uncaught exception rather than raising it
            raise RuntimeError(failure)

    def raster_file(width, height):
        return b"ZSRI" + struct.pack("<iiB3x", width, height, 32) + bytes(4 * width * height)
"""

# `types(names)`: FileMode and the types of the module's namespaces, each
# listed by `names` (`dir` registers a namespace's types, `vars` lists those
# registered).
TYPES = """
    import sys
    import zorvik.imaging as imaging, zorvik.fendrel

    def types(names=vars):
        found, kinds = [imaging], [zorvik.fendrel.FileMode]
        for module in found:
            for value in [getattr(module, name) for name in list(names(module))]:
                if type(value) is type(sys) and value not in found:
                    found.append(value)
                elif isinstance(value, type) and value not in kinds:
                    kinds.append(value)
        return kinds
"""
# A subinterpreter's first lookups on them.
LOOK = """
    for kind in types():
        for name in ("__doc__", "__module__"):
            getattr(kind, name)
"""

# What the main interpreter uses after the subinterpreter ended.
MAIN_WORKS_ON = """
    show("main exif", lambda: imaging.exif.enums.ExifFlash(20).name)
    show("main format", lambda: imaging.FileFormat(2).name)
    image = imaging.Image.load_stream(io.BytesIO(raster_file(3, 2)))
    show("main resize", lambda: (image.resize(4, 5), image.width)[1])
"""
WORKED_ON = ["main exif | NO_DID_NOT_FIRE_RETURN_LIGHT_NOT_DETECTED", "main format | BMP", "main resize | 4"]

# A subinterpreter tries every creation, static member and builtin of every
# type the main interpreter registered; it must reach no managed entry.
SWEEP = """
    import sys
    import zorvik.imaging as imaging

    def modules(module, found):
        for value in list(vars(module).values()):
            if type(value) is type(sys) and value not in found:
                found.append(value)
                modules(value, found)
        return found

    outcomes = set()
    def attempt(action):
        try:
            action()
            outcomes.add("answered")
        except RuntimeError as error:
            outcomes.add(str(error))
        except Exception:
            pass  # refused before any entry: arguments, an enumeration, a type Python cannot make

    for module in modules(imaging, [imaging]):
        for kind in [value for value in vars(module).values() if isinstance(value, type)]:
            attempt(kind)
            for name, member in vars(kind).items():
                if type(member).__name__ in ("staticmethod", "classmethod_descriptor", "_MixMethodDescrType"):
                    if name != "_qelsc2p_asserttp":  # answers True without the managed side
                        attempt(lambda: getattr(kind, name)())
                        attempt(lambda: getattr(kind, name)(imaging.Point))
                elif type(member).__name__ == "_FieldDescrType":
                    attempt(lambda: getattr(kind, name))
    show("sub sweep", lambda: sorted(outcomes))
"""

SCENARIOS = {
    # A namespace nobody reached yet would be registered with the
    # subinterpreter's builtins (NameError "name 'type' is not defined" in
    # the main interpreter afterwards).
    "a namespace's first use": ("""
        import zorvik.imaging as imaging
        interpreter = sub()
        run(interpreter, '''
            import zorvik.imaging as imaging
            show("sub import", lambda: imaging.VERSION)
            show("sub attribute", lambda: imaging.exif.enums.ExifFlash)
            show("sub dir", lambda: dir(imaging.exif))
        ''')
        interpreters.destroy(interpreter)
    """, ["sub import | 26.10.0.0", "sub attribute | RuntimeError: " + REFUSED, "sub dir | RuntimeError: " + REFUSED]),
    "creation, static members and builtins of registered types": ("""
        import zorvik.imaging as imaging
        from support import standin
        def modules(module):
            for value in list(vars(module).values()):
                if type(value) is type(sys):
                    dir(value)  # registers its types
                    modules(value)
        modules(imaging)
        handles = standin.live_handles()
        standin.clear_call_log()
        standin.enable_call_log()
        interpreter = sub()
        run(interpreter, %r)
        interpreters.destroy(interpreter)
        standin.enable_call_log(False)
        show("main call log", standin.call_log)
        show("main handles", lambda: standin.live_handles() - handles)
    """ % SWEEP, ["sub sweep | [%r]" % REFUSED, "main call log | []", "main handles | 0"]),
    # While another interpreter lives, a static call asks which interpreter
    # calls: the main one's answers, the subinterpreter's is refused.
    "a static call beside a live subinterpreter": ("""
        import zorvik.imaging as imaging
        interpreter = sub()
        show("main static", lambda: imaging.Point.add(imaging.Point(1, 2), imaging.Size(3, 4)).x)
        run(interpreter, '''
            import zorvik.imaging as imaging
            show("sub static", lambda: imaging.Point.add(None, None))
        ''')
        show("main static again", lambda: imaging.Point.add(imaging.Point(1, 2), imaging.Size(3, 4)).x)
        interpreters.destroy(interpreter)
    """, ["main static | 4", "sub static | RuntimeError: " + REFUSED, "main static again | 4"]),
    # On 3.12 and later a type's first lookup in a subinterpreter would
    # number it from that interpreter's counter, with a number the main
    # interpreter's attribute cache holds for another type: an enumeration
    # would answer EnumType's docstring and module there.  The numbers are
    # compared where the interpreter's test module shows them.
    "lookups after a subinterpreter's look at the registered types": ("""
        exec(textwrap.dedent(%r))
        try:
            from _testcapi import type_get_version
        except ImportError:
            type_get_version = None
        numbered = sys.version_info >= (3, 12) and type_get_version is not None
        registered = types(dir)
        tags = {kind: type_get_version(kind) for kind in registered} if numbered else {}
        interpreter = sub()
        run(interpreter, %r)
        interpreters.destroy(interpreter)
        show("main lookups", lambda: [(kind.__qualname__, name) for kind in types() for name in ("__doc__", "__module__")
                                      if name in vars(kind) and getattr(kind, name) is not vars(kind)[name]])
        show("main tags", lambda: [kind.__qualname__ for kind, tag in tags.items() if type_get_version(kind) != tag])
    """ % (TYPES, TYPES + LOOK), ["main lookups | []", "main tags | []"]),
    # The managed side would keep the subinterpreter's monitor and poll it
    # in every later resize (NameError "name 'bool' is not defined").
    "an interrupt monitor": ("""
        import zorvik.imaging as imaging
        from support import standin
        imaging.multithreading.InterruptMonitor
        references = standin.python_references()
        interpreter = sub()
        run(interpreter, '''
            import zorvik.imaging as imaging
            monitors = imaging.multithreading
            class Monitor(monitors.IInterruptMonitor):
                is_interrupted = property(lambda self: bool(0))
                def interrupt(self):
                    pass
            show("sub monitor", lambda: monitors.InterruptMonitor.set_thread_local_instance(Monitor()))
        ''')
        interpreters.destroy(interpreter)
        show("main references", lambda: standin.python_references() - references)
    """, ["sub monitor | RuntimeError: " + REFUSED, "main references | 0"]),
    # ... and a loader's descriptor, asked at every later load.
    "a loader": ("""
        import zorvik.imaging as imaging
        from support import standin
        references = standin.python_references()
        interpreter = sub()
        run(interpreter, '''
            import zorvik.imaging as imaging
            class Descriptor(imaging.IImageLoaderDescriptor):
                supported_format = imaging.FileFormat.BMP
                def can_load(self, stream_container, load_options):
                    return bool(0)
                def create_instance(self):
                    return None
            show("sub loader", lambda: imaging.ImageLoadersRegistry.register_loader(Descriptor()))
        ''')
        interpreters.destroy(interpreter)
        show("main references", lambda: standin.python_references() - references)
    """, ["sub loader | RuntimeError: " + REFUSED, "main references | 0"]),
    # The interpreter answers an import by the path the main interpreter
    # loaded the file from with its copy of the module; by another path (a
    # symlinked site folder first on sys.path) up to 3.12 it runs the entry
    # in the subinterpreter, which refuses it, and 3.13 runs it in the main
    # interpreter, which gives the copy.
    "an import by another path after the main interpreter's": ("""
        import os, tempfile
        import zorvik, zorvik.imaging as imaging
        linked = os.path.join(tempfile.mkdtemp(), "linked")
        os.symlink(os.path.dirname(list(zorvik.__path__)[0]), linked)
        interpreter = sub()
        run(interpreter, '''
            import sys
            def version(path):
                sys.path.insert(0, path)
                try:
                    import zorvik.imaging as imaging
                    return imaging.VERSION
                finally:
                    sys.path.remove(path)
                    sys.modules.pop("zorvik.imaging", None)
            show("sub import by another path", lambda: version(%r))
            show("sub import by the same path", lambda: version(%r))
        ''' % (linked, os.path.dirname(list(zorvik.__path__)[0])))
        interpreters.destroy(interpreter)
        os.remove(linked)
    """, ["sub import by another path | " + ("ImportError: " + REFUSED if sys.version_info < (3, 13) else "26.10.0.0"),
          "sub import by the same path | 26.10.0.0"]),
    # Started there, the module's types would be the subinterpreter's, and a
    # later import in the main interpreter is given a copy of them.  (3.13
    # runs a single-phase entry in the main interpreter and gives the
    # subinterpreter the copy: refused at the first use.)
    "an import before the main interpreter's": ("""
        interpreter = sub()
        run(interpreter, '''
            def use():
                import zorvik.imaging as imaging
                return imaging.Point(1, 2)
            show("sub import", use)
            show("sub again", use)
        ''')
        import zorvik.imaging as imaging
        interpreters.destroy(interpreter)
    """, ["sub import | " + FIRST_IMPORT + REFUSED, "sub again | " + FIRST_IMPORT + REFUSED]),
    # zorvik.fendrel's FileMode, made by the subinterpreter's enum module, would
    # be what the main interpreter's import is given (3.13 makes it in the
    # main interpreter, and the subinterpreter's use of it leaves its
    # attribute lookups in the main interpreter whole).
    "zorvik.fendrel imported before the main interpreter's": ("""
        interpreter = sub()
        run(interpreter, 'show("sub import", lambda: __import__("zorvik.fendrel").fendrel.FileMode(3).name)')
        import zorvik.imaging as imaging, zorvik.fendrel
        interpreters.destroy(interpreter)
        show("main file mode", lambda: zorvik.fendrel.FileMode(3).name)
    """, ["sub import | " + ("ImportError: zorvik.fendrel supports one interpreter per process: it starts in "
                             "the main interpreter only" if sys.version_info < (3, 13) else "Open"),
          "main file mode | Open"]),
}


class SubinterpreterTest(unittest.TestCase):
    def test_a_subinterpreter_is_refused_and_the_main_interpreter_works_on(self):
        for name, (scenario, expected) in SCENARIOS.items():
            with self.subTest(scenario=name):
                done = run_python(SUBINTERPRETERS, scenario, MAIN_WORKS_ON, timeout=30)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertEqual(done.stdout.decode().splitlines(), expected + WORKED_ON, done.stderr.decode())


if __name__ == "__main__":
    unittest.main()
