"""Memory that runs out inside a stand-in entry raises
System.OutOfMemoryException, as the managed side does, and leaves the entry's
objects as they were: no C++ exception leaves an entry (it would end the
process).  The C++ allocations fail one after the other through a preloaded
operator new; a file longer than a memory stream holds, read for the
registered loaders, runs out the same way.  A call into a Python plug-in that
runs out leaves no handle and no reference behind."""
import json
import os
import tempfile
import unittest

import zorvik.imaging as imaging
from support import failing_new, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.procs import run_python

OUT_OF_MEMORY = ("Proxy error(System.OutOfMemoryException): Insufficient memory to continue the execution of the "
                 "program.")
SETUP = failing_new.SETUP + """
    import json, os, sys, tempfile
    import zorvik.imaging as imaging
    from support import standin

    def swept(action):
        '''What each run of the action raised, each allocation failing in
        turn, after a first run that binds the entries it calls.'''
        action()
        return sweep(action, described=lambda error: "%s: %s" % (type(error).__name__, error))

    class Loader(imaging.IImageLoaderDescriptor):
        supported_format = imaging.FileFormat.BMP

        def can_load(self, stream_container, load_options):
            return False

        def create_instance(self):
            return None

    class Monitor(imaging.multithreading.IInterruptMonitor):
        is_interrupted = False

        def interrupt(self):
            pass

    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "in.zsri")
    with imaging.RasterImage.create(3, 2) as made:
        made.save(path)

    def load_for_the_loaders():
        with imaging.Image.load(path):
            pass

    def made():
        with imaging.RasterImage.create(3, 2):
            pass

    monitors = imaging.multithreading.InterruptMonitor

    def set_monitor(first=None):
        monitors.set_thread_local_instance(first)  # without a monitor, the thread's place in the table goes
        try:
            monitors.set_thread_local_instance(Monitor())
        except RuntimeError:
            assert monitors.thread_local_instance is first, "a failed setting changes nothing"
            raise

    kept_monitor = Monitor()

    def replace_monitor():
        set_monitor(kept_monitor)

    def logged():
        with imaging.RasterImage.create(1, 1) as image:
            image.width
"""

# name: (the scenario's set-up, the action swept, whether it allocates)
CASES = {
    "an image made": ("", "made", True),
    "a load whose file is read for the registered loaders":
        ("imaging.ImageLoadersRegistry.register_loader(Loader())", "load_for_the_loaders", True),
    "an interrupt monitor set": ("", "set_monitor", True),
    # The thread's place in the table is taken over: nothing to run out of.
    "an interrupt monitor replaced": ("", "replace_monitor", False),
    "calls logged": ("standin.enable_call_log()", "logged", True),
}


# Python plug-ins of each interface the stand-in calls handing several objects
# over, and the objects whose reference counts the sweep watches.
PLUGINS = """
    import gc, io, sys
    gif = imaging.fileformats.gif

    class Exporter(imaging.IImageExporter):
        def export(self, image, stream, options_base, *bounds):
            stream.write(b"x")

    class PythonLoader(imaging.IImageLoader):
        def load(self, stream_container, load_options):
            return imaging.RasterImage.create(1, 1)

    class Creator(imaging.IImageCreator):
        def create(self, stream_container, image_options, width, height):
            return imaging.RasterImage.create(width, height)

    def taking(interface, question, makes):
        '''A descriptor of the interface that answers True to `question`
        and makes a new `makes`.'''
        members = {"supported_format": imaging.FileFormat.BMP, question: lambda self, *asked: True,
                   "create_instance": lambda self: makes()}
        return type(interface.__name__[1:], (interface,), members)()

    class Rows(imaging.IPartialRawDataLoader):
        def process(self, rectangle, data, start, end):
            pass

    class Block(gif.IGifBlock):
        def save(self, stream):
            pass

    class BlockLoader(gif.IGifBlockLoaderDescriptor):
        def can_load(self, stream_container):
            return True

        def load(self, stream_container, container_palette):
            return Block()

    imaging.ImageExportersRegistry.register_exporter(taking(imaging.IImageExporterDescriptor, "can_export", Exporter))
    imaging.ImageLoadersRegistry.register_loader(taking(imaging.IImageLoaderDescriptor, "can_load", PythonLoader))
    imaging.ImageCreatorsRegistry.register_creator(taking(imaging.IImageCreatorDescriptor, "can_create", Creator))
    gif.GifBlocksRegistry.register_opener(BlockLoader())
    image = imaging.RasterImage.create(3, 2)
    target, source = io.BytesIO(), io.BytesIO(b"not an image")
    options, load_options = imaging.imageoptions.PngOptions(), imaging.LoadOptions()
    rectangle, palette, rows = imaging.Rectangle(0, 0, 2, 2), imaging.ColorPalette([1, 2]), Rows()
    watched = [image, target, source, options, load_options, rectangle, palette, rows]

    def counts():
        gc.collect()
        return [standin.live_handles(), standin.python_references()] + [sys.getrefcount(w) for w in watched]

    def left_behind(action):
        '''What each run of the sweep raised, and the runs after which a
        count differs from before: [run, the handles, references and
        reference counts gained].'''
        action()
        gains = []

        def counted():
            before = counts()
            try:
                action()
            finally:
                gains.append([after - was for after, was in zip(counts(), before)])
        outcomes = sweep(counted, described=lambda error: "%s: %s" % (type(error).__name__, error))
        return outcomes, [[run, gained] for run, gained in enumerate(gains) if any(gained)]

    def loaded():
        with imaging.Image.load_stream_with_options(source, load_options):
            pass

    def created():
        with imaging.Image.create(options, 2, 3):
            pass
"""

# name: the action swept, in the plug-ins' scenario
PLUGIN_CALLS = {
    "a save through a Python exporter": "lambda: image.save(target, options)",
    "a save of bounds through a Python exporter": "lambda: image.save(target, options, rectangle)",
    "a load through a Python loader": "loaded",
    "an image made by a Python creator": "created",
    "raw data read by a Python loader": "lambda: image.load_raw_data(rectangle, None, rows)",
    "a GIF block loaded with a managed palette":
        "lambda: gif.GifBlocksRegistry.load_block_by_first_supported_descriptor(source, palette)",
}


# The control API's entries that allocate, each called as the tests call it,
# with what it made looked at: an entry whose failure answered nothing would
# show as an AssertionError.
CONTROLS = """
    import ctypes, io, itertools
    from support import generic_standin

    MODEL = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_FileFormats.WrpNs_Dng.WrpNs_Decoder.WrpCs_ImageOth_7CA30A8C"
    stream, sink = standin.new_memory_stream(b"abc"), standin.new_memory_stream()
    collection = standin.new_protocol_object("list", [1, "a"])
    standin.add_managed_item(collection, stream)
    length = standin.managed_function("Zorvik.Tiblor.Interop.SiApiCntCollection", "SqLength", ctypes.c_int32,
                                      ctypes.c_void_p)
    length(collection), length(collection)  # calls noted
    standin.stream_copy(stream, sink)  # operations logged
    numbers, doublings = itertools.count(), itertools.count()  # each run a new name, or a text twice as long
    TEXT = "a text longer than a string keeps in place"
    ITEMS = [generic_standin.Text(TEXT), generic_standin.Bytes(b"b")]
    array = standin.new_generic_array("4FC011C9", 3)
    model = standin.new_model_object(MODEL)

    def made(answer):
        assert answer is not None and not (isinstance(answer, int) and answer < 0), answer
        return answer

    def called(outcome):
        '''A py_callback outcome: its answer, or what it raised.'''
        if outcome[1] is not None:
            raise outcome[1]
        return outcome[0]
"""

# name: the action swept, in the controls' scenario
CONTROL_CALLS = {
    "a stream over a Python file object": "lambda: made(standin.stream_from_variant(2, io.BytesIO()))",
    "a stream shared": "lambda: made(standin.stream_from_variant(0, stream))",
    "a memory stream": "lambda: made(standin.new_memory_stream(b'abc'))",
    "a stream's log": "lambda: made(standin.stream_log(stream))",
    "a stream copied": "lambda: made(standin.stream_copy(stream, sink))",
    "a text object": "lambda: made(standin.new_object('Zorvik.Standin.Text', 'text'))",
    "a disposable": "lambda: made(standin.new_disposable('Zorvik.Standin.Text', 'text'))",
    "an object's text": "lambda: made(standin.object_text(stream))",
    "a Python object kept": "lambda: made(standin.keep_pyobject(object()))",
    "a box shape": "lambda: made(standin.new_box_shape(0, 0, 1, 1))",
    "a task": "lambda: made(standin.new_task(None, 1))",
    "a model object": "lambda: made(standin.new_model_object(MODEL))",
    "a model field stored": "lambda: standin.set_model_field_bits(model, 'Field%d' % next(numbers), 1)",
    "a model field read": "lambda: standin.model_field_bits(model, TEXT)",
    "a binding failure armed": "lambda: (standin.fail_bind('C', 'M'), standin.clear_fail_bind())",
    "a throw armed": "lambda: (standin.throw_next(TEXT, TEXT, TEXT, TEXT), standin.clear_throws())",
    "the registrations": "lambda: made(standin.registrations())",
    "the start information": "lambda: made(standin.start_info())",
    "a protocol object with items": "lambda: made(standin.new_protocol_object('list', [1, 'a', None]))",
    "a dictionary": "lambda: made(standin.new_dictionary())",
    "an enumerator": "lambda: made(standin.new_enumerator(collection))",
    "a protocol collection's items": "lambda: made(standin.protocol_items(collection))",
    "a protocol collection's calls": "lambda: made(standin.protocol_calls(collection))",
    "a status misreported": "lambda: standin.misreport(collection, 'Method%d' % next(numbers), 0)",
    "a generic list": "lambda: made(standin.new_generic_list('1C150A13'))",
    "a generic array": "lambda: made(standin.new_generic_array('4FC011C9', 3))",
    "a generic array's items": "lambda: made(standin.generic_items(array))",
    "a generic sequence with items": "lambda: made(generic_standin.new_sequence('B3A70401', ITEMS))",
    "a raw data recorder": "lambda: made(standin.new_raw_data_recorder())",
    # Emptied after each, the record of what the callbacks gave makes its room again.
    "a Python collection callback": "lambda: (called(standin.py_callback('list_get_item', [5], 0)), "
                                    "standin.clear_py_values())",
    "Python items read": "lambda: (made(standin.read_py_items(['a', 2], 'list')), standin.clear_py_values())",
    "a text read into the box": "lambda: standin.box_read(0, TEXT)",
    "a text set in the box": "lambda: standin.set_box_text([65] * (64 << next(doublings)))",
    "a reverse signature": "lambda: made(standin.reverse_signature(0))",
}


# The bench's calls of the control entries (bench/per_call.py,
# bench/partial_reads.py, with what they made looked at), which must keep
# the interpreter lock as the tests' do: released, a stream over a Python
# file object took its reference and raised its failure without it.
BENCH = """
    sys.path.insert(0, os.path.join(os.path.dirname(os.getcwd()), "bench"))
    import io
    import partial_reads, per_call

    streams, controls = partial_reads.Streams(), per_call.StandIn()
    classes = per_call.wrapper_classes("Point")

    def read_over(file):
        assert streams.over(file).read() == file.getvalue()
"""

# name: the action swept, in the bench's scenario
BENCH_CALLS = {
    "a stream over a Python file object": "lambda: read_over(io.BytesIO(b'abc'))",
    "entries found": "lambda: per_call.point_entries(controls, classes)",
    "the calls a statement makes": "lambda: controls.calls_made('imaging.Point(1, 2).x', globals())",
}


@unittest.skipUnless(failing_new.USABLE, failing_new.UNUSABLE)
class FailingAllocationTest(unittest.TestCase):

    def sweep_each(self, scenario, calls, allocating, timeout=60):
        """Sweeps each action of `calls` (name: action) in one interpreter of
        the scenario: each ends well at last, every failure on the way raises
        out of memory, and those `allocating` names run out at least once."""
        # Each name goes to stderr before its sweep, so that a process ended
        # by one says which.
        done = run_python(SETUP, scenario, """
            outcomes = {}
            for name, action in [%s]:
                print(name, file=sys.stderr, flush=True)
                outcomes[name] = swept(action)
            print(json.dumps(outcomes))
            """ % ", ".join("(%r, %s)" % row for row in calls.items()), LD_PRELOAD=failing_new.LIBRARY,
                          timeout=timeout)
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-2000:])
        outcomes = json.loads(done.stdout.decode().splitlines()[-1])
        for name in calls:
            with self.subTest(name):
                self.assertEqual(outcomes[name][-1], "ok")
                if name in allocating:
                    self.assertIn("RuntimeError: " + OUT_OF_MEMORY, outcomes[name])
                self.assertLessEqual(set(outcomes[name][:-1]), {"RuntimeError: " + OUT_OF_MEMORY, "MemoryError: "},
                                     outcomes[name])

    def test_each_control_entry_running_out_raises_out_of_memory(self):
        self.sweep_each(CONTROLS, CONTROL_CALLS, allocating=CONTROL_CALLS, timeout=180)

    def test_the_bench_calls_the_control_entries_as_the_tests_do(self):
        self.sweep_each(BENCH, BENCH_CALLS, allocating=["a stream over a Python file object"])

    def test_each_allocation_failing_raises_out_of_memory(self):
        for name, (prepare, action, allocates) in CASES.items():
            with self.subTest(name):
                done = run_python(SETUP, prepare, "print(json.dumps(swept(%s)))" % action, LD_PRELOAD=failing_new.LIBRARY)
                self.assertEqual(done.returncode, 0, done.stderr.decode()[-2000:])
                outcomes = json.loads(done.stdout.decode().splitlines()[-1])
                self.assertEqual(outcomes[-1], "ok")
                failures = set(outcomes[:-1])
                if allocates:
                    self.assertIn("RuntimeError: " + OUT_OF_MEMORY, failures)
                # The module's own allocations fail as MemoryError.
                self.assertLessEqual(failures, {"RuntimeError: " + OUT_OF_MEMORY, "MemoryError: "})

    def test_a_python_plugin_call_running_out_leaves_nothing_behind(self):
        for name, action in PLUGIN_CALLS.items():
            with self.subTest(name):
                done = run_python(SETUP, PLUGINS, "print(json.dumps(left_behind(%s)))" % action,
                                  LD_PRELOAD=failing_new.LIBRARY)
                self.assertEqual(done.returncode, 0, done.stderr.decode()[-2000:])
                outcomes, gained = json.loads(done.stdout.decode().splitlines()[-1])
                self.assertEqual(outcomes[-1], "ok")
                # What ran out inside a plug-in's own call reaches the caller in its text.
                self.assertEqual([outcome for outcome in outcomes[:-1]
                                  if OUT_OF_MEMORY not in outcome and outcome != "MemoryError: "], [])
                self.assertEqual(gained, [])


class MemoryStreamBoundTest(unittest.TestCase):
    """The registered loaders get the file in a memory stream, which holds at
    most 2^31 - 1 bytes: a longer file is refused before it is read."""

    def test_a_file_longer_than_a_memory_stream_runs_out_of_memory(self):
        asked = []

        class Loader(imaging.IImageLoaderDescriptor):
            supported_format = imaging.FileFormat.BMP

            def can_load(self, stream_container, load_options):
                asked.append(stream_container)
                return False

            def create_instance(self):
                return None

        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "sparse.zsri")
            with open(path, "wb") as sparse:
                sparse.truncate(2 ** 31)  # holes: no disk, no memory
            imaging.ImageLoadersRegistry.register_loader(Loader())
            self.addCleanup(standin.reset_image_registries)
            with self.assertRaises(RuntimeError) as raised:
                imaging.Image.load(path)
        self.assertEqual(str(raised.exception), OUT_OF_MEMORY)
        self.assertEqual(asked, [])


if __name__ == "__main__":
    unittest.main()
