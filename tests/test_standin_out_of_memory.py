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
    import json, os, tempfile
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


@unittest.skipUnless(failing_new.USABLE, failing_new.UNUSABLE)
class FailingAllocationTest(unittest.TestCase):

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
