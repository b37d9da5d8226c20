"""StreamContainer over the stand-in's streams: a Python file object or a
managed memory stream, read into and written from the caller's buffers,
positioned, and turned into a bytearray; what the stand-in's readers of a
stream ask a file object for."""
import ctypes
import io
import struct
import unittest

import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401


class StreamContainerTest(unittest.TestCase):
    def test_over_a_python_file_object(self):
        source = io.BytesIO(b"0123456789")
        with imaging.StreamContainer(source) as container:
            self.assertEqual((container.length, container.position), (10, 0))
            self.assertEqual((container.can_read, container.can_seek, container.can_write), (True, True, True))
            buffer = bytearray(4)
            self.assertEqual(container.read(buffer), 4)
            self.assertEqual(bytes(buffer), b"0123")
            self.assertEqual(container.read(buffer, 1, 2), 2)
            self.assertEqual(bytes(buffer), b"0453")
            container.position = 8
            container.write(b"ab")
            self.assertEqual(container.to_bytes(), bytearray(b"01234567ab"))
            self.assertEqual(container.to_bytes(2, 3), bytearray(b"234"))
            self.assertEqual(container.position, 10)  # to_bytes leaves the position alone
            self.assertEqual(container.seek(-3, imaging.SeekOrigin.END), 7)
            self.assertEqual(container.read_byte(), ord("7"))
            self.assertIs(container.is_stream_disposed_on_close, False)
        self.assertEqual(source.getvalue(), b"01234567ab")
        self.assertFalse(source.closed)

    def test_to_bytes_leaves_the_position_when_a_read_fails(self):
        class FailingReads(io.BytesIO):
            """A file object whose readinto raises at its `failing`th call."""

            def __init__(self, data, failing):
                super().__init__(data)
                self.reads, self.failing = 0, failing

            def readinto(self, buffer):
                self.reads += 1
                if self.reads == self.failing:
                    raise OSError("read refused")
                return super().readinto(buffer)

        # (to_bytes's arguments, which readinto call raises); the first asks for 4096 bytes
        for arguments, failing in [((), 1), ((), 2), ((50, 5000), 2)]:
            with self.subTest(arguments=arguments, failing=failing):
                source = FailingReads(bytes(10000), failing)
                with imaging.StreamContainer(source) as container:
                    container.position = 100
                    with self.assertRaisesRegex(RuntimeError, "read refused"):
                        container.to_bytes(*arguments)
                    self.assertEqual((source.reads, container.position), (failing, 100))

    def test_out_of_range_parts_raise_the_managed_exception(self):
        with imaging.StreamContainer(io.BytesIO(b"abc")) as container:
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.ArgumentOutOfRangeException\)"):
                container.read(bytearray(2), 1, 2)

    def test_disposing_of_the_stream_with_the_container(self):
        stream = standin.new_memory_stream(b"xyz")
        handle_arg = standin.VariantArg(0, stream)
        make = standin.managed_function("WrpNs_Zorvik.WrpNs_Imaging.WrpCs_StreamCo_86184F6B",
                                        "ctor_001_StreamContainer", ctypes.c_void_p,
                                        ctypes.POINTER(standin.VariantArg), ctypes.c_int32)
        free = standin.managed_function("Zorvik.Tiblor.Interop.ExchangeHost", "FreeInstance", None, ctypes.c_void_p)
        dispose = standin.managed_function("Zorvik.Tiblor.Interop.ObjectHost", "Dispose", ctypes.c_int32,
                                           ctypes.c_void_p)
        for disposes_stream in (0, 1):
            with self.subTest(disposes_stream=disposes_stream):
                container = make(ctypes.byref(handle_arg), disposes_stream)
                dispose(container)
                self.assertEqual(standin.is_disposed(stream), disposes_stream)
                free(container)
        free(stream)


class ShortReads(io.BytesIO):
    """Fills at most `step` bytes of each readinto, keeping the length of
    every buffer it is offered."""

    def __init__(self, data, step):
        super().__init__(data)
        self.step, self.offers = step, []

    def readinto(self, buffer):
        with memoryview(buffer) as view:
            self.offers.append(view.nbytes)
            return super().readinto(view[:self.step])


def saved(image):
    out = io.BytesIO()
    image.save(out)
    return out.getvalue()


def read_into_buffer(file):
    with imaging.StreamContainer(file) as container:
        buffer = bytearray(container.length)
        container.read(buffer)
        return bytes(buffer)


def load(file):
    with imaging.Image.load_stream(file) as image:
        return saved(image)


def profile_read(file):
    imaging.Color.to_cmyk_color_with_icc(imaging.Color.red, file, None)
    return file.tell()


class ShortReadTest(unittest.TestCase):
    def test_a_file_object_answering_short_reads_is_asked_for_bounded_counts(self):
        # Each count asked for is lent to readinto as a view of that size:
        # asking for the whole rest after every short read would offer the
        # square of the size.
        def image(side):
            return b"ZSRI" + struct.pack("<iiB3x", side, side, 32) + bytes(range(256)) * (side * side // 64)

        readers = [("Image.load_stream", load, lambda data: data),
                   ("StreamContainer.read", read_into_buffer, lambda data: data),
                   ("StreamContainer.to_bytes", lambda f: bytes(imaging.StreamContainer(f).to_bytes()),
                    lambda data: data),
                   ("StreamContainer.to_bytes part", lambda f: bytes(imaging.StreamContainer(f).to_bytes(7, 5000)),
                    lambda data: data[7:5007]),
                   ("an ICC profile", profile_read, len)]
        # (bytes a readinto fills, the file): 1 MiB, and a file just past the
        # first count a reader asks for before it knows how much there is
        for step, data in [(4096, image(512)), (1, image(32))]:
            for name, read, expected in readers:
                with self.subTest(reader=name, step=step):
                    file = ShortReads(data, step)
                    self.assertEqual(read(file), expected(data))
                    self.assertLessEqual(sum(file.offers), 4 * len(data))


if __name__ == "__main__":
    unittest.main()
