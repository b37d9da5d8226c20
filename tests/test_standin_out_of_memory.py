"""Memory that runs out inside a stand-in entry raises
System.OutOfMemoryException, as the managed side does, and leaves the entry's
objects as they were: no C++ exception leaves an entry (it would end the
process).  The C++ allocations fail one after the other through a preloaded
operator new; a file longer than a memory stream holds, read for the
registered loaders, runs out the same way."""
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
