"""The class-wrapper template: static classes, static members and their
setters, types without constructors, and validity states that chain through
bases."""
import io
import unittest

import _core_objects

from support import procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import half_built_lists

import zorvik.imaging as imaging

CACHE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Cache_29CDD0F6"
DISPOSABLE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Disposab_487992B5"
DATA_STREAM = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_DataStre_696F6C95"


TASK = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_AsyncTask.WrpCs_IAsyncTa_7F91F34C"


class SealedInterfaceTest(unittest.TestCase):
    """IAsyncTask: an interface Python code cannot implement, a static type
    in its namespace's module."""

    def task(self):
        # The stand-in's own task, of no steps: its members refuse other objects.
        return _core_objects.wrap("sealed", standin.new_task(None, 0), imaging.asynctask.IAsyncTask)

    def test_a_static_type_without_instances_of_its_own(self):
        cls = imaging.asynctask.IAsyncTask
        with self.assertRaises(TypeError):
            type("Implementation", (cls,), {})
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            cls()
        names = [name for name in vars(cls) if not name.startswith("__") or name in ("__enter__", "__exit__")]
        self.assertEqual(names[:15], ["__enter__", "__exit__", "run_async", "cancel", "abort", "wait_on_done",
                                      "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as",
                                      "_is_assignable", "get_type", "_qelsc2p_asserttp", "_qelsc2p_gettpextrabind"])

    def test_builtins_and_members_reach_their_entries(self):
        cls, task = imaging.asynctask.IAsyncTask, self.task()
        # No reinterpretation entry: refused without the managed side, as is _cast_from.
        calls = standin.entries_called(lambda: self.assertRaisesRegex(
            TypeError, r"^cannot convert from  'int' to 'zorvik\.imaging\.asynctask\.IAsyncTask'$",
            cls._reinterpret_obj, 1), TASK)
        self.assertEqual(calls, [])
        self.assertEqual((task._cast_from(cls._type_of()).status, task._cast_from(None).value), (0, None))
        # The casts take the object in a record, past the missing entry.
        calls = standin.entries_called(lambda: (cls._cast_to(task), cls._cast_as(task), cls._is_assignable(task),
                                                cls._qelsc2p_gettpextrabind(), task.run_async(), task.is_busy,
                                                task.result), TASK)
        self.assertEqual(calls, ["btp_CastTo", "btp_CastAs", "btp_IsAssignable", "btp_GetTpExtraBind",
                                 "call_000_RunAsync", "get_IsBusy", "get_Result"])
        self.assertIs(cls._is_assignable(None), False)
        # The general lookup: a boxed value is asked about too (a class's
        # reference lookup answers False at once).
        point = imaging.Point(1, 2)
        self.assertEqual(standin.entries_called(lambda: cls._is_assignable(point), TASK), ["btp_IsAssignable"])
        with task:
            pass


class StaticClassTest(unittest.TestCase):
    def test_no_instances(self):
        for type_ in (imaging.Cache, imaging.DataStreamSupporter):
            with self.subTest(type_.__name__):
                with self.assertRaises(TypeError) as caught:
                    type_()
                self.assertEqual(str(caught.exception), "type has no available constructor")

    def test_members_over_types_of_other_namespaces_are_presented(self):
        # Their signatures name arrays of values, the tag value base and its
        # arrays, the stream reader and writer, the TIFF EXIF directory, the
        # EMF logical objects or the EMF set-layout record's layout mode.
        for owner, name in ((imaging.fileformats.wmf.objects.WmfSetLayout, "layout_mode"),
                            (imaging.fileformats.wmf.objects.WmfCreatePenInDirect, "log_pen"),
                            (imaging.Image, "create"), (imaging.RasterImage, "create"),
                            (imaging.imageoptions.TiffOptions, "exif_ifd"),
                            (imaging.Image, "get_fitting_rectangle"), (imaging.Image, "resize"),
                            (imaging.imageoptions.TiffOptions, "add_tags"),
                            (imaging.imageoptions.EmfRasterizationOptions, "render_mode"),
                            (imaging.imageoptions.WmfRasterizationOptions, "render_mode"),
                            (imaging.fileformats.wmf.WmfImage, "add_record"),
                            (imaging.fileformats.tiff.TiffDataType, "read_tag"),
                            (imaging.fileformats.tiff.TiffDataType, "write_tag"),
                            (imaging.exif.ExifData, "get_tag_value")):
            with self.subTest(name):
                self.assertIn(name, vars(owner))
        self.assertIsInstance(imaging.IntRange(1, 2), imaging.IntRange)

    def test_builtins_without_the_managed_side(self):
        cache = imaging.Cache
        calls = standin.entries_called(lambda: (cache._cast_to(5), cache._cast_as(None), cache._is_assignable(None)), CACHE)
        self.assertEqual(calls, [])
        self.assertEqual((cache._cast_to(5).status, cache._cast_to(5).value), (0, None))
        self.assertIs(cache._is_assignable(cache), False)
        with self.assertRaises(TypeError) as caught:
            cache._reinterpret_obj(None)
        self.assertEqual(str(caught.exception), "cannot convert from  'NoneType' to 'zorvik.imaging.Cache'")
        self.assertEqual(standin.entries_called(cache._type_of, CACHE), ["btp_TypeOf"])

    def test_static_members_read_at_every_access(self):
        calls = standin.entries_called(lambda: (imaging.Cache.cache_folder, imaging.Cache.cache_folder), CACHE)
        self.assertEqual(calls, ["getsa_CacheFolder", "getsa_CacheFolder"])
        with self.assertRaises((AttributeError, TypeError)):  # the interpreter's: a static type
            imaging.Cache.cache_folder = "x"

    def test_static_setters(self):
        self.assertEqual(standin.entries_called(lambda: imaging.Cache.set_cache_folder(None), CACHE), ["setsa_CacheFolder"])
        cases = [("set_exact_reallocate_only", 1, "can't build bool from 'int'"),
                 ("set_cache_type", 0, "can't build CacheType value from 'int'"),
                 ("set_cache_folder", 5, "can't build String from 'int'")]
        for name, value, text in cases:
            with self.subTest(name):
                with self.assertRaises(TypeError) as caught:
                    getattr(imaging.Cache, name)(value)
                self.assertEqual(str(caught.exception), text)
        imaging.Cache.set_cache_type(imaging.CacheType.CACHE_ON_DISK_ONLY)

    def test_no_argument_statics_refuse_arguments(self):
        # The interpreter's own texts for a no-arguments method.
        for owner, name in [(imaging.Cache, "set_defaults"), (imaging.FontSettings, "reset"),
                            (imaging.FontSettings, "update_fonts")]:
            method = getattr(owner, name)
            for args, kwargs, text in [(range(40), {}, "%s() takes no arguments (40 given)" % name),
                                       ((), {"x": 1}, "%s() takes no keyword arguments" % name)]:
                with self.subTest(name, kwargs=kwargs):
                    with self.assertRaises(TypeError) as caught:
                        method(*args, **kwargs)
                    self.assertEqual(str(caught.exception), text)

    def test_upper_case_members(self):
        self.assertIn("ASSEMBLY_VERSION", vars(imaging.BuildVersionInfo))
        self.assertIn("GRAYSCALE16", vars(imaging.PixelDataFormat))


class NullFinishedObjectTest(unittest.TestCase):
    def test_a_managed_null_is_none(self):
        # A result the entry builds itself that comes back null, no error pending.
        standin.null_object_results()
        self.addCleanup(standin.null_object_results, False)
        info = imaging.BuildVersionInfo
        self.assertEqual((info.PRODUCT, info.FILE_VERSION), (None, None))
        self.assertIsNone(imaging.Cache.cache_folder)


class ByteBufferTest(unittest.TestCase):
    def test_buffers_are_released_after_every_attempt(self):
        container = imaging.StreamContainer.__new__(imaging.StreamContainer)  # wraps nothing
        data = bytearray(b"xyz")
        with self.assertRaises(NotImplementedError):
            container.write(data)  # parsed, so the buffer was held, then refused
        data.extend(b"more")  # a buffer still exported would refuse the resize
        with self.assertRaises(TypeError) as caught:
            container.read(b"read-only")
        self.assertEqual(caught.exception.args[0][0], "buffer is not writable")
        with self.assertRaises(TypeError) as caught:
            container.write(memoryview(data)[::2], 0, 1)
        self.assertEqual(caught.exception.args[0][1], "can't get internal buffer")
        data.extend(b"!")

    def test_a_buffer_to_read_into_is_refused_for_what_is_wrong_with_it(self):
        released = memoryview(bytearray(8))
        released.release()
        container = imaging.StreamContainer(io.BytesIO(b"abcd"))
        reader = imaging.fileformats.tiff.filemanagement.TiffStreamReader(b"abcd")
        reads = [("StreamContainer.read", container.read),
                 ("TiffStreamReader.read_bytes", lambda target: reader.read_bytes(target, 0, 0, 1))]
        for name, make, text in [("bytes", lambda: b"abcd", "buffer is not writable"),
                                 ("strided bytes", lambda: memoryview(b"abcdefgh")[::2], "buffer is not writable"),
                                 ("strided bytearray", lambda: memoryview(bytearray(8))[::2],
                                  "buffer is not contiguous"),
                                 ("released view", lambda: released, "can't get internal buffer")]:
            for read_name, read in reads:
                with self.subTest(target=name, read=read_name):
                    target = make()
                    with self.assertRaises(TypeError) as caught:
                        read(target)
                    self.assertEqual(caught.exception.args[0][0], text)
                    if isinstance(target, memoryview):
                        target.release()  # raises while a buffer of it is still held


class AttemptErrorTest(unittest.TestCase):
    def test_the_list_of_attempt_errors_is_never_seen_half_built(self):
        seen = []

        class Failure(Exception):
            def __str__(self):
                seen.extend(half_built_lists())
                return "failed"

        class Unreadable:
            """Refused by the stream converter with an error whose text is
            Python code."""
            @property
            def __class__(self):
                raise Failure()

        with self.assertRaises(TypeError) as caught:
            imaging.StreamContainer(Unreadable())
        self.assertEqual(caught.exception.args, (["failed", "failed"],))
        self.assertEqual(seen, [])


class SlotSetTest(unittest.TestCase):
    def test_list_like_classes_take_the_protocol_surfaces(self):
        listed = imaging.NonGenericList
        own = [name for name in vars(listed) if not name.startswith("_") and name != "get_type"]
        self.assertEqual(own, ["append", "insert", "extend", "remove", "pop", "clear", "index", "count", "contains",
                               "sort", "reverse", "copy", "length"])
        for slot in ("__len__", "__getitem__", "__setitem__", "__contains__", "__iter__", "__iadd__"):
            self.assertIn(slot, vars(listed), slot)
        dictionary = imaging.NonGenericDictionary
        own = [name for name in vars(dictionary) if not name.startswith("_") and name != "get_type"]
        self.assertEqual(own[:6], ["contains", "count", "copy", "remove", "add", "clear"])
        self.assertNotIn("__getitem__", vars(dictionary))
        self.assertIn("__len__", vars(dictionary))


class HierarchyTest(unittest.TestCase):
    def test_types_follow_the_managed_bases(self):
        self.assertEqual(imaging.DataStreamSupporter.__mro__[1:],
                         (imaging.DisposableObject, object))
        self.assertIs(imaging.ImageOptionsBase.__base__, imaging.DisposableObject)
        self.assertIn("__enter__", vars(imaging.DataStreamSupporter))
        self.assertIsNone(vars(imaging.DataStreamSupporter)["_zorvik_clr_host"])
        with self.assertRaises(TypeError):
            type("Derived", (imaging.DisposableObject,), {})

    def test_a_failing_base_makes_derived_types_unusable(self):
        lines = procs.validity_errors(["imaging.DataStreamSupporter._type_of", "imaging.DisposableObject._type_of"],
                                      DISPOSABLE + ":get_Disposed")
        message = procs.binding_failure(DISPOSABLE, "get_Disposed")
        self.assertEqual(lines, [
            "one or more refereced type is not initialized | " + message,
            message + " | -",
        ])

if __name__ == "__main__":
    unittest.main()
