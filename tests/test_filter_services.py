"""Complex numbers of the filters' namespace, format load options and the
thread-local interrupt monitor, through the stand-in's classes."""
import gc
import io
import os
import shutil
import struct
import tempfile
import unittest
import weakref

import _core_objects  # noqa: F401

from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

import zorvik.imaging as imaging

Complex = imaging.imagefilters.complexutils.Complex
monitors = imaging.multithreading
tasks = imaging.asynctask


def parts(c):
    return c.re, c.im


class ComplexTest(unittest.TestCase):
    def test_by_reference_forms_replace_item_0(self):
        a, b = Complex(1.0, 2.0), Complex(3.0, 4.0)
        cases = (
            (Complex.add, (a, b), (4.0, 6.0)),
            (Complex.add, (a, 2.0), (3.0, 2.0)),
            (Complex.subtract, (a, b), (-2.0, -2.0)),
            (Complex.subtract, (5.0, a), (4.0, -2.0)),
            (Complex.multiply, (a, b), (-5.0, 10.0)),
            (Complex.divide, (Complex(-5.0, 10.0), b), (1.0, 2.0)),
        )
        for method, arguments, expected in cases:
            with self.subTest(method=method.__name__, arguments=arguments):
                result = [Complex()]
                self.assertIsNone(method(*arguments, result))
                self.assertEqual(len(result), 1)
                self.assertEqual(parts(result[0]), expected)

    def test_by_reference_result_needs_a_list_with_a_value(self):
        for result in ([], (Complex(),), None):
            with self.subTest(result=result):
                with self.assertRaises(TypeError) as caught:
                    Complex.multiply(Complex(), Complex(), result)
                texts = caught.exception.args[0]
                self.assertEqual(len(texts), 4)
                self.assertIn("argument should be list contains default value, not '%s'" % type(result).__name__,
                              texts)

    def test_a_managed_error_leaves_the_list_and_releases_the_output(self):
        # The stand-in's division by zero writes its out slot before raising.
        a = Complex(1.0, 2.0)
        result = [a]
        live = standin.live_handles()
        with self.assertRaisesRegex(RuntimeError, "DivideByZeroException"):
            Complex.divide(a, Complex(), result)
        self.assertIs(result[0], a)
        self.assertEqual(standin.live_handles(), live)

    def test_try_parse_stores_a_value_whatever_it_returns(self):
        for text, answer, expected in (("(1.5, -2)", True, (1.5, -2.0)), ("nonsense", False, (0.0, 0.0))):
            for result in ([], [None, 7]):
                with self.subTest(text=text, result=result):
                    length = max(len(result), 1)
                    self.assertIs(Complex.try_parse(text, result), answer)
                    self.assertEqual(len(result), length)
                    self.assertEqual(parts(result[0]), expected)
        with self.assertRaisesRegex(TypeError, "argument should be empty list, not 'tuple'"):
            Complex.try_parse("(1, 2)", ())

    def test_parse_reads_the_pair_or_raises(self):
        self.assertEqual(parts(Complex.parse(" ( 3 , 4 ) ")), (3.0, 4.0))
        with self.assertRaisesRegex(RuntimeError, "FormatException"):
            Complex.parse("3 + 4i")

    def test_statics_are_a_new_object_each_read(self):
        for name, expected in (("ZERO", (0.0, 0.0)), ("ONE", (1.0, 0.0)), ("I", (0.0, 1.0))):
            with self.subTest(name=name):
                first = getattr(Complex, name)
                first.re = 9.0
                second = getattr(Complex, name)
                self.assertIsNot(first, second)
                self.assertEqual(parts(second), expected)


class FilterTest(unittest.TestCase):
    BLACK, WHITE = -16777216, -1
    options = imaging.imagefilters.filteroptions

    def setUp(self):
        self.image = imaging.RasterImage.create(6, 4)
        self.addCleanup(self.image.__exit__, None, None, None)
        for x in range(6):
            for y in range(4):
                self.image.set_argb_32_pixel(x, y, self.BLACK)

    def test_a_median_removes_a_lone_pixel_inside_its_rectangle_only(self):
        self.image.set_argb_32_pixel(1, 1, self.WHITE)
        self.image.set_argb_32_pixel(4, 2, self.WHITE)
        self.image.filter(imaging.Rectangle(0, 0, 3, 4), self.options.MedianFilterOptions(3))
        self.assertEqual(self.image.get_argb_32_pixel(1, 1), self.BLACK)
        self.assertEqual(self.image.get_argb_32_pixel(4, 2), self.WHITE)

    def test_a_wrong_filter_argument_gives_the_converters_text(self):
        for value in (1, imaging.Point(1, 2), Complex()):
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    self.image.filter(imaging.Rectangle(0, 0, 2, 2), value)
                self.assertEqual(str(caught.exception),
                                 "can't build FilterOptionsBase value from '%s'" % type(value).__name__
                                 if isinstance(value, int) else
                                 "can't build FilterOptionsBase value from '%s.%s'"
                                 % (type(value).__module__, type(value).__name__))

    def test_a_normal_blend_lays_the_overlay_at_its_position_inside_the_rectangle(self):
        overlay = imaging.RasterImage.create(2, 2)
        self.addCleanup(overlay.__exit__, None, None, None)
        for x in range(2):
            for y in range(2):
                overlay.set_argb_32_pixel(x, y, self.WHITE)
        blending = self.options.ImageBlendingFilterOptions()
        blending.image, blending.position, blending.opacity = overlay, imaging.Point(3, 1), 0.5
        self.image.filter(imaging.Rectangle(0, 0, 4, 4), blending)
        half_grey = -8355712  # 0xFF808080: halfway from black to white, still opaque
        for x, y, expected in ((3, 1, half_grey), (3, 2, half_grey), (4, 1, self.BLACK), (2, 1, self.BLACK),
                               (3, 0, self.BLACK), (3, 3, self.BLACK)):
            with self.subTest(x=x, y=y):
                self.assertEqual(self.image.get_argb_32_pixel(x, y), expected)
        blending.blending_mode = self.options.BlendingMode.SCREEN
        with self.assertRaisesRegex(RuntimeError, "NotSupportedException"):
            self.image.filter(imaging.Rectangle(0, 0, 4, 4), blending)

    def test_other_filters_are_not_computed(self):
        with self.assertRaisesRegex(RuntimeError, "NotSupportedException"):
            self.image.filter(imaging.Rectangle(0, 0, 2, 2), self.options.BigRectangularFilterOptions())


def raster_file(width, height):
    return b"ZSRI" + struct.pack("<iiB3x", width, height, 32) + bytes(4 * width * height)


class LoadOptionsTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        self.path = os.path.join(folder, "in.zsri")
        with open(self.path, "wb") as out:
            out.write(raster_file(3, 2))

    def test_an_image_loads_with_format_options(self):
        with imaging.Image.load(self.path, imaging.imageloadoptions.PngLoadOptions()) as image:
            self.assertEqual((image.width, image.height), (3, 2))

    def test_bad_values_give_the_converters_texts(self):
        options = imaging.imageloadoptions
        cases = (
            (options.PngLoadOptions(), "strict_mode", 1, TypeError, "can't build bool from 'int'"),
            (options.JpegLoadOptions(), "jpeg_decoder_quality", 1, TypeError,
             "can't build JpegDecoderQuality value from 'int'"),
            (options.DngLoadOptions(), "fbdd", options.JpegDecoderQuality.FINE, TypeError,
             "can't build NoiseReductionType value from 'JpegDecoderQuality'"),
            (options.SvgLoadOptions(), "default_width", 2 ** 31, OverflowError,
             "value '2147483648' is out of the INT32 range"),
            (options.OdLoadOptions(), "password", 1, TypeError, None),
        )
        for target, name, value, error, text in cases:
            with self.subTest(name=name):
                with self.assertRaises(error) as caught:
                    setattr(target, name, value)
                if text is not None:
                    self.assertEqual(str(caught.exception), text)


class Monitor(monitors.IInterruptMonitor):
    """Says it is interrupted from its `after`-th reading on."""

    def __init__(self, after):
        self.after, self.readings = after, 0

    @property
    def is_interrupted(self):
        self.readings += 1
        return self.readings >= self.after

    def interrupt(self):
        pass


class InterruptMonitorTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "in.zsri")
        with open(path, "wb") as out:
            out.write(raster_file(3, 2))
        self.image = imaging.Image.load(path)
        self.addCleanup(self.image.__exit__, None, None, None)
        self.addCleanup(monitors.InterruptMonitor.set_thread_local_instance, None)

    def test_the_managed_side_keeps_a_python_monitor_of_its_own(self):
        monitor = Monitor(after=3)
        alive = weakref.ref(monitor)
        monitors.InterruptMonitor.set_thread_local_instance(monitor)
        del monitor
        gc.collect()
        self.assertIsNotNone(alive())
        self.assertIs(monitors.InterruptMonitor.thread_local_instance, alive())
        # Replacing it drops the runtime's reference.
        monitors.InterruptMonitor.set_thread_local_instance(None)
        gc.collect()
        self.assertIsNone(alive())

    def test_resize_polls_once_per_row_and_stops(self):
        monitor = Monitor(after=3)
        monitors.InterruptMonitor.set_thread_local_instance(monitor)
        with self.assertRaisesRegex(RuntimeError, "OperationInterruptedException"):
            self.image.resize(4, 5)
        self.assertEqual(monitor.readings, 3)
        self.assertEqual(self.image.width, 3)
        monitor.after = 100
        monitor.readings = 0
        self.image.resize(4, 5)
        self.assertEqual((self.image.width, monitor.readings), (4, 5))

    def test_a_managed_monitor_read_back_answers_as_the_monitor_itself(self):
        # Through the monitor, seen by the interface read back, and the other way.
        for interrupt in (lambda monitor, read_back: monitor.interrupt(),
                          lambda monitor, read_back: read_back.interrupt()):
            monitor = monitors.InterruptMonitor()
            monitors.InterruptMonitor.set_thread_local_instance(monitor)
            read_back = monitors.InterruptMonitor.thread_local_instance
            self.assertIs(type(read_back), monitors.IInterruptMonitor)
            self.assertIs(read_back.is_interrupted, False)
            self.image.resize(4, 5)
            interrupt(monitor, read_back)
            self.assertEqual((monitor.is_interrupted, read_back.is_interrupted), (True, True))
            with self.assertRaisesRegex(RuntimeError, "OperationInterruptedException"):
                self.image.resize(3, 2)
            self.assertEqual(self.image.width, 4)

    def test_a_failing_monitor_stops_the_operation_with_its_error(self):
        class Broken(monitors.IInterruptMonitor):
            is_interrupted = 1  # not a bool

            def interrupt(self):
                pass

        monitors.InterruptMonitor.set_thread_local_instance(Broken())
        with self.assertRaisesRegex(RuntimeError, "can't build bool from 'int'"):
            self.image.resize(4, 5)


class CustomPaletteTest(unittest.TestCase):
    def test_a_python_palette_is_kept_until_replaced(self):
        class Palette(imaging.IColorPalette):
            pass

        mode = imaging.dithering.DitheringMode()
        palette = Palette()
        kept = weakref.ref(palette)
        mode.custom_palette = palette
        del palette
        gc.collect()
        self.assertIs(mode.custom_palette, kept())
        mode.custom_palette = None
        gc.collect()
        self.assertIsNone(kept())


class StreamSourceTest(unittest.TestCase):
    def test_the_source_keeps_its_python_file_object(self):
        for arguments in ((), (True,)):
            with self.subTest(arguments=arguments):
                stream = io.BytesIO(b"data")
                alive = weakref.ref(stream)
                source = imaging.sources.StreamSource(stream, *arguments)
                del stream
                gc.collect()
                self.assertIs(source.stream, alive())
                self.assertIs(source.dispose_stream, bool(arguments))
                del source
                gc.collect()
                self.assertIsNone(alive())


class State(tasks.IAsyncTaskState):
    """Says it is canceled once it has seen `cancel_after` reports."""

    def __init__(self, cancel_after):
        self.cancel_after, self.events = cancel_after, []

    @property
    def is_canceled(self):
        return len(self.events) >= self.cancel_after

    @property
    def progress(self):
        return imaging.progressmanagement.EventType.PROCESSING

    def indicate_progress(self, event_type):
        self.events.append(event_type)

    def increment_progress_max_value(self, value):
        pass


class AsyncTaskTest(unittest.TestCase):
    PROCESSING = imaging.progressmanagement.EventType.PROCESSING

    def task(self, state, steps):
        task = _core_objects.wrap("sealed", standin.new_task(state, steps), tasks.IAsyncTask)
        self.addCleanup(task.__exit__, None, None, None)
        return task

    def test_the_body_runs_on_the_caller_reporting_each_step(self):
        for start, cancel_after, events, canceled in (
                ("run_async", 2, 2, True), ("wait_on_done", 2, 2, True), ("run_async", 9, 3, False)):
            with self.subTest(start=start, cancel_after=cancel_after):
                state = State(cancel_after)
                task = self.task(state, 3)
                getattr(task, start)()
                self.assertEqual(state.events, [self.PROCESSING] * events)
                self.assertEqual((task.is_canceled, task.is_busy, task.is_faulted), (canceled, False, False))
                task.wait_on_done()  # done already: the body does not run again
                self.assertEqual(len(state.events), events)

    def test_a_task_canceled_first_reports_nothing(self):
        state = State(9)
        task = self.task(state, 3)
        task.cancel()
        task.run_async()
        self.assertEqual((state.events, task.is_canceled), ([], True))

    def test_a_failing_state_faults_the_task_with_its_error(self):
        class Broken(State):
            def indicate_progress(self, event_type):
                raise ValueError("no room for progress")

        task = self.task(Broken(9), 3)
        with self.assertRaisesRegex(RuntimeError, "no room for progress"):
            task.run_async()
        self.assertEqual((task.is_faulted, task.is_busy), (True, False))

    def test_the_task_keeps_its_state_until_disposed(self):
        state = State(9)
        alive = weakref.ref(state)
        task = self.task(state, 2)
        del state
        gc.collect()
        self.assertIsNotNone(alive())
        task.run_async()
        self.assertEqual(len(alive().events), 2)
        task.__exit__(None, None, None)
        gc.collect()
        self.assertIsNone(alive())


if __name__ == "__main__":
    unittest.main()
