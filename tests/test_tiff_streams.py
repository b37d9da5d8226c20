"""TIFF readers, writers and their factory: what each binds and when, values
round-tripped at their width in both byte orders (signed bytes, rationals,
arrays), the buffer read_bytes fills, the buffers the readers copy, and the
overload order of write and of the reader constructors."""
import io
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))

import zorvik.imaging as imaging  # noqa: E402
from support import format_types, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401

tiff = imaging.fileformats.tiff
fm = tiff.filemanagement
big = fm.bigtiff
StreamContainer = imaging.StreamContainer
NAMESPACES = ("Zorvik.Imaging.FileFormats.Tiff.FileManagement",
              "Zorvik.Imaging.FileFormats.Tiff.FileManagement.BigTiff")
# (type, host-table entries builtins included, Python type) in catalogue order.
TYPES = [
    ("TiffStreamReader", 37, "tiff.filemanagement.TiffStreamReader"),
    ("TiffBigEndianStreamReader", 9, "tiff.filemanagement.TiffBigEndianStreamReader"),
    ("TiffStreamWriter", 58, "tiff.filemanagement.TiffStreamWriter"),
    ("TiffBigEndianStreamWriter", 6, "tiff.filemanagement.TiffBigEndianStreamWriter"),
    ("TiffStreamFactory", 4, "tiff.filemanagement.TiffStreamFactory"),
    ("BigTiffReader", 9, "tiff.filemanagement.bigtiff.BigTiffReader"),
    ("BigTiffReaderBE", 9, "tiff.filemanagement.bigtiff.BigTiffReaderBE"),
    ("BigTiffWriter", 6, "tiff.filemanagement.bigtiff.BigTiffWriter"),
    ("BigTiffWriterBE", 6, "tiff.filemanagement.bigtiff.BigTiffWriterBE"),
]
_TYPES = format_types.FormatTypes(NAMESPACES)
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type = format_types.python_type
# (writer, reader, struct byte order): every pair of one byte order.
PAIRS = [
    (fm.TiffStreamWriter, fm.TiffStreamReader, "<"),
    (fm.TiffBigEndianStreamWriter, fm.TiffBigEndianStreamReader, ">"),
    (big.BigTiffWriter, big.BigTiffReader, "<"),
    (big.BigTiffWriterBE, big.BigTiffReaderBE, ">"),
]
READER = wrapper_class("TiffStreamReader")
WRITER = wrapper_class("TiffStreamWriter")


def written(writer_type, *writes):
    """The bytes a new writer of the type over a memory container holds after
    each write(writer) of `writes`."""
    container = StreamContainer(io.BytesIO())
    writer = writer_type(container)
    for write in writes:
        write(writer)
    return bytes(container.to_bytes())


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, format_types.row_counts(TYPES), catalogued())

    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        format_types.assert_bound_at_first_use(
            self, "test_tiff_streams", ("tiff.filemanagement", "tiff.filemanagement.bigtiff"), TYPES, catalogued,
            wrapper_class)

    def test_derived_readers_and_writers_have_their_bases_members(self):
        for derived, base in [(fm.TiffBigEndianStreamReader, fm.TiffStreamReader),
                              (big.BigTiffReader, fm.TiffStreamReader),
                              (big.BigTiffReaderBE, fm.TiffBigEndianStreamReader),
                              (fm.TiffBigEndianStreamWriter, fm.TiffStreamWriter),
                              (big.BigTiffWriter, fm.TiffStreamWriter),
                              (big.BigTiffWriterBE, fm.TiffBigEndianStreamWriter)]:
            with self.subTest(derived.__name__):
                self.assertIs(derived.__base__, base)
                self.assertNotIn("read_rational", vars(derived))
                self.assertNotIn("write", vars(derived))


class RoundTripTest(unittest.TestCase):
    def test_values_at_their_width_in_both_byte_orders(self):
        for writer_type, reader_type, order in PAIRS:
            with self.subTest(writer_type.__name__):
                data = written(writer_type, lambda w: w.write_uint(0xDEADBEEF), lambda w: w.write_s_byte(-1),
                               lambda w: w.write_short(-2), lambda w: w.write_ushort(0xFFFE),
                               lambda w: w.write_long(-3), lambda w: w.write_ulong(2**64 - 1),
                               lambda w: w.write_float(0.5), lambda w: w.write_double(-0.25),
                               lambda w: w.write_byte(200), lambda w: w.write_int(-5))
                self.assertEqual(data, struct.pack(order + "IbhHqQfdBi", 0xDEADBEEF, -1, -2, 0xFFFE, -3, 2**64 - 1,
                                                   0.5, -0.25, 200, -5))
                reader = reader_type(data)
                self.assertEqual((reader.read_u_int(0), reader.read_s_int(0)), (3735928559, -559038737))
                self.assertEqual(reader.read_s_byte(4), -1)
                self.assertEqual((reader.read_s_short(5), reader.read_u_short(5)), (-2, 65534))
                self.assertEqual((reader.read_u_short(7), reader.read_s_short(7)), (0xFFFE, -2))
                self.assertEqual((reader.read_long(9), reader.read_u_long(17)), (-3, 2**64 - 1))
                self.assertEqual((reader.read_float(25), reader.read_double(29)), (0.5, -0.25))
                self.assertEqual(reader.length, len(data))

    def test_rationals_as_two_words(self):
        for writer_type, reader_type, order in PAIRS:
            with self.subTest(writer_type.__name__):
                data = written(writer_type, lambda w: w.write_rational(tiff.TiffRational(3, 4)),
                               lambda w: w.write(tiff.TiffSRational(-1, 2)),
                               lambda w: w.write_rationals([tiff.TiffRational(5, 6), tiff.TiffRational(7, 8)]))
                self.assertEqual(data, struct.pack(order + "IIiiIIII", 3, 4, -1, 2, 5, 6, 7, 8))
                reader = reader_type(data)
                one, signed = reader.read_rational(0), reader.read_s_rational(8)
                self.assertIs(type(one), tiff.TiffRational)
                self.assertEqual((one.nominator, one.denominator), (3, 4))
                self.assertIs(type(signed), tiff.TiffSRational)
                self.assertEqual((signed.nominator, signed.denominator), (-1, 2))
                self.assertEqual([(r.nominator, r.denominator) for r in reader.read_rational_array(16, 2)],
                                 [(5, 6), (7, 8)])
                self.assertEqual(reader.read_s_rational_array(0, 1)[0].denominator, 4)

    def test_arrays_as_runs(self):
        # (write method, read method, values, struct code)
        cases = [("write_s_bytes", "read_s_byte_array", [-1, 2, -128], "b"),
                 ("write_shorts", "read_s_short_array", [-1, 300], "h"),
                 ("write_ushorts", "read_u_short_array", [1, 65535], "H"),
                 ("write_ints", "read_s_int_array", [-7, 2**31 - 1], "i"),
                 ("write_uints", "read_u_int_array", [0xDEADBEEF], "I"),
                 ("write_longs", "read_long_array", [-2**63], "q"),
                 ("write_ulongs", "read_u_long_array", [2**64 - 1, 0], "Q"),
                 ("write_floats", "read_float_array", [0.5, -2.0], "f"),
                 ("write_doubles", "read_double_array", [1.25], "d")]
        for writer_type, reader_type, order in PAIRS:
            for write, read, values, code in cases:
                with self.subTest(writer=writer_type.__name__, method=write):
                    data = written(writer_type, lambda w: getattr(w, write)(values))
                    self.assertEqual(data, struct.pack(order + code * len(values), *values))
                    array = getattr(reader_type(data), read)(0, len(values))
                    self.assertEqual(list(array), values)
                    # A managed array goes back as it is.
                    self.assertEqual(written(writer_type, lambda w: getattr(w, write)(array)), data)

    def test_a_reader_over_a_container_reads_it_at_each_call(self):
        container = StreamContainer(io.BytesIO(struct.pack("<I", 1)))
        reader = fm.TiffStreamReader(container)
        self.assertEqual(reader.read_u_int(0), 1)
        container.position = 0
        container.write(struct.pack("<I", 9))
        self.assertEqual(reader.read_u_int(0), 9)
        self.assertEqual(bytes(reader.to_stream_container(2).to_bytes()), b"\x00\x00")

    def test_reading_past_the_end_is_refused(self):
        reader = fm.TiffStreamReader(b"abc")
        for read in (lambda: reader.read_u_int(0), lambda: reader.read_s_byte(3), lambda: reader.read_u_short(-1),
                     lambda: reader.read_s_int_array(0, 1)):
            with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
                read()


class ReadBytesTest(unittest.TestCase):
    def test_a_read_only_buffer_is_refused_and_left_as_it_was(self):
        reader = fm.TiffStreamReader(b"abcd")
        target = bytes([120]) * 4  # a bytes object of its own, not a shared constant
        with self.assertRaises(TypeError) as caught:
            reader.read_bytes(target, 0, 0, 4)
        self.assertEqual(caught.exception.args[0][0], "buffer is not writable")
        self.assertEqual(target, b"xxxx")

    def test_a_writable_buffer_is_filled_within_its_length(self):
        reader = fm.TiffStreamReader(b"abcdef")
        for target, index, position, count, stored, after in [
                (bytearray(b"...."), 0, 0, 4, 4, b"abcd"),
                (bytearray(b"...."), 1, 4, 3, 2, b".ef."),  # fewer at the end of the data
                (memoryview(bytearray(b"..")), 0, 2, 2, 2, b"cd")]:
            with self.subTest(index=index, position=position):
                self.assertEqual(reader.read_bytes(target, index, position, count), stored)
                self.assertEqual(bytes(target), after)
        target = bytearray(b"....")
        for index, count in [(0, 5), (3, 2), (-1, 1)]:
            with self.subTest(index=index, count=count):
                with self.assertRaisesRegex(RuntimeError, "ArgumentException"):
                    reader.read_bytes(target, index, 0, count)
                self.assertEqual(target, b"....")
        target.extend(b"!")  # no view of it outlives the calls

    def test_the_two_argument_form_gives_a_bytearray(self):
        reader = fm.TiffStreamReader(b"abcdef")
        self.assertEqual(reader.read_bytes(position=1, count=3), bytearray(b"bcd"))
        self.assertIs(type(reader.read_bytes(4, 9)), bytearray)


class ReaderConstructorTest(unittest.TestCase):
    def test_the_lent_buffer_is_copied_during_the_call(self):
        for reader_type in (fm.TiffStreamReader, big.BigTiffReaderBE):
            with self.subTest(reader_type.__name__):
                data = bytearray(struct.pack("<I", 0x01020304))
                reader = reader_type(data, 0, 4)
                data[:] = b"\xff" * 64  # resizes: the constructor holds no view
                self.assertEqual(reader.read_bytes(0, 4), bytearray(struct.pack("<I", 0x01020304)))
                self.assertEqual(reader.length, 4)

    def test_windows_of_the_buffer(self):
        self.assertEqual(fm.TiffStreamReader(b"abcdef", 2).read_bytes(0, 9), bytearray(b"cdef"))
        self.assertEqual(fm.TiffStreamReader(b"abcdef", 1, 2).length, 2)
        with self.assertRaisesRegex(RuntimeError, "ArgumentException"):
            fm.TiffStreamReader(b"abc", 2, 5)

    def test_overload_order(self):
        container = StreamContainer(io.BytesIO(b"abcd"))
        for reader_type, over_container in [(fm.TiffStreamReader, "ctor_003"), (fm.TiffBigEndianStreamReader, "ctor_003"),
                                            (big.BigTiffReader, "ctor_001"), (big.BigTiffReaderBE, "ctor_001")]:
            with self.subTest(reader_type.__name__):
                name = reader_type.__name__
                made = []
                self.assertEqual(standin.entries_called(lambda: made.append(reader_type(None)), wrapper_class(name)),
                                 ["ctor_000_" + name])  # a lone None takes the first overload
                self.assertEqual(made[0].length, 0)
                self.assertEqual(standin.entries_called(lambda: made.append(reader_type(container)),
                                                        wrapper_class(name)), [over_container + "_" + name])
                self.assertEqual(made[1].read_bytes(0, 4), bytearray(b"abcd"))
                with self.assertRaises(TypeError) as caught:
                    reader_type(1.5)
                self.assertEqual(len(caught.exception.args[0]), 4)


class WriteTest(unittest.TestCase):
    def test_the_generic_write_takes_doubles_first(self):
        self.assertEqual(written(fm.TiffStreamWriter, lambda w: w.write(7)), struct.pack("<d", 7))
        self.assertEqual(written(fm.TiffBigEndianStreamWriter, lambda w: w.write([1, 2])), struct.pack(">dd", 1, 2))
        self.assertEqual(written(fm.TiffStreamWriter, lambda w: w.write(b"abcd", 1, 2), lambda w: w.write(b"!"),
                                 lambda w: w.write(None)), b"bc!")
        writer = fm.TiffStreamWriter(StreamContainer(io.BytesIO()))
        calls = standin.entries_called(lambda: writer.write(7), WRITER)
        self.assertEqual(calls, ["call_002_Write"])

    def test_values_no_overload_takes(self):
        writer = fm.TiffStreamWriter(StreamContainer(io.BytesIO()))
        for value in (True, 2**64):
            with self.subTest(value=value):
                self.assertEqual(standin.entries_called(lambda: self.assertRaises(TypeError, writer.write, value),
                                                        WRITER), [])
                with self.assertRaises(TypeError) as caught:
                    writer.write(value)
                texts = caught.exception.args[0]
                self.assertEqual(len(texts), 25)
                self.assertTrue(all(isinstance(text, str) for text in texts))
        self.assertEqual(writer.position, 0)

    def test_the_int8_width(self):
        writer = fm.TiffStreamWriter(StreamContainer(io.BytesIO()))
        for value, error, text in [(-129, OverflowError, "value '-129' is out of the INT8 range"),
                                   (128, OverflowError, "value '128' is out of the INT8 range"),
                                   (True, TypeError, "integer argument expected, got 'bool'")]:
            with self.subTest(value=value):
                with self.assertRaisesRegex(error, "^%s$" % text):
                    writer.write_s_byte(value)
        self.assertEqual(written(fm.TiffStreamWriter, lambda w: w.write_s_byte(-128), lambda w: w.write_s_byte(127)),
                         b"\x80\x7f")

    def test_derived_writers_call_the_base_table_with_their_own_handle(self):
        writer = big.BigTiffWriterBE(StreamContainer(io.BytesIO()))
        self.assertIsInstance(writer, fm.TiffStreamWriter)
        self.assertEqual(standin.entries_called(lambda: writer.write_ulong(1), WRITER), ["call_000_WriteUlong"])
        writer.position = 0
        writer.write_ushort(1)
        self.assertEqual(writer.position, 2)


class FactoryTest(unittest.TestCase):
    def test_readers_and_writers_by_byte_order_and_layout(self):
        order = tiff.enums.TiffByteOrder
        data = struct.pack(">I", 5)
        for byte_order, big_tiff, reader_type, writer_type in [
                (order.LITTLE_ENDIAN, False, fm.TiffStreamReader, fm.TiffStreamWriter),
                (order.BIG_ENDIAN, False, fm.TiffBigEndianStreamReader, fm.TiffBigEndianStreamWriter),
                (order.LITTLE_ENDIAN, True, big.BigTiffReader, big.BigTiffWriter),
                (order.BIG_ENDIAN, True, big.BigTiffReaderBE, big.BigTiffWriterBE)]:
            with self.subTest(byte_order=byte_order, big_tiff=big_tiff):
                container = StreamContainer(io.BytesIO(data))
                reader = fm.TiffStreamFactory.get_tiff_reader(container, byte_order, big_tiff)
                self.assertIs(type(reader), fm.TiffStreamReader)
                self.assertEqual(format_types.run_time_type(reader), "Zorvik.Imaging." + {
                    fm.TiffStreamReader: "FileFormats.Tiff.FileManagement.TiffStreamReader",
                    fm.TiffBigEndianStreamReader: "FileFormats.Tiff.FileManagement.TiffBigEndianStreamReader",
                    big.BigTiffReader: "FileFormats.Tiff.FileManagement.BigTiff.BigTiffReader",
                    big.BigTiffReaderBE: "FileFormats.Tiff.FileManagement.BigTiff.BigTiffReaderBE"}[reader_type])
                self.assertIs(type(reader_type._cast_as(reader).value), reader_type)
                copied = fm.TiffStreamFactory.get_tiff_reader(data, 0, 4, byte_order, big_tiff)
                self.assertEqual(copied.read_u_int(0), 5 if byte_order == order.BIG_ENDIAN else 5 << 24)
                writer = fm.TiffStreamFactory.get_tiff_writer(container, byte_order, big_tiff)
                self.assertIs(type(writer), fm.TiffStreamWriter)
                self.assertIs(type(writer_type._cast_as(writer).value), writer_type)
        with self.assertRaises(TypeError) as caught:
            fm.TiffStreamFactory.get_tiff_reader(container, 19789, True)
        self.assertEqual(len(caught.exception.args[0]), 2)


if __name__ == "__main__":
    unittest.main()
