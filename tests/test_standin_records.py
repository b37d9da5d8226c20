"""What the stand-in records for tests (the entries called on a collection,
a list or a stream, the call log, what the callbacks gave, a recorder's
parts) keeps its last entries only: an object worked on a million times
holds no more than one worked on a few, and the process does not grow with
the work done."""
import gc
import json
import sys
import unittest

import _core_objects as native
import _protocols_objects as protocols
import zorvik.imaging as imaging
from support import failing_new, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle
from support.procs import run_python
from test_generic_lists import new_list

# The bounds standin/README.md gives each record.
COLLECTION_CALLS = 256
STREAM_OPERATIONS = 256
CALL_LOG_LINES = 1024
RECEIVED_VALUES = 256
RECORDED_PARTS = 256


class Record:
    """One record: `read()` its entries, `clear()` it, `work()` and `last()`
    two calls that add to it, neither changing what the other adds; `kept`
    what the record's object lives by."""

    def __init__(self, read, clear, work, last, kept=()):
        self.read, self.clear, self.work, self.last, self.kept = read, clear, work, last, kept

    def of(self, action):
        """The entries `action` adds to the record emptied."""
        self.clear()
        action()
        return self.read()


def elements_record():
    elements = imaging.Matrix(1, 2, 3, 4, 5, 6).elements
    handle = inline_handle(elements)
    return Record(lambda: standin.protocol_calls(handle), lambda: standin.clear_protocol_calls(handle),
                  lambda: len(elements), lambda: elements[0:2])


def metafile_records_record():
    records = imaging.fileformats.emf.EmfImage().records
    handle = inline_handle(records)
    return Record(lambda: standin.protocol_calls(handle), lambda: standin.clear_protocol_calls(handle),
                  lambda: list(records), lambda: len(records))


def generic_list_record():
    items, handle = new_list("1C150A13", [1, 2, 3])
    return Record(lambda: standin.generic_calls(handle), lambda: standin.clear_generic_calls(handle),
                  lambda: items[-3:], lambda: items[0])


def stream_record():
    handle = standin.new_memory_stream(b"abc")
    stream = protocols.to_py("idisposable", 0, handle)  # released with it
    return Record(lambda: standin.stream_log(handle), lambda: standin.clear_stream_log(handle),
                  lambda: standin.stream_length(handle), lambda: standin.stream_read_byte(handle), kept=stream)


def call_log_record():
    point = imaging.Point(1, 2)
    standin.enable_call_log()

    def work():
        point.x = point.y

    return Record(standin.call_log, standin.clear_call_log, work, lambda: point.offset(1, 1))


def received_values_record():
    return Record(standin.py_values, standin.clear_py_values,
                  lambda: standin.py_callback("list_get_item", [5], 0), lambda: standin.read_py_items(["a"], "list"))


class RecorderRecord(Record):
    """A managed raw-data loader's parts, handed over by the module; emptied
    by a new recorder."""

    def __init__(self):
        point, rectangle = imaging.Point(1, 2), imaging.Rectangle(0, 0, 1, 1)
        super().__init__(lambda: standin.raw_data_record(self.handle), self.new_recorder,
                         lambda: self.loader.process(rectangle, b"ab", point, point),
                         lambda: self.loader.process(rectangle, b"cd", point, point, load_options=None))
        self.new_recorder()

    def new_recorder(self):
        self.handle = standin.new_raw_data_recorder()
        self.loader = native.wrap("derivl", self.handle, imaging.IPartialRawDataLoader)  # released with it


# label, the record, its bound
ROWS = [
    ("a matrix's elements' calls", elements_record, COLLECTION_CALLS),
    ("a metafile's records' calls", metafile_records_record, COLLECTION_CALLS),
    ("a generic list's calls", generic_list_record, COLLECTION_CALLS),
    ("a stream's operations", stream_record, STREAM_OPERATIONS),
    ("the call log", call_log_record, CALL_LOG_LINES),
    ("what the callbacks gave", received_values_record, RECEIVED_VALUES),
    ("a raw-data recorder's parts", RecorderRecord, RECORDED_PARTS),
]


class RecordTest(unittest.TestCase):
    def setUp(self):
        # The garbage collector, run while the call log fills, would log the
        # frees of what it finds between the calls.
        gc.collect()
        gc.disable()
        self.addCleanup(gc.enable)

    def tearDown(self):
        standin.enable_call_log(False)
        standin.clear_call_log()
        standin.clear_py_values()

    def test_each_record_keeps_its_last_entries(self):
        for label, made, bound in ROWS:
            with self.subTest(label):
                record = made()
                work, last = record.of(record.work), record.of(record.last)
                self.assertTrue(work and last and work != last, (work, last))
                record.clear()
                calls = 10 * bound + 3  # the ring wraps many times, at no boundary
                for _ in range(calls):
                    record.work()
                kept = record.read()
                self.assertEqual(len(kept), bound)
                self.assertEqual(kept, (work * calls)[-bound:])
                record.last()
                self.assertEqual(record.read(), (work * calls + last)[-bound:])
                record.clear()
                record.last()
                self.assertEqual(record.read(), last, "a record emptied starts again")


# label, the work on `elements` (a matrix's elements), how often, the most
# the process may grow by meanwhile; records that kept every call would hold
# 32 MB and 147 MB more.
SIZE_ROWS = [
    ("a million len() calls", "len(elements)", 1000000, 8 << 20),
    ("200,000 rounds of slices", "elements[0:2] = [7.0, 8.0]; elements[-3:]; elements[::2]", 200000, 16 << 20),
]


@unittest.skipUnless(sys.platform.startswith("linux"), "reads /proc/self/statm")
@unittest.skipIf(failing_new.SANITIZED, "the sanitizer holds freed memory back")
class ProcessSizeTest(unittest.TestCase):
    def test_a_million_calls_leave_the_process_as_it_was(self):
        # In a fresh interpreter, so that nothing else grows or frees meanwhile.
        done = run_python("""
            import gc, json, os
            import zorvik.imaging as imaging

            def size():
                with open("/proc/self/statm") as statm:
                    return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")

            elements = imaging.Matrix(1, 2, 3, 4, 5, 6).elements
            grown = []
            for work, count in %r:
                run = compile("for _ in range(count):\\n    " + work, "work", "exec")
                exec(run, {"elements": elements, "count": 1000})  # what one call holds, and the records full
                gc.collect()
                before = size()
                exec(run, {"elements": elements, "count": count})
                gc.collect()
                grown.append(size() - before)
            print(json.dumps(grown))
            """ % [(work, count) for _, work, count, _ in SIZE_ROWS], timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-2000:])
        grown = json.loads(done.stdout.decode().splitlines()[-1])
        for (label, _, _, most), size in zip(SIZE_ROWS, grown):
            with self.subTest(label):
                self.assertLess(size, most)


if __name__ == "__main__":
    unittest.main()
