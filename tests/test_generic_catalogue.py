"""The catalogue of generic instances (api/_generic/instances.py): its totals,
the positions of the Python-sequence callback tables derived from it, and the
validator's refusals (pure Python)."""

import ast
import os
import shutil
import sys
import tempfile
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)
import generic  # noqa: E402

API = os.path.join(REPO_ROOT, "api")

# The callback tables' element types in position order, as the managed side
# was built with them: list tables 0-62 with the iterator tables behind their
# lists, then the sequence tables 63-123 in the same order.
ELEMENT_ORDER = [
    "FEEEDA53", "625B1A7D", "BEA10916", "6555472E", "1ECCFEB7", "EAF0A581", "C189B195", "E27021A2", "499ABFFB",
    "217B00B1", "4AC46A1C", "42A43F05", "C642B541", "9A223DA2", "F6F34989", "486FA73C", "7C7C896A", "CE857147",
    "12352BF7", "7803D605", "354629BA", "3713B174", "013B3C03", "147D39B3", "4AACEDD0", "D2A1E00D", "49A0DABC",
    "BED0CDEB", "B1F44FA3", "016A6CD9", "74EA2F28", "1B67E715", "F02F20AC", "6BABA6EA", "98B5B8CE", "5CFF96ED",
    "EAF7F1FF", "B3E2D7F2", "36D2EF95", "54BE9857", "1345708E", "1D8CC1EB", "A55370F3", "FB027BCC", "062F9082",
    "8857538E", "A0FB8FA6", "728689B6", "23DE84C0", "FAEE3A42", "1C150A13", "E2EB6BB6", "BF619653", "AB001DF4",
    "F74F45EF", "A4A4219C", "2A2B9FCC", "B3A70401", "4FC011C9", "A987E49E", "AA81E28F",
]
ITERATORS = {"E27021A2": 8, "1345708E": 42}


def expected_positions():
    """Position of each table name, from the element order above."""
    positions, position = {}, 0
    for code in ELEMENT_ORDER:
        positions["m_pygn_pylist_%s_pytocsfx" % code] = position
        position += 1
        if code in ITERATORS:
            positions["m_pygn_pyiter_%s_pytocsfx" % code] = position
            position += 1
    for code in ELEMENT_ORDER:
        positions["m_pygn_pyseq_%s_pytocsfx" % code] = position
        position += 1
    return positions


class GenericCatalogueTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.generic = generic.load(API)

    def test_totals(self):
        self.assertEqual(self.generic.totals(), generic.TOTALS)
        self.assertEqual(sorted(instance.code for instance in self.generic.typed_enumerables),
                         ["1345708E", "1C150A13", "98B5B8CE"])
        self.assertEqual([instance.code for instance in self.generic.of_form("icol")], ["B3A70401"])

    def test_python_type_names_are_derived_per_kind(self):
        names = [name for _, _, name in self.generic.python_types()]
        self.assertEqual(len(names), 3 + 76 + 10 + 4 + 1)
        self.assertEqual(len(set(names)), len(names))
        for name in ("_IterableWrapper_1345708E", "_IterWrapper_4559CA34", "_IterWrapper_04175F41",
                     "_ListWrapper_78C1ECB3", "_IListWrapper_E27021A2", "_IColWrapper_B3A70401"):
            self.assertIn(name, names)
        # A code without a managed collection (a nullable or a callback
        # element only) has no enumerator.
        for name in ("_IterWrapper_422E2CC8", "_IterWrapper_BEA10916", "_IListWrapper_4559CA34"):
            self.assertNotIn(name, names)

    def test_builtin_blocks_only_with_a_python_type(self):
        by_code = {instance.code: instance for instance in self.generic.instances}
        for kind, code, count in (("enumerable", "1C150A13", 5), ("enumerable", "0134E954", 1),
                                  ("enumerator", "0134E954", 5), ("list", "78C1ECB3", 26),
                                  ("ilist", "E27021A2", 19), ("ilist", "4559CA34", 15),
                                  ("icol", "B3A70401", 12), ("icol", "E27021A2", 8)):
            with self.subTest(kind=kind, code=code):
                self.assertEqual(len(self.generic.host_entries(kind, by_code[code])), count)

    def test_array_variants_are_derived_from_the_forms(self):
        arrays = {instance.code: instance for instance in self.generic.arrays}
        self.assertEqual(len(arrays), 41 + 31)
        types = dict(self.generic.array_types())
        self.assertEqual(len(types), 36 + 31)
        self.assertEqual(types["1C150A13"], "_ArrayWrapper_1C150A13")
        # full, output-only, input-only, a format array with and without a
        # converter from Python: (converter from Python, Python type, host
        # table entries, repetition by zero reads the elements)
        for code, expected in (("1C150A13", (True, True, 16, True)), ("04175F41", (False, True, 16, True)),
                               ("AB001DF4", (True, False, 1, False)), ("42A43F05", (True, True, 16, False)),
                               ("B9AAA04F", (False, True, 16, False))):
            with self.subTest(code):
                instance = arrays[code]
                self.assertEqual((instance.takes_python_array, instance.has_array_type,
                                  len(self.generic.array_host_entries(instance)), instance.repeat_by_zero_reads),
                                 expected)
        self.assertEqual(self.generic.array_host_entries(arrays["BED0CDEB"]), ("btp_IsAssignable",))
        self.assertEqual(self.generic.array_host_entries(arrays["1C150A13"])[5], "SqSetItemNoChek")
        self.assertEqual(sorted(code for code, instance in arrays.items() if instance.has("array_in")),
                         ["AB001DF4", "B3E2D7F2", "BEA10916", "BED0CDEB", "FB027BCC"])

    def test_format_array_elements_are_classes_and_interfaces(self):
        namespaces = catalogue.load()
        generic.check_array_elements(self.generic, namespaces, catalogue.Index(namespaces), totals=True)

        def block_interface(namespaces):
            gif = [data for data in namespaces if data["namespace"] == "Zorvik.Imaging.FileFormats.Gif"][0]
            return [entry for entry in gif["types"] if entry["name"] == "IGifBlock"][0]

        cases = [
            ("an interface fewer", lambda namespaces: block_interface(namespaces).update(kind="class"),
             "format arrays: 30 class elements, 1 interface elements, not 29 class elements, 2 interface elements"),
            ("a structure element", lambda namespaces: block_interface(namespaces).update(kind="structure"),
             "instance B9AAA04F: a format array's element 'FileFormats.Gif.IGifBlock' is a structure"),
        ]
        for what, change, text in cases:
            with self.subTest(what):
                namespaces = catalogue.load()
                change(namespaces)
                with self.assertRaises(generic.GenericError) as caught:
                    generic.check_array_elements(self.generic, namespaces, catalogue.Index(namespaces), totals=True)
                self.assertIn(text, str(caught.exception))

    def test_callback_positions_follow_the_element_order(self):
        tables = self.generic.callback_tables()
        self.assertEqual({table.name: position for position, table in enumerate(tables)}, expected_positions())
        spots = {0: "pylist_FEEEDA53", 63: "pyseq_FEEEDA53", 7: "pylist_E27021A2", 8: "pyiter_E27021A2",
                 70: "pyseq_E27021A2", 41: "pylist_1345708E", 42: "pyiter_1345708E", 103: "pyseq_1345708E",
                 62: "pylist_AA81E28F", 123: "pyseq_AA81E28F"}
        for position, name in spots.items():
            self.assertEqual(tables[position].name, "m_pygn_%s_pytocsfx" % name)

    def test_only_the_doc_element_tables_take_elements(self):
        slots = {table.name: [slot for slot, _ in table.slots] for table in self.generic.callback_tables()}
        self.assertEqual(slots.pop("m_pygn_pylist_E27021A2_pytocsfx"),
                         ["get_item", "set_item", "add", "insert", "remove", "contains", "index_of"])
        self.assertEqual(slots.pop("m_pygn_pyseq_E27021A2_pytocsfx"), ["get_item", "contains", "index_of"])
        self.assertEqual(slots.pop("m_pygn_pyiter_1345708E_pytocsfx"), ["iter_next"])
        self.assertEqual(slots.pop("m_pygn_pyiter_E27021A2_pytocsfx"), ["iter_next"])
        self.assertEqual(set(map(tuple, slots.values())), {("get_item",)})

    def test_every_element_is_catalogued(self):
        # A runtime type, or a type of the namespace files (of a nested
        # array or a nullable: its element's).
        index = catalogue.Index(catalogue.load())
        for instance in self.generic.instances:
            if not instance.is_runtime:
                with self.subTest(instance.code):
                    self.assertIsNotNone(index.find(".".join(generic.ROOT_NAMESPACE + (instance.base_element,))))


class ReferenceTest(unittest.TestCase):
    """A namespace file's converter or slot source must name a generic code
    that has the form it uses."""

    def test_forms_of_referenced_codes(self):
        generic_catalogue = generic.load(API)
        cases = [
            ({"result": "iterable:1C150A13"}, None),
            ({"value": "nullable:625B1A7D"}, None),
            ({"params": [("items", "ref:list:7C415AE9")]}, None),
            ({"slot_set": "ilist:4559CA34", "protocols": ["icol:4559CA34", "iterable:4559CA34"]}, None),
            ({"params": [("items", "list:4559CA34")]}, "'list:4559CA34' names no generic instance with list"),
            ({"result": "iterable:04175F41"}, "'iterable:04175F41' names no generic instance with iterable"),
            ({"value": "nullable:FAEE3A42"}, "'nullable:FAEE3A42' names no generic instance with nullable"),
            ({"slot_set": "icol:1C150A13"}, "'icol:1C150A13' names no generic instance with icol or icol_host"),
            ({"value": "icollection:0000ABCD"}, "'icollection:0000ABCD' names no generic instance with icol"),
            ({"params": [("ranges", "array:B3E2D7F2")], "result": "array:74EA2F28"}, None),
            ({"params": [("m", "array:54BE9857")]},
             "'array:54BE9857' names no generic instance with array or format_array or array_in"),
            ({"result": "array:B3E2D7F2"}, "'array:B3E2D7F2' names no generic instance with array or format_array"),
        ]
        for fields, text in cases:
            with self.subTest(fields):
                namespaces = [{"namespace": "Zorvik.Imaging", "types": [dict(fields, name="T", kind="class")]}]
                if text is None:
                    generic.check_references(generic_catalogue, namespaces)
                    continue
                with self.assertRaises(generic.GenericError) as caught:
                    generic.check_references(generic_catalogue, namespaces)
                self.assertIn(text, str(caught.exception))


class ValidatorTest(unittest.TestCase):
    """Each fault of the file is refused with a text that names it."""

    def setUp(self):
        with open(os.path.join(API, generic.FILE_PATH), encoding="utf-8") as handle:
            self.data = ast.literal_eval(handle.read())
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)

    def row(self, code):
        return [index for index, row in enumerate(self.data["instances"]) if row[0] == code][0]

    def replace(self, code, forms=None, element=None):
        index = self.row(code)
        _, old_element, old_forms = self.data["instances"][index]
        self.data["instances"][index] = (code, element or old_element, old_forms if forms is None else forms)

    def load(self):
        os.makedirs(os.path.join(self.folder, "_generic"), exist_ok=True)
        with open(os.path.join(self.folder, generic.FILE_PATH), "w", encoding="utf-8") as handle:
            handle.write(repr(self.data))
        return generic.load(self.folder)

    def test_refusals(self):
        cases = [
            ("a list fewer", lambda: self.replace("FAEE3A42", forms=("array", "sequence_callbacks")),
             "9 lists, not 10"),
            ("a typed enumerable elsewhere", lambda: self.replace("98B5B8CE", forms=("array", "sequence_callbacks")),
             "the typed enumerables are 1345708E, 1C150A13, not"),
            ("an element twice", lambda: self.replace("FAEE3A42", element="Int32"),
             "element 'Int32' is already the element of 1C150A13"),
            ("an iterator table alone", lambda: self.replace("98B5B8CE", forms=("array", "iterable",
                                                                               "iterator_callbacks")),
             "iterator_callbacks need sequence_callbacks"),
            ("an unknown form", lambda: self.replace("98B5B8CE", forms=("array", "stack")), "forms must be"),
            ("an array of nothing", lambda: self.replace("1D8CC1EB", element="Pixel[]"),
             "element 'Pixel' has no instance of its own"),
            ("a value array counted as a format array",
             lambda: self.replace("062F9082", forms=("format_array", "sequence_callbacks")), "40 value arrays, not 41"),
            ("an input-only array of no callbacks", lambda: self.replace("AB001DF4", forms=("array_in",)),
             "array_in need sequence_callbacks"),
            ("two array forms", lambda: self.replace("1C150A13", forms=("array", "array_in", "sequence_callbacks")),
             "one array form at most"),
            ("an array of arrays without a type", lambda: self.replace("1D8CC1EB", element="Matrix[]"),
             "a nested array needs an array of 'Matrix' with a Python type"),
            ("an input-only table beyond the builtins",
             lambda: self.data["templates"]["array"].update(builtins=("btp_TypeOf",)),
             "builtins must hold btp_IsAssignable"),
            ("out of order", lambda: self.data["instances"].reverse(), "sorted by generic code"),
            ("a template missing", lambda: self.data["templates"].pop("icol"), "one template per kind"),
            ("validity not led by its own table",
             lambda: self.data["templates"]["list"].update(validity=("enumerable", "list")),
             "validity must be its own host table"),
        ]
        for what, change, text in cases:
            with self.subTest(what):
                self.setUp()
                change()
                with self.assertRaises(generic.GenericError) as caught:
                    self.load()
                self.assertIn(text, str(caught.exception))

    def test_a_folder_without_its_own_uses_the_project_s(self):
        self.assertEqual(generic.load(self.folder).totals(), generic.TOTALS)


if __name__ == "__main__":
    unittest.main()
