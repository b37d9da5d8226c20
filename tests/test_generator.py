"""The generator: the same catalogue gives the same files, a second run
rewrites nothing (so an unchanged catalogue rebuilds nothing), the stand-in's
sources CMake is told of are those it writes; what it emits for small
catalogues of its own."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERATOR = os.path.join(ROOT, "tools", "generate.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)
import generate as generator  # noqa: E402
import generate_array  # noqa: E402
import generate_generic  # noqa: E402
import generate_lists  # noqa: E402
import generic  # noqa: E402
import test_catalogue as catalogue_tests  # noqa: E402
from support.catalogues import plain_class, write  # noqa: E402


def generate(target, out_dir):
    env = {k: v for k, v in os.environ.items() if k != "ZORVIK_API_DIR"}
    done = subprocess.run([sys.executable, GENERATOR, target, out_dir], env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode())


def snapshot(folder):
    files = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, "rb") as handle:
            files[name] = (handle.read(), os.stat(path).st_mtime_ns)
    return files


class GeneratorTest(unittest.TestCase):
    def test_identical_output_and_no_rewrites(self):
        for target in ("module", "standin"):
            with self.subTest(target), tempfile.TemporaryDirectory() as first, \
                    tempfile.TemporaryDirectory() as second:
                generate(target, first)
                generate(target, second)
                before = snapshot(first)
                self.assertEqual({name: text for name, (text, _) in before.items()},
                                 {name: text for name, (text, _) in snapshot(second).items()})
                generate(target, first)
                self.assertEqual(snapshot(first), before)

    def test_the_standin_sources_listed_are_those_written(self):
        env = {k: v for k, v in os.environ.items() if k != "ZORVIK_API_DIR"}
        listed = subprocess.run([sys.executable, GENERATOR, "list-standin"], env=env, stdout=subprocess.PIPE,
                                check=True).stdout.decode().split()
        with tempfile.TemporaryDirectory() as folder:
            generate("standin", folder)
            written = snapshot(folder)
        # The sources are listed; the one header is named by the build itself.
        self.assertEqual(sorted(listed), sorted(name for name in written if name.endswith(".cpp")))
        self.assertEqual([name for name in written if not name.endswith(".cpp")], ["standin_managed_classes.h"])
        classes = [name for name in written if name.startswith("standin_classes_")]
        self.assertGreater(len(classes), 1, "the classes are split")
        for name in classes:
            text = written[name][0]
            # A class of more entries than the bound has a source of its own.
            if text.count(b"const MethodEntry kMethods_") > 1:
                self.assertLessEqual(text.count(b"entry_address<"), 400, name)

    def test_usage(self):
        done = subprocess.run([sys.executable, GENERATOR, "elsewhere"], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
        self.assertEqual(done.returncode, 2)


def _overloads(first, count):
    """Entries and overloads call_NNN_Grow with distinct signatures: bit i
    of the signature number makes parameter i a double, else an int32."""
    entries, overloads = [], []
    for number in range(count):
        bits = [(first + number) >> i & 1 for i in range(6)]
        entries.append(("call_%03d_Grow" % number, "void", ("self",) + tuple("f64" if b else "i32" for b in bits)))
        overloads.append({"entry": entries[-1][0], "result": "none",
                          "params": [("a%d" % i, "double" if b else "int32") for i, b in enumerate(bits)]})
    return entries, overloads


def _class(name, code, own, first, base=None):
    entries, overloads = _overloads(first, own)
    entry = {"name": name, "code": code, "kind": "class", "converters": "none", "builtins": "class",
             "entry_count": own + 5, "entries": entries, "constructors": [],
             "methods": [{"python": "grow", "kind": "instance", "overloads": overloads}],
             "properties": [], "statics": []}
    if base:
        entry["base"] = base
    return entry


class LimitTest(unittest.TestCase):
    def test_overload_attempts(self):
        # The call path tries 32 attempts of one callable, inherited ones included.
        for own, refused in ((12, False), (13, True)):
            with self.subTest(own=own), tempfile.TemporaryDirectory() as api:
                types = [_class("Base", "1111ABCD", 20, 0), _class("Derived", "2222ABCD", own, 20, base="Base")]
                catalogue_tests.ValidatorTest.write(api, "", catalogue_tests._types_file("Zorvik.Imaging", types))
                (data,) = catalogue.load(api)
                writer = generator.TypeWriter(generator.Model([data]), data["namespace"], data["types"][1])
                if refused:
                    with self.assertRaises(catalogue.CatalogueError) as caught:
                        writer.write()
                    self.assertIn("Derived: grow has 33 overload attempts, own and inherited; the call path takes "
                                  "at most 32", str(caught.exception))
                else:
                    writer.write()

    def test_reverse_record_of_a_by_reference_boolean(self):
        # The Boolean and the list that carries it each take a slot.
        entry = generator.ReverseEntry("rwpPy_x", "x", "Method", [("ByRefBool", None, "int32_t"),
                                                                ("Int32", None, "int32_t")])
        self.assertEqual(entry.slot_count, 4)


DEEP = "Zorvik.Imaging.FileFormats.Tiff.FileManagement.BigTiff"


def model_of(namespaces):
    """The generator's model of a catalogue tree {relative dir: (namespace,
    types)}."""
    with tempfile.TemporaryDirectory() as api:
        for relative, (namespace, types) in namespaces.items():
            write(api, relative, {"namespace": namespace, "enumerations": [], "types": types})
        return generator.Model(catalogue.load(api))


def type_source(model, name):
    """The module C++ of the catalogued type `name` (qualified)."""
    namespace, entry = model.types[name]
    return "\n".join(generator.TypeWriter(model, namespace, entry).write())


def _saving(name, code, converter, **keys):
    """A class whose one method, save, takes a `converter`."""
    return plain_class(name, code, entry_count=6, entries=[("call_000_Save", "void", ("self", "handle"))],
                       methods=[{"python": "save", "kind": "instance", "overloads": [
                           {"entry": "call_000_Save", "params": [("value", converter)], "result": "none"}]}],
                       **keys)


class EmittedTest(unittest.TestCase):
    def assert_emitted(self, row, source):
        with self.subTest(row):
            self.assertIn(row, source)

    def test_deep_namespace_and_same_short_names(self):
        # Two classes named Holder; the deep one is read last, yet the user's
        # qualified base is the root's.
        user = plain_class("User", "9999ABCD", base="Zorvik.Imaging.Holder")
        model = model_of({"": ("Zorvik.Imaging", [plain_class("Holder", "5678ABCD")]),
                          os.path.join("fileformats", "tiff", "filemanagement", "bigtiff"):
                              (DEEP, [plain_class("Holder", "5678ABCE"), user])})
        sequence = generator.sequence_source(model)
        self.assertIn('{TypeKind::Class, ZORVIK_SUBMODULE("zorvik.imaging.fileformats.tiff.filemanagement.bigtiff"), '
                      '"User", &wrpPy_tyds_9999ABCD_User,', sequence)
        self.assertIn('{TypeKind::Class, ZORVIK_SUBMODULE("zorvik.imaging"), "Holder", &wrpPy_tyds_5678ABCD_Holder,',
                      sequence)
        source = type_source(model, DEEP + ".User")
        self.assertIn('"zorvik.imaging.fileformats.tiff.filemanagement.bigtiff.User", false, '
                      '&wrpPy_tyds_5678ABCD_Holder,', source)
        self.assertIn("kReports_9999ABCD[] = {wrpPy_bltp_5678ABCD_Holder_is_not_valid}", source)

    def test_inherited_overloads_merge_by_kind(self):
        def overload(entry, *params):
            return {"entry": entry, "params": [("p%d" % i, c) for i, c in enumerate(params)], "result": "none"}

        def method(python, kind, *overloads):
            if kind == "mixed":
                return {"python": python, "kind": kind, "static_overloads": [overloads[0]],
                        "instance_overloads": [overloads[1]]}
            return {"python": python, "kind": kind, "overloads": list(overloads)}

        base = plain_class("Holder", "5678ABCD", entry_count=9, entries=[
            ("call_000_Save", "void", ("self", "i32")), ("call_000_Grow", "void", ("i32", "i32")),
            ("call_001_Grow", "void", ("self", "f64")), ("call_000_Clear", "void", ("self", "i32"))], methods=[
            method("save", "instance", overload("call_000_Save", "int32")),
            method("grow", "mixed", overload("call_000_Grow", "int32", "int32"), overload("call_001_Grow", "double")),
            method("clear", "instance", overload("call_000_Clear", "int32"))])
        derived = plain_class("User", "9999ABCD", base="Holder", entry_count=9, entries=[
            ("call_000_Save", "void", ("f64",)), ("call_000_Grow", "void", ("f64", "f64")),
            ("call_001_Grow", "void", ("self", "i32")), ("call_000_Clear", "void", ("self",))], methods=[
            method("save", "static", overload("call_000_Save", "double")),
            method("grow", "mixed", overload("call_000_Grow", "double", "double"), overload("call_001_Grow", "int32")),
            method("clear", "noargs", overload("call_000_Clear"))])
        model = model_of({"": ("Zorvik.Imaging", [base, derived])})
        save, grow, clear = derived["methods"]

        def tried(attempts):
            return [(owner["name"], overload["entry"]) for overload, owner in attempts]

        # A static save never tries the base's instance one, a no-argument
        # clear never one with parameters; each form of a mixed method
        # inherits the base's form of its kind.
        self.assertEqual(tried(model.attempts(derived, "save", "static", save["overloads"])),
                         [("User", "call_000_Save")])
        self.assertEqual(tried(model.attempts(derived, "clear", "noargs", clear["overloads"])),
                         [("User", "call_000_Clear")])
        static, instance = model.mixed_attempts(derived, grow)
        self.assertEqual(tried(static), [("User", "call_000_Grow"), ("Holder", "call_000_Grow")])
        self.assertEqual(tried(instance), [("User", "call_001_Grow"), ("Holder", "call_001_Grow")])

    def test_slots_of_a_generic_instance_name_its_functions(self):
        # A list whose slots, methods and validity come from the generic list
        # of 4559CA34, and one iterating a generic enumerable.
        generic_list = plain_class("XList", "9999ABCD", slot_set="ilist:4559CA34", protocol_methods=["sort", "append"],
                                   protocol_properties=["length"],
                                   protocols=["ilist:4559CA34", "icol:4559CA34", "iterable:4559CA34"])
        iterated = plain_class("XIterated", "8888ABCD", iter_slot="iterable:04175F41", protocols=["iterable:04175F41"])
        model = model_of({"": ("Zorvik.Imaging", [generic_list, iterated])})
        source = type_source(model, "XList")
        for row in ('{"sort", fn_keywords_method(wrpPygn_bltp_4559CA34_ilist_sort), METH_VARARGS | METH_KEYWORDS, '
                    'nullptr}', '{"append", wrpPygn_bltp_4559CA34_icol_append, METH_O, nullptr}',
                    '{"length", wrpPygn_bltp_4559CA34_icol_length, nullptr, nullptr, nullptr}',
                    "PyMappingMethods kMapping_9999ABCD = {wrpPygn_bltp_4559CA34_icol_sq_length, "
                    "wrpPygn_bltp_4559CA34_ilist_mp_subscript, wrpPygn_bltp_4559CA34_ilist_mp_ass_subscript};",
                    "&kSequence_9999ABCD, &kMapping_9999ABCD, wrpPygn_bltp_4559CA34_iterable_tp_iter});",
                    "kReports_9999ABCD[] = {wrpPygn_bltp_4559CA34_ilist_is_not_valid, "
                    "wrpPygn_bltp_4559CA34_icol_is_not_valid, wrpPygn_bltp_4559CA34_iterable_is_not_valid}"):
            self.assert_emitted(row, source)
        self.assertIn("nullptr, nullptr, wrpPygn_bltp_04175F41_iterable_tp_iter});", type_source(model, "XIterated"))

    def test_slot_sets_of_a_code_with_host_tables_are_built(self):
        # XmpCollection and XmpArray take the slots of IXmpType's list and
        # collection interfaces, which only serve other types: the thin
        # functions are emitted over the code's description and both join.
        # CmxLayer's list interface is a type of its own: no slot set.
        model = generator.Model(catalogue.load())
        for form, code, built in (("ilist", "4559CA34", True), ("icol", "4559CA34", True),
                                  ("ilist", "16899D9A", False)):
            with self.subTest(form=form, code=code):
                self.assertIs(generate_generic.slot_built(model, form, code), built)
        source = generate_lists.source(model)
        for row in ("PyObject *wrpPygn_bltp_4559CA34_ilist_sq_item(PyObject *self, Py_ssize_t a0) "
                    "{ return zorvik::fn_generic_list_sq_item(g_ilist_4559CA34, self, a0); }",
                    "Py_ssize_t wrpPygn_bltp_4559CA34_icol_sq_length(PyObject *self) "
                    "{ return zorvik::fn_generic_list_sq_length(g_icol_4559CA34, self); }",
                    "bool wrpPygn_bltp_4559CA34_ilist_is_not_valid(const char *&reason) {",
                    "const zorvik::GenericList g_ilist_4559CA34 = {wrpPygn_elem_4559CA34, kilistKind, "
                    "g_ilist_table_4559CA34, &g_icol_table_4559CA34, g_ilist_state_4559CA34, nullptr};"):
            self.assert_emitted(row, source)
        self.assertNotIn("_IListWrapper_4559CA34", source)

    def test_a_slot_source_the_module_does_not_build_is_refused(self):
        # CmxLayer's list interface is a type of its own and the String
        # collection interface has no host table: neither lends its slots.
        for key, value, source in (("slot_set", "ilist:16899D9A", "ilist:16899D9A"),
                                   ("protocols", ["icol:B3A70401"], "icol:B3A70401")):
            with self.subTest(source):
                with self.assertRaises(catalogue.CatalogueError) as caught:
                    model_of({"": ("Zorvik.Imaging", [plain_class("XList", "9999ABCD", **{key: value})])})
                self.assertEqual(str(caught.exception), "XList: the module builds no slot source " + source)

    def test_an_element_no_file_catalogues_is_refused(self):
        # A catalogue of one class describes none of the library's element
        # types: what would emit their code refuses, never leaves it out.
        model = model_of({"": ("Zorvik.Imaging", [plain_class("User", "9999ABCD")])})
        first = next(instance for instance in model.generic.instances if not instance.is_runtime)
        for emit in (generate_generic.elements_source, generate_generic.iteration_source,
                     generator.generic_callbacks_source, generate_array.arrays_source, generate_lists.source):
            with self.subTest(emit.__name__):
                with self.assertRaises(generic.GenericError) as caught:
                    emit(model)
                self.assertRegex(str(caught.exception), r"^instance [0-9A-F]{8}: element '[A-Za-z.]+' is no type of "
                                                        r"the catalogue$")
        with self.assertRaisesRegex(generic.GenericError, "^instance %s: element %r" % (first.code, first.element)):
            generate_generic.elements_source(model)

    def test_reverse_entries_of_a_member_once(self):
        # IJpeg redeclares IHas's property and reaches IMeta's twice (through
        # IHas and directly): each member has one reverse entry.
        def interface(name, code, bases, *properties):
            entries = [entry for prop in properties for entry in (
                ("get_" + prop, "i32", ("self",)), ("set_" + prop, "void", ("self", "i32")))]
            return {"name": name, "code": code, "kind": "interface", "bases": bases, "converters": "none",
                    "builtins": "interface", "entry_count": 6 + len(entries), "entries": entries, "methods": [],
                    "properties": [{"python": catalogue.snake_case(prop), "get": "get_" + prop,
                                    "set": "set_" + prop, "value": "int32"} for prop in properties]}
        jpeg = interface("IJpeg", "AAAA0003", ["IHas", "IMeta"], "ExifData")
        model = model_of({"": ("Zorvik.Imaging", [interface("IMeta", "AAAA0001", [], "Metadata"),
                                                  interface("IHas", "AAAA0002", ["IMeta"], "ExifData"), jpeg])})
        self.assertEqual([entry.name for entry in model.reverse_entries(jpeg)],
                         ["rwpPy_pafn_AAAA0003_IJpeg_000_%s_%s" % (how, name)
                          for name in ("exif_data", "metadata") for how in ("get", "set")])

    def test_order_puts_bases_of_later_files_first(self):
        model = model_of({"": ("Zorvik.Imaging", [plain_class("Derived", "9999ABCD", base="Holder")]),
                          "xmp": ("Zorvik.Imaging.Xmp", [plain_class("Holder", "5678ABCE")])})
        sequence = generator.sequence_source(model)
        self.assertLess(sequence.index('"Holder"'), sequence.index('"Derived"'))


if __name__ == "__main__":
    unittest.main()
