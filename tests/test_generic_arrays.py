"""The generic arrays `_ArrayWrapper_<code>`: the types, element round trips
per element kind at their bounds with the converters' own errors, Python's
list semantics with the array's departures, the builtins, and the faults an
entry's answer can carry (misreported statuses, a lying length, a bulk write
that declines halfway, a source that is the array itself), and which slice
assignments the managed side is handed, an empty selection's included."""
import ast
import os
import sys
import tempfile
import unittest
import _core_objects
from support import procs, standin
from support.bad_input import Sized
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle
import zorvik.imaging as imaging
from zorvik import lumiret

generic = imaging._tiblor._generic
ARRAY = "Zorvik.Tiblor.Generic.SiApiArray_"
INSTANCES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "api", "_generic", "instances.py")


def catalogued_array_types():
    """The codes the generic catalogue gives an array type of its own (an
    array of values or of a file-format type; an input-only one has none)."""
    with open(INSTANCES, encoding="utf-8") as source:
        rows = ast.literal_eval(source.read())["instances"]
    return sorted(code for code, _, forms in rows if {"array", "format_array"} & set(forms))


def array_type(code):
    return getattr(generic, "_ArrayWrapper_" + code)


def new_array(code, length):
    """A managed array of `length` zero or null elements, wrapped as the
    array's converter wraps one the managed side hands back."""
    return _core_objects.wrap("sealed", standin.new_generic_array(code, length), array_type(code))


def filled(code, values):
    array = new_array(code, len(values))
    for index, value in enumerate(values):
        array[index] = value
    return array


class TypesTest(unittest.TestCase):
    READY = ("1C150A13", "F74F45EF", "FAEE3A42", "4FC011C9", "A987E49E", "BF619653", "AA81E28F", "A4A4219C",
             "23DE84C0", "B3A70401", "728689B6", "E2EB6BB6", "2A2B9FCC", "1D8CC1EB", "1345708E", "625B1A7D",
             "98B5B8CE", "04175F41")

    def test_every_ready_array_is_registered(self):
        for code in self.READY:
            with self.subTest(code):
                cls = array_type(code)
                self.assertEqual(cls.__name__, "_ArrayWrapper_" + code)
                self.assertEqual(cls.__module__, "zorvik.imaging._tiblor._generic")
                self.assertTrue(issubclass(cls, imaging._tiblor._interop._ArrayWrapper))
                self.assertIs(cls._qelsc2p_asserttp(), True)
        # Input-only arrays have a converter and no type.
        self.assertFalse(hasattr(generic, "_ArrayWrapper_AB001DF4"))

    def test_the_type_makes_no_array_and_takes_no_subclass_or_attribute(self):
        cls = array_type("1C150A13")
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            cls()
        with self.assertRaises(TypeError):
            type("Derived", (cls,), {})
        array = new_array("1C150A13", 2)
        for name in ("length", "other"):
            with self.assertRaises(AttributeError):
                setattr(array, name, 1)
        self.assertEqual(repr(array), "System.Int32[]")
        self.assertEqual(str(array), repr(array))

    def test_builtins(self):
        cls = array_type("1C150A13")
        ints, points = new_array("1C150A13", 1), new_array("1345708E", 1)
        self.assertTrue(cls._is_assignable(ints))
        self.assertFalse(cls._is_assignable(points))
        self.assertIsNone(cls._cast_to(None).value)
        cast = cls._cast_to(ints)
        self.assertIsInstance(cast.value, cls)
        self.assertIsNot(cast.value, ints)
        with self.assertRaisesRegex(RuntimeError, "InvalidCastException"):
            cls._cast_to(points)
        self.assertEqual((cls._cast_as(points).status, cls._cast_as(points).value), (2, None))
        with self.assertRaisesRegex(TypeError, "expects a .Net Object argument, got a int object"):
            cls._reinterpret_obj(3)
        managed_type = cls._type_of()
        self.assertEqual(standin.object_text(inline_handle(managed_type)), "System.Int32[]")


class BindingTest(unittest.TestCase):
    ENTRIES = ["SqLength", "SqContains", "SqGetItem", "SqGetItemNoCheck", "SqSetItem", "SqSetItemNoChek", "MpSetItems",
               "Reverse", "Sort", "IndexBy", "CountOf", "btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs",
               "btp_IsAssignable"]

    def run_scenario(self, code, **variables):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "binds")
            done = procs.run_python("""
                import zorvik.imaging as imaging
                generic = imaging._tiblor._generic
                """, code, ZORVIK_STANDIN_BIND_LOG=log, **variables)
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            records = standin.read_bind_log(log)
        return done.stdout.decode().splitlines(), [r for r in records if r.class_name.startswith(ARRAY)]

    def test_a_table_binds_in_order_on_first_use_and_once(self):
        out, records = self.run_scenario("""
            print(*sorted(name[len("_ArrayWrapper_"):] for name in dir(generic) if name.startswith("_ArrayWrapper_")))
            generic._ArrayWrapper_1C150A13._type_of()
            generic._ArrayWrapper_1C150A13._type_of()
            """)
        self.assertEqual(out[0].split(), catalogued_array_types())
        self.assertEqual([(r.class_name, r.method, r.status) for r in records],
                         [(ARRAY + "1C150A13", entry, 0) for entry in self.ENTRIES])

    def test_a_failed_binding_makes_the_type_unusable_for_good(self):
        out, records = self.run_scenario("""
            for attempt in range(2):
                try:
                    generic._ArrayWrapper_1C150A13()
                except TypeError as error:
                    print(error)
            """, ZORVIK_STANDIN_FAIL_BIND=ARRAY + "1C150A13:Sort")
        text = ("While initializing the host for the '%s1C150A13 (Assembly=%s)' type, an error occurred - Method "
                "'Sort' not found (error=%d)" % (ARRAY, standin.ASSEMBLY, standin.METHOD_NOT_FOUND))
        self.assertEqual(out, [text, text])
        self.assertEqual([r.method for r in records], self.ENTRIES[:9])

    def test_an_input_only_table_binds_its_assignability_entry_alone(self):
        out, records = self.run_scenario("""
            # A managed object of another type is asked about.
            try:
                imaging.imageoptions.MultiPageOptions.create_with_int_ranges(imaging.Matrix())
            except TypeError as error:
                print(error)
            """)
        self.assertEqual(out, ["can't build Array value from 'zorvik.imaging.Matrix'"])
        self.assertEqual([(r.class_name, r.method) for r in records if r.class_name.endswith("B3E2D7F2")],
                         [(ARRAY + "B3E2D7F2", "btp_IsAssignable")])


class ElementsTest(unittest.TestCase):
    # code, values that round-trip, (value, exception type, text) refused
    NUMBERS = [
        ("F74F45EF", [-128, 127], [(128, OverflowError, "value '128' is out of the INT8 range")]),
        ("FAEE3A42", [-32768, 32767], [(-32769, OverflowError, "value '-32769' is out of the INT16 range")]),
        ("1C150A13", [-2 ** 31, 2 ** 31 - 1, -1],
         [(2 ** 31, OverflowError, "value '2147483648' is out of the INT32 range"),
          (True, TypeError, "integer argument expected, got 'bool'"),
          (1.0, TypeError, "integer argument expected, got 'float'")]),
        ("4FC011C9", [0, 65535], [(65536, OverflowError, "value '65536' is out of the UINT16 range"),
                                  (-1, OverflowError, None)]),
        ("A987E49E", [0, 2 ** 32 - 1], [(2 ** 32, OverflowError, "value '4294967296' is out of the UINT32 range")]),
        ("BF619653", [-2 ** 63, 2 ** 63 - 1], [(2 ** 63, OverflowError, None)]),
        ("AA81E28F", [0, 2 ** 64 - 1], [(2 ** 64, OverflowError, None), (-1, OverflowError, None)]),
        ("A4A4219C", [0.5, -2.0], [("x", TypeError, "numeric argument expected, got 'str'")]),
        ("23DE84C0", [1e308, -0.0], [(None, TypeError, "numeric argument expected, got 'NoneType'")]),
    ]

    def check_refused(self, array, value, error, text):
        before = list(array)
        with self.assertRaises(error) as caught:
            array[0] = value
        if text is not None:
            self.assertEqual(str(caught.exception), text)
        self.assertEqual(list(array), before)

    def test_numbers_at_their_bounds(self):
        for code, values, refused in self.NUMBERS:
            with self.subTest(code):
                array = filled(code, values)
                self.assertEqual(list(array), values)
                self.assertEqual([type(item) for item in array], [type(value) for value in values])
                for value, error, text in refused:
                    self.check_refused(array, value, error, text)

    def test_numbers_cross_at_their_width(self):
        singles = filled("A4A4219C", [0.1])
        self.assertEqual(singles[0], 0.10000000149011612)
        doubles = filled("23DE84C0", [3])
        self.assertEqual((doubles[0], type(doubles[0])), (3.0, float))

    def test_strings_and_bytes(self):
        strings = filled("B3A70401", ["", "héllo \U0001F600", None])
        self.assertEqual(list(strings), ["", "héllo \U0001F600", None])
        self.check_refused(strings, 3, TypeError, "can't build String from 'int'")
        data = filled("728689B6", [bytearray(b"ab\0c"), None, b"xyz"])
        self.assertEqual(list(data), [bytearray(b"ab\0c"), None, bytearray(b"xyz")])
        self.check_refused(data, "s", TypeError, "can't build byte[] from 'str'")
        # A buffer that is not contiguous is refused by the simple request.
        self.check_refused(data, memoryview(b"abcdef")[::2], BufferError, None)

    def test_structures_are_copied_both_ways(self):
        points = filled("1345708E", [imaging.Point(1, 2)])
        first = points[0]
        first.x = 9
        self.assertEqual((points[0].x, points[0].y), (1, 2))
        self.assertIsNot(points[0], points[0])
        self.check_refused(points, None, TypeError, "can't build Point value from 'NoneType'")
        self.check_refused(points, imaging.PointF(1, 2), TypeError, "can't build Point value from 'zorvik.imaging.PointF'")

    def test_classes_by_identity(self):
        image = imaging.RasterImage.create(2, 2)
        array = filled("98B5B8CE", [image, None])
        self.assertIsNone(array[1])
        self.assertIsNot(array[0], array[0])  # a new wrapper at each read
        self.assertTrue(array[0] == image)
        self.assertEqual(array.count(None), 1)
        self.check_refused(array, 3, TypeError, "can't build Image value from 'int'")

    def test_python_implementations_come_back_themselves(self):
        class Layer(imaging.masking.result.IMaskingLayer):
            pass

        layer = Layer()
        array = filled("04175F41", [layer, None])
        self.assertIs(array[0], layer)
        self.assertIs(array[0], array[0])
        self.assertIsNone(array[1])
        self.assertIn(layer, array)

    def test_nested_arrays(self):
        inner = filled("1C150A13", [1, 2, 3])
        outer = filled("E2EB6BB6", [inner, None])
        self.assertIsInstance(outer[0], array_type("1C150A13"))
        self.assertEqual(list(outer[0]), [1, 2, 3])
        self.assertIsNone(outer[1])
        outer[0][1] = 7  # the same managed array
        self.assertEqual(inner[1], 7)
        with self.assertRaisesRegex(TypeError, "can't build Array value from 'zorvik.imaging.Point'"):
            outer[1] = imaging.Point(1, 1)
        with self.assertRaisesRegex(TypeError, "can't build Array value from '.*_ArrayWrapper_1345708E'"):
            outer[1] = filled("1345708E", [imaging.Point(1, 1)])  # not assignable to the inner array type
        self.assertIsNone(outer[1])

    def test_nested_array_items_from_python_sequences(self):
        # The inner array's converter passes a list or sequence itself; the
        # managed side reads it into a new inner array.
        point = imaging.Point
        cases = [("1D8CC1EB", "1345708E", [point(1, 1), point(2, 3)], "can't build Point value from 'str'"),
                 ("E2EB6BB6", "1C150A13", [4, 5], "integer argument expected, got 'str'"),
                 ("2A2B9FCC", "A4A4219C", [0.5, 1.5], "numeric argument expected, got 'str'")]
        for code, inner, items, refusal in cases:
            with self.subTest(code):
                outer = new_array(code, 3)
                outer[0] = list(items)
                outer[1:3] = [tuple(items[:1]), items[1:]]
                self.assertIsInstance(outer[0], array_type(inner))
                self.assertEqual([list(array) for array in outer], [items, items[:1], items[1:]])
                with self.assertRaisesRegex(RuntimeError, "PythonException.*" + refusal):
                    outer[0] = [items[0], "x"]
                self.assertEqual(list(outer[0]), items)


class ListTable:
    """An array of each of `kinds()`, (code, items), against a Python list of
    the same items (mixed into a test case).  Arrays of the UNORDERED codes
    do not sort: the managed side cannot compare their elements."""

    SAME = ["len(x)", "x[0]", "x[-1]", "x[1:4]", "x[::-2]", "x[10:]", "x[-100:2]", "x[1] in x", "x.index(x[3])",
            "x.index(x[3], 2)", "x.index(x[3], 2, 4)", "x.count(x[1])", "x + [0]", "x * 2", "2 * x", "x * 0",
            "x * -1", "list(x)", "x.copy()", "[v for v in x]", "len(x[::3])"]
    WRITES = ["x[0] = x[4]", "x[-2] = x[0]", "x[1:3] = [x[0], x[0]]", "x[::-1] = x", "x[::2] = x[1:4]", "x.reverse()"]
    SORTS = ["x.sort()", "x.sort(reverse=True)"]
    UNORDERED = ()

    def kinds(self):
        return self.KINDS

    def test_reads_match_a_list(self):
        for code, values in self.kinds():
            for expression in self.SAME:
                with self.subTest(code=code, expression=expression):
                    self.assertEqual(eval(expression, {"x": filled(code, values)}), eval(expression, {"x": values}))

    def test_writes_match_a_list(self):
        for code, values in self.kinds():
            for statement in self.WRITES + ([] if code in self.UNORDERED else self.SORTS):
                with self.subTest(code=code, statement=statement):
                    expected, array = list(values), filled(code, values)
                    exec(statement, {"x": expected})
                    exec(statement, {"x": array})
                    self.assertEqual(list(array), expected)

    def test_unordered_elements_do_not_sort(self):
        for code, values in self.kinds():
            if code in self.UNORDERED:
                with self.subTest(code):
                    array = filled(code, values)
                    with self.assertRaisesRegex(RuntimeError, "Failed to compare two elements in the array"):
                        array.sort()
                    self.assertEqual(list(array), values)


class ListSemanticsTest(ListTable, unittest.TestCase):
    # Numbers, strings, structures, classes, Python implementations of an
    # interface and nested arrays.
    UNORDERED = ("1345708E", "98B5B8CE", "04175F41", "E2EB6BB6")

    def kinds(self):
        class Layer(imaging.masking.result.IMaskingLayer):
            pass

        image, other = imaging.RasterImage.create(1, 1), imaging.RasterImage.create(2, 1)
        layer, another = Layer(), Layer()
        inner, outer = filled("1C150A13", [1]), filled("1C150A13", [2])
        return [("1C150A13", [4, 1, 3, 1, 5]), ("B3A70401", ["b", "a", "c", "a", "d"]),
                ("23DE84C0", [2.5, 0.5, 1.5, 0.5, 9.0]),
                ("1345708E", [imaging.Point(4, 0), imaging.Point(1, 1), imaging.Point(3, 0), imaging.Point(1, 1),
                              imaging.Point(5, 5)]),
                ("98B5B8CE", [image, other, None, other, image]),
                ("04175F41", [layer, another, None, another, layer]),
                ("E2EB6BB6", [inner, outer, None, outer, inner])]

    def test_departures(self):
        array = filled("1C150A13", [1, 2, 3])
        cases = [
            ("del x[0]", TypeError, "the object does not support item deletion"),
            ("del x[0:2]", TypeError, "the object does not support item deletion"),
            ("x[0:2] = [1, 2, 3]", ValueError, "attempt to assign sequence of size 3 to extended slice of size 2"),
            ("x[0:1] = iter([1])", TypeError, "must assign iterable to extended slice"),
            ("x['a']", TypeError, "list indices must be integers or slices, not str"),
            ("x[5]", IndexError, "list index out of range"),
            ("x[2 ** 40]", OverflowError, "the index (1099511627776) is out of the INT32 range"),
            ("x.index(9)", ValueError, "value is not in list"),
            ("x.index(1, 2 ** 40)", OverflowError, "the index (1099511627776) is out of the INT32 range"),
            ("x.sort(key=abs)", ValueError, "custom sorting key is not supported"),
            ("'a' in x", TypeError, "integer argument expected, got 'str'"),
            ("x.append(4)", AttributeError, None),
            ("x * sys.maxsize", MemoryError, None),
        ]
        for statement, error, text in cases:
            with self.subTest(statement):
                with self.assertRaises(error) as caught:
                    exec(statement, {"x": array, "sys": sys})
                if text is not None:
                    self.assertEqual(str(caught.exception), text)
                self.assertEqual(list(array), [1, 2, 3])

    def test_in_place_operators_rebind_to_a_list(self):
        array = filled("1C150A13", [1])
        x = array
        x += [2]
        self.assertEqual((type(x), x), (list, [1, 2]))
        x = array
        x *= 2
        self.assertEqual((type(x), x), (list, [1, 1]))
        self.assertEqual(list(array), [1])

    @unittest.skipIf(sys.version_info < (3, 12), "a Python class exports buffers from 3.12 on")
    def test_a_slice_assignment_releases_each_buffer_once_in_order_after_the_write(self):
        array, inner = new_array("728689B6", 3), new_array("728689B6", 2)
        released = []

        class Data:
            def __init__(self, name, then=None):
                self.name, self.then = name, then

            def __buffer__(self, flags):
                return memoryview(self.name.encode())

            def __release_buffer__(self, view):
                # Written before any is released; an assignment made here
                # releases its own before it returns.
                released.append((self.name, list(array)))
                if self.then is not None:
                    inner[0:2] = self.then

        array[0:3] = [Data("a", [Data("x"), Data("y")]), Data("b"), Data("c")]
        written = [bytearray(b"a"), bytearray(b"b"), bytearray(b"c")]
        # In the order the converted items go (the last first), "a"'s own
        # assignment's inside its release.
        self.assertEqual(released, [(name, written) for name in "cbayx"])
        self.assertEqual(list(inner), [bytearray(b"x"), bytearray(b"y")])
        # Many wait without costing more than their number.
        many = new_array("728689B6", 50000)
        many[0:50000] = [b"z"] * 50000
        self.assertEqual(many[49999], bytearray(b"z"))


class IterationTest(unittest.TestCase):
    """An array iterates through the managed enumerator of its code."""
    KINDS = [("1C150A13", [3, -1]), ("AA81E28F", [2 ** 64 - 1, 0]), ("23DE84C0", [0.5, -2.0]),
             ("B3A70401", ["é\U0001F600", None]), ("728689B6", [bytearray(b"a\0"), None])]

    def test_each_kind_through_the_enumerator_not_the_item_entries(self):
        for code, values in self.KINDS:
            with self.subTest(code):
                array = filled(code, values)
                handle = inline_handle(array)
                standin.clear_protocol_calls(handle)
                iterator = iter(array)
                self.assertIs(type(iterator), getattr(generic, "_IterWrapper_" + code))
                self.assertEqual(list(iterator), values)
                self.assertEqual(standin.protocol_calls(handle), [])
        points = filled("1345708E", [imaging.Point(1, 2)])
        point = next(iter(points))
        point.x = 9  # a copy, as an item read gives
        self.assertEqual(([p.x for p in points], point.y), ([1], 2))

    def test_changing_the_array_while_iterating_raises(self):
        changes = ["x[0] = 5", "x[0:2] = [7, 8]", "x.reverse()", "x.sort()"]
        for change in changes:
            with self.subTest(change):
                array = filled("1C150A13", [2, 1])
                iterator = iter(array)
                next(iterator)
                exec(change, {"x": array})
                with self.assertRaisesRegex(RuntimeError, r"InvalidOperationException\): Collection was modified"):
                    next(iterator)


class EntryAnswersTest(unittest.TestCase):
    """What an entry reports is believed only with the error indicator."""

    def points(self):
        array = filled("1345708E", [imaging.Point(1, 2), imaging.Point(3, 4)])
        return array, inline_handle(array)

    def test_a_read_that_reports_success_with_an_error_pending_leaks_nothing(self):
        array, handle = self.points()
        live = standin.live_handles()
        standin.misreport(handle, "SqGetItem", 0, raise_error=True)
        with self.assertRaisesRegex(RuntimeError, "misreported status"):
            array[0]
        self.assertEqual(standin.live_handles(), live)  # the delivered box was released

    def test_statuses_that_claim_a_failure_without_an_error(self):
        array, handle = self.points()
        for method, action in (("SqGetItem", lambda: array[0]), ("SqSetItem", lambda: array.__setitem__(0, array[1]))):
            with self.subTest(method):
                standin.misreport(handle, method, 5)
                with self.assertRaisesRegex(SystemError, method):
                    action()
        standin.misreport(handle, "SqSetItem", 0, raise_error=True)
        with self.assertRaisesRegex(RuntimeError, "misreported status"):
            array[0] = imaging.Point(5, 5)

    def test_a_negative_length_is_refused(self):
        array, handle = self.points()
        standin.bias_length(handle, -3)
        for action in (len, list, lambda a: a[0:1], lambda a: a * 2, lambda a: a.length):
            with self.assertRaises(SystemError):
                action(array)

    def test_a_step_beyond_32_bits_selects_one_element_at_most(self):
        # Such a step selects one element at most, where only its sign means
        # anything: from a managed source as from a list, and as on a generic list.
        for step, expected in ((2 ** 32, [7, 3]), (-2 ** 32, [1, 7]), (2 ** 63 - 1, [7, 3]), (-2 ** 63, [1, 7])):
            for source in (lambda: filled("1345708E", [imaging.Point(7, 7)]), lambda: [imaging.Point(7, 7)]):
                with self.subTest(step=step, source=type(source()).__name__):
                    array, _ = self.points()
                    array[::step] = source()
                    self.assertEqual([point.x for point in array], expected)
                    array[5:9:step] = filled("1345708E", [])  # an empty selection past the end
                    self.assertEqual([point.x for point in array], expected)

    def test_slice_sources_are_read_and_converted_before_any_write(self):
        array = filled("1C150A13", [1, 2, 3])
        handle = inline_handle(array)
        standin.clear_protocol_calls(handle)
        with self.assertRaisesRegex(TypeError, "integer argument expected"):
            array[0:3] = [7, 8, "x"]
        self.assertEqual(list(array), [1, 2, 3])
        self.assertFalse([call for call in standin.protocol_calls(handle) if call.startswith("SqSetItemNoChek")])

    def test_the_array_as_its_own_source(self):
        for bulk, decline in ((False, -1), (True, -1), (True, 1)):
            with self.subTest(bulk=bulk, decline=decline):
                array = filled("1C150A13", [1, 2, 3, 4])
                handle = inline_handle(array)
                standin.set_bulk(handle, bulk)
                standin.decline_after(handle, decline)
                array[::-1] = array
                self.assertEqual(list(array), [4, 3, 2, 1])

    def test_repetition_by_zero_reads_every_element(self):
        array = filled("1C150A13", [1, 2])
        handle = inline_handle(array)
        standin.clear_protocol_calls(handle)
        self.assertEqual(array * 0, [])
        self.assertEqual([call for call in standin.protocol_calls(handle) if call.startswith("SqGetItemNoCheck")],
                         ["SqGetItemNoCheck 0", "SqGetItemNoCheck 1"])

    def test_a_failed_builtin_releases_what_it_was_handed(self):
        cls, array = array_type("1C150A13"), new_array("1C150A13", 1)
        lumiret_object = _core_objects.wrap("sealed", standin.new_generic_array("1C150A13", 1), lumiret.Object)
        calls = [("btp_TypeOf", cls._type_of), ("btp_CastTo", lambda: cls._cast_to(array)),
                 ("btp_CastAs", lambda: cls._cast_as(array)),
                 ("btp_ReInterpretObj", lambda: cls._reinterpret_obj(lumiret_object))]
        standin.failures_deliver()
        try:
            for entry, call in calls:
                with self.subTest(entry):
                    live = standin.live_handles()
                    standin.throw_next(ARRAY + "1C150A13", entry, "System.InvalidOperationException", "no answer")
                    with self.assertRaisesRegex(RuntimeError, "no answer"):
                        call()
                    self.assertEqual(standin.live_handles(), live)
        finally:
            standin.failures_deliver(False)

    def test_an_assignability_failure_is_an_error_not_a_refusal(self):
        outer = new_array("E2EB6BB6", 1)
        foreign = _core_objects.wrap("sealed", standin.new_protocol_object("array"), imaging._tiblor._interop._ArrayWrapper)
        standin.throw_next(ARRAY + "1C150A13", "btp_IsAssignable", "System.InvalidOperationException", "no answer")
        with self.assertRaisesRegex(RuntimeError, "no answer"):
            outer[0] = foreign
        with self.assertRaisesRegex(TypeError, "can't build Array value from"):
            outer[0] = foreign


def property_array(owner, name, values):
    """The array a property of a new `owner` reads after it was given `values`
    (each read a new handle to the one managed array)."""
    instance = owner()
    setattr(instance, name, values)
    return getattr(instance, name)


def python_sequence(items):
    """A sequence written in Python: it stands for no managed array."""
    return Sized(len(items), items)


ITEM_BY_ITEM = ["SqSetItemNoChek 0", "SqSetItemNoChek 1", "SqSetItemNoChek 2"]
# Slice assignments to an array of three from a source of the selection's
# size: (label, key, source, how the managed side answers its bulk write, the
# entries the array sees besides its length).  A managed source is offered
# to the managed side whatever the selection, an empty one too, and its
# answer and its error count as for any; a Python one never is.
SLICE_SOURCE_ROWS = [
    ("an empty selection from a managed array", slice(1, 1), "managed", "copies", ["MpSetItems 1 0 1"]),
    ("an empty selection past the end from a managed array", slice(5, 9, 2), "managed", "copies",
     ["MpSetItems 3 0 2"]),
    ("an empty selection from a managed array the managed side declines", slice(0, 0), "managed", "declines",
     ["MpSetItems 0 0 1"]),
    ("an empty selection from a managed array whose copy raises", slice(1, 1), "managed", "raises", []),
    ("three items from a managed array", slice(0, 3), "managed", "copies", ["MpSetItems 0 3 1"]),
    ("three items from a managed array the managed side declines", slice(0, 3), "managed", "declines",
     ["MpSetItems 0 3 1"] + ITEM_BY_ITEM),
    ("three items from a managed array whose copy raises", slice(0, 3), "managed", "raises", []),
    ("an empty selection from a list", slice(1, 1), list, "copies", []),
    ("an empty selection from a tuple", slice(3, 3), tuple, "copies", []),
    ("an empty selection from a Python sequence", slice(1, 1), python_sequence, "copies", []),
    ("three items from a list", slice(0, 3), list, "copies", ITEM_BY_ITEM),
    ("three items in reverse from a tuple", slice(None, None, -1), tuple, "copies", ITEM_BY_ITEM[::-1]),
    ("three items from a Python sequence", slice(0, 3), python_sequence, "copies", ITEM_BY_ITEM),
]


class SliceSourcesTest(unittest.TestCase):
    """What a slice assignment to an array a property reads hands the
    managed side: an Int32[] (EmfText.dx_buffer) and an array of a format
    type (EmfEpsData.points)."""

    def kinds(self):
        """(code, owner, property, items before, items of a source)."""
        emf = imaging.fileformats.emf.emf.objects
        first, second, third = emf.EmfPoint28To4(), emf.EmfPoint28To4(), emf.EmfPoint28To4()
        return [("1C150A13", emf.EmfText, "dx_buffer", [1, 2, 3], [7, 8, 9]),
                ("486FA73C", emf.EmfEpsData, "points", [first, None, second], [third, first, None])]

    def test_a_managed_source_is_offered_to_the_managed_side_an_empty_selection_too(self):
        for code, owner, name, before, items in self.kinds():
            for label, key, source, answer, seen in SLICE_SOURCE_ROWS:
                with self.subTest(label, code=code):
                    array = property_array(owner, name, before)
                    handle = inline_handle(array)
                    count = len(range(*key.indices(len(before))))
                    given = property_array(owner, name, items[:count]) if source == "managed" else source(
                        items[:count])
                    standin.set_bulk(handle, answer != "declines")
                    standin.clear_protocol_calls(handle)
                    expected = list(before)
                    try:
                        if answer == "raises":
                            standin.throw_next(ARRAY + code, "MpSetItems", "System.InvalidOperationException",
                                               "no copy")
                            with self.assertRaisesRegex(RuntimeError, "no copy"):
                                array[key] = given
                        else:
                            array[key] = given
                            expected[key] = items[:count]
                    finally:
                        standin.clear_throws()
                    self.assertEqual([call for call in standin.protocol_calls(handle) if call != "SqLength"], seen)
                    self.assertEqual(list(array), expected)


if __name__ == "__main__":
    unittest.main()
