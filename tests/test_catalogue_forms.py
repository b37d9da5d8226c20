"""Member forms of a small test catalogue: the validator admits them, the
generator emits their rows, and the module source it writes compiles."""
import ast
import os
import shutil
import subprocess
import sys
import sysconfig
import tempfile
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)

GENERATOR = os.path.join(REPO_ROOT, "tools", "generate.py")


def _members(count):
    return [("M%d" % value, value) for value in range(count)]


def _enumeration(name, code, underlying, members):
    return {"name": name, "code": code, "base": "IntEnum", "underlying": underlying, "converters": "both",
            "member_count": len(members), "members": members}


def _overload(entry, params, result):
    return {"entry": entry, "params": params, "result": result}


# A marker interface: no members, so no reverse entries.
MARKER = {"name": "IMarked", "code": "7E570030", "kind": "interface", "bases": [], "converters": "none",
          "builtins": "interface", "entry_count": 6, "entries": [], "methods": [], "properties": []}

# By-reference and out lists of a structure, and a by-reference Boolean.
CELL = {
    "name": "Cell", "code": "7E570020", "kind": "structure", "converters": "both", "builtins": "structure",
    "entry_count": 11,
    "entries": [
        ("ctor_000_Cell", "handle", ()),
        ("call_000_Add", "void", ("variant", "variant", "out_handle")),
        ("call_000_TryParse", "i32", ("string", "out_handle")),
        ("call_000_Toggle", "void", ("i32", "out_i32")),
    ],
    "constructors": [{"entry": "ctor_000_Cell", "params": []}],
    "methods": [
        {"python": "add", "kind": "static",
         "overloads": [_overload("call_000_Add", [("a", "Cell"), ("result", "ref:Cell")], "none")]},
        {"python": "try_parse", "kind": "static",
         "overloads": [_overload("call_000_TryParse", [("s", "string"), ("result", "out:Cell")], "bool")]},
        {"python": "toggle", "kind": "static",
         "overloads": [_overload("call_000_Toggle", [("flag", "ref:bool")], "none")]},
    ],
    "properties": [],
    "statics": [],
}

# Members run on another type's table: a task interface's, shared by a class.
TASK = {
    "name": "ITask", "code": "7E570040", "kind": "sealed_interface", "converters": "none",
    "builtins": "sealed_interface", "entry_count": 10,
    "entries": [
        ("call_000_Run", "void", ("self",)),
        ("call_000_Wait", "void", ("self", "i32")),
        ("get_Busy", "i32", ("self",)),
        ("get_Level", "i32", ("self",)),
        ("set_Level", "void", ("self", "i32")),
    ],
    "constructors": [],
    "methods": [
        {"python": "run", "kind": "noargs", "overloads": [_overload("call_000_Run", [], "none")]},
        {"python": "wait", "kind": "instance", "overloads": [_overload("call_000_Wait", [("ms", "int32")], "none")]},
    ],
    "properties": [
        {"python": "busy", "get": "get_Busy", "set": None, "value": "bool"},
        {"python": "level", "get": "get_Level", "set": "set_Level", "value": "int32"},
    ],
    "statics": [],
}
TASK_USER = {
    "name": "TaskUser", "code": "7E570050", "kind": "class", "converters": "none", "builtins": "class",
    "entry_count": 5, "entries": [], "constructors": [], "methods": [], "properties": [], "statics": [],
    "shared_owners": ["ITask"], "shared_methods": ["run", "wait"], "shared_properties": ["busy", "level"],
}

# Slots of the type's own indexer and of the enumerable protocol: an item
# slot alone, and an iteration slot alone.
PIECE = dict(MARKER, name="IPiece", code="7E570031", converters="both")
PIECES = {
    "name": "Pieces", "code": "7E570060", "kind": "class", "converters": "none", "builtins": "class",
    "disposable": True, "protocols": ["iterable", "idisposable"], "entry_count": 6,
    "entries": [("btp_SqGetItem", "i32", ("self", "i32", "out_variant"))],
    "constructors": [], "methods": [], "properties": [], "statics": [],
    "item_slot": {"entry": "btp_SqGetItem", "value": "IPiece"}, "iter_slot": "iterable",
}
PACKAGE = {
    "name": "Package", "code": "7E570070", "kind": "class", "converters": "none", "builtins": "class",
    "protocols": ["iterable"], "iter_slot": "iterable", "entry_count": 5, "entries": [],
    "constructors": [], "methods": [], "properties": [], "statics": [],
}

FORMS_DIR = os.path.join("fileformats", "tga")
FORMS = {
    "namespace": "Zorvik.Imaging.FileFormats.Tga",  # of the package tree, nothing catalogued in it yet
    "enumerations": [
        # Values at the edges of their underlying types.
        _enumeration("HighBits", "7E570001", "UInt32", [("LOW", 0), ("HIGH", 1 << 31), ("TOP", (1 << 32) - 1)]),
        _enumeration("Below", "7E570002", "Int32", [("MINUS_ONE", -1), ("LEAST", -(1 << 31))]),
        _enumeration("Full", "7E570003", "Byte", _members(256)),
        # Nested in a type: entered in its dictionary.
        dict(_enumeration("Mode", "7E570004", "Int32", [("ON", 1)]), owner="FormsHolder"),
    ],
    "types": [CELL, MARKER, TASK, TASK_USER, PIECE, PIECES, PACKAGE, {
        "name": "FormsHolder", "code": "7E570010", "kind": "class", "converters": "both", "builtins": "class",
        "entry_count": 23,
        "entries": [
            ("ctor_000_FormsHolder", "handle", ()),
            ("call_000_create_with_double", "handle", ("f64",)),
            ("call_000_Get_BlurMotion", "void", ("self", "out_u32")),
            ("call_000_GetHolders", "void", ("self", "out_handle")),
            ("call_000_Now", "void", ("out_datetime",)),
            ("call_000_Fill", "i32", ("self", "out_guid")),
            ("call_000_Span", "i64", ("self", "i64")),
            ("call_000_Open", "void", ("self", "i32", "guid")),
            ("call_000_Items", "void", ("self", "variant")),
            ("get_Red", "u8", ("self",)),
            ("get_Width", "u32", ("self",)),
            ("set_Width", "void", ("self", "u16")),
            ("get_Sampling", "object", ("self",)),
            ("set_Sampling", "void", ("self", "bytes")),
            ("get_Level", "void", ("self", "out_nullable_word")),
            ("set_Level", "void", ("self", "nullable_word")),
            ("getsa_Identity", "void", ("out_guid",)),
            ("getsa_Big", "u64", ()),
        ],
        "constructors": [{"entry": "ctor_000_FormsHolder", "params": []}],
        "methods": [
            {"python": "create_with_double", "kind": "static",
             "overloads": [_overload("call_000_create_with_double", [("value", "double")], "FormsHolder")]},
            {"python": "get_blur_motion", "kind": "instance",
             "overloads": [_overload("call_000_Get_BlurMotion", [("motion", "out:HighBits")], "none")]},
            {"python": "get_holders", "kind": "instance",
             "overloads": [_overload("call_000_GetHolders", [("holders", "out:FormsHolder")], "none")]},
            {"python": "now", "kind": "static_noargs", "overloads": [_overload("call_000_Now", [], "datetime")]},
            {"python": "fill", "kind": "noargs", "overloads": [_overload("call_000_Fill", [], "uuid")]},
            {"python": "span", "kind": "instance",
             "overloads": [_overload("call_000_Span", [("length", "timespan")], "timespan")]},
            {"python": "open", "kind": "instance",
             "overloads": [_overload("call_000_Open", [("mode", "file_mode"), ("key", "uuid")], "none")]},
            {"python": "items", "kind": "instance",
             "overloads": [_overload("call_000_Items", [("items", "list:1C150A13")], "none")]},
        ],
        "properties": [
            {"python": "red", "get": "get_Red", "set": None, "value": "uint8"},
            {"python": "width", "get": "get_Width", "set": "set_Width", "value": "uint32", "set_value": "uint16"},
            {"python": "sampling", "get": "get_Sampling", "set": "set_Sampling", "value": "bytes"},
            # A nullable Boolean: its records are one word.
            {"python": "level", "get": "get_Level", "set": "set_Level", "value": "nullable:422E2CC8"},
        ],
        "statics": [
            {"python": "identity", "entry": "getsa_Identity", "value": "uuid"},
            {"python": "big", "entry": "getsa_Big", "value": "uint64"},
        ],
    }],
}

# A reverse entry of nine arguments, where the root namespace holds the place
# of IColorConverter.
WIDE_INTERFACE = {
    "name": "IColorConverter", "code": "619B5036", "kind": "interface", "bases": [], "converters": "both",
    "builtins": "interface", "entry_count": 7,
    "entries": [("call_000_Convert", "i32", ("self",) + ("i32",) * 10)],
    "methods": [{"python": "convert", "kind": "instance",
                 "overloads": [_overload("call_000_Convert", [("v%d" % i, "int32") for i in range(10)], "int32")]}],
    "properties": [],
}


class FormsCatalogue:
    """A copy of api/ with the test namespace, and what changes it."""

    def __init__(self, folder):
        self.api = os.path.join(folder, "api")
        shutil.copytree(os.path.join(REPO_ROOT, "api"), self.api)
        self.write(FORMS_DIR, FORMS)

    def write(self, below, data):
        folder = os.path.join(self.api, below)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, catalogue.FILE_NAME), "w", encoding="utf-8") as out:
            out.write(repr(data))

    def root(self):
        with open(os.path.join(self.api, catalogue.FILE_NAME), encoding="utf-8") as handle:
            return ast.literal_eval(handle.read())

    def generate(self, target, out_dir):
        env = dict(os.environ, ZORVIK_API_DIR=self.api)
        done = subprocess.run([sys.executable, GENERATOR, target, out_dir], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if done.returncode != 0:
            raise AssertionError(done.stderr.decode())
        files = {}
        for name in os.listdir(out_dir):
            with open(os.path.join(out_dir, name), encoding="utf-8") as handle:
                files[name] = handle.read()
        return files


def _compile(folder, source):
    """Compiles one generated source as the build does (syntax and types)."""
    include = sysconfig.get_paths()["include"]
    done = subprocess.run([os.environ.get("CXX", "c++"), "-std=c++17", "-fsyntax-only", "-I", REPO_ROOT,
                           "-I", folder, "-I", include, os.path.join(folder, source)],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.returncode, done.stderr.decode()


class FormsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.forms = FormsCatalogue(cls.folder)
        cls.out = os.path.join(cls.folder, "module")
        cls.files = cls.forms.generate("module", cls.out)
        cls.standin_out = os.path.join(cls.folder, "standin")
        cls.forms.generate("standin", cls.standin_out)
        cls.source = cls.files["ns_fileformats_tga_0.cpp"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_rows_of_each_form(self):
        rows = [
            # static method without arguments: the interpreter's no-argument texts
            '{"now", zorvik::method_noargs<',
            "METH_NOARGS | METH_STATIC, nullptr}",
            # out lists: the value stored through its type's converter
            "{fn_conv_py_orefpar_to_clr_orefpar, zorvik::ParamTarget::OutList, {zorvik::ResultKind::U32Conv, 0, "
            "reinterpret_cast<const void *>(&wrpPy_conv_clr_to_py_7E570001_HighBits)}}",
            "{fn_conv_py_orefpar_to_clr_orefpar, zorvik::ParamTarget::OutList, {zorvik::ResultKind::HandleConv, "
            "kVariantRefHandle, reinterpret_cast<const void *>(&wrpPy_conv_clr_to_py_7E570010_FormsHolder)}}",
            # records the entry fills, the i32 it also returns unread
            "{zorvik::ResultKind::OutGuid, 0, nullptr}",
            "{zorvik::ResultKind::OutDateTime, 0, nullptr}",
            "{fn_conv_py_datetimedelta_to_clr_timespan, zorvik::ParamTarget::Value}",
            "{zorvik::ResultKind::TimeSpan, 0, nullptr}",
            "{wrpPy_convqref_py_to_clr_10A568E3_FileMode, zorvik::ParamTarget::Value}, "
            "{fn_conv_py_uuid_to_clr_guid, zorvik::ParamTarget::Value}",
            # a setter of its own width; a byte-array setter holds its buffer
            '"width", 10, zsig_u32__self, {zorvik::ResultKind::UInt32, 0, nullptr}, 11, zsig_void__self_u16, '
            "fn_conv_py_ulong_to_clr_uint16, zorvik::ParamTarget::Value}",
            "zsig_void__self_bytes, fn_conv_py_bytes_to_clr_bytes, zorvik::ParamTarget::Buffer}",
            '"red", 9, zsig_u8__self, {zorvik::ResultKind::UInt8, 0, nullptr}, -1',
            # a by-reference structure: its element converter, and how its output is stored
            "{fn_conv_py_parbyref_to_clr_parbyref, zorvik::ParamTarget::ByRef, {zorvik::ResultKind::HandleConv, "
            "kVariantStcHandle, reinterpret_cast<const void *>(&wrpPy_conv_clr_to_py_7E570020_Cell)}, "
            "wrpPy_conv_py_to_clr_7E570020_Cell}",
            # a by-reference Boolean: item 0 passes as an i32, the out i32 is stored as a bool
            "{fn_conv_py_parbyref_to_clr_parbyref, zorvik::ParamTarget::ByRef, {zorvik::ResultKind::Bool, 0, "
            "nullptr}, fn_conv_py_bool_to_clr_bool}",
            "{zorvik::ResultKind::UInt64, 0, nullptr}",
        ]
        for row in rows:
            with self.subTest(row):
                self.assertIn(row, self.source)
        # Enumeration values at the edges, as their underlying bit patterns.
        for member in ('{"HIGH", 2147483648u}', '{"TOP", 4294967295u}', '{"LEAST", 18446744071562067968u}',
                       '{"M255", 255u}'):
            self.assertIn(member, self.source)
        # A marker interface is registered and adds no reverse entry.
        self.assertIn('{TypeKind::Interface, ZORVIK_SUBMODULE("zorvik.imaging.fileformats.tga"), "IMarked"', self.files["type_sequence.cpp"])
        self.assertNotIn("IMarked", self.files["reverse_table.cpp"])
        # A ready generic list's converter is built: the method takes it.
        self.assertIn('{"items", zorvik::as_cfunction(zorvik::method_fastcall<', self.source)
        self.assertIn("{{wrpPygn_conv_py_to_clr_list_1C150A13, zorvik::ParamTarget::Value}}", self.source)
        self.assertIn("void zsig_void__variant_ref_variant(void *entry, ArgSlot *a, [[maybe_unused]] ArgValue *r) "
                      "{ reinterpret_cast<void (*)(VariantArg *, VariantArg *, void **)>(entry)(&a[0].value.va, "
                      "&a[1].value.va, &a[1].out.h); }", self.files["thunks.cpp"])
        self.assertIn("void zsig_void__ref_i32(void *entry, ArgSlot *a, [[maybe_unused]] ArgValue *r) "
                      "{ reinterpret_cast<void (*)(int32_t, int32_t *)>(entry)(a[0].value.i32, &a[0].out.i32); }",
                      self.files["thunks.cpp"])
        self.assertIn("void zsig_i32__self_out_guid(void *entry, ArgSlot *a, [[maybe_unused]] ArgValue *r) "
                      "{ r->i32 = reinterpret_cast<int32_t (*)(void *, uint8_t *)>(entry)(a[0].value.h, "
                      "a[1].value.guid); }", self.files["thunks.cpp"])

    def test_members_shared_from_another_table(self):
        # The owner exports each shared member's function by name and lists
        # that very function itself; the sharing type lists it in its own
        # tables, and its validity folds in the owner's.
        exported = [
            "PyObject *wrpPy_htfn_7E570040_ITask_000_run(PyObject *self, PyObject *unused) "
            "{ return zorvik::method_noargs<",
            "PyObject *wrpPy_htfn_7E570040_ITask_000_wait(PyObject *self, PyObject *const *items, Py_ssize_t count, "
            "PyObject *kwnames) { return zorvik::method_fastcall<",
            "PyObject *wrpPy_phfn_7E570040_ITask_000_get_busy(PyObject *self, void *) "
            "{ return zorvik::fn_property_get(self, &kProperties_7E570040[0]); }",
            "int wrpPy_phfn_7E570040_ITask_000_set_level(PyObject *self, PyObject *value, void *) "
            "{ return zorvik::fn_property_set(self, value, &kProperties_7E570040[1]); }",
        ]
        rows = [
            '{"run", wrpPy_htfn_7E570040_ITask_000_run, METH_NOARGS, nullptr}',
            '{"wait", zorvik::as_cfunction(wrpPy_htfn_7E570040_ITask_000_wait), METH_FASTCALL | METH_KEYWORDS, '
            'nullptr}',
            '{"busy", wrpPy_phfn_7E570040_ITask_000_get_busy, nullptr, nullptr, nullptr}',
            '{"level", wrpPy_phfn_7E570040_ITask_000_get_level, wrpPy_phfn_7E570040_ITask_000_set_level, nullptr, '
            'nullptr}',
            "kReports_7E570050[] = {wrpPy_bltp_7E570040_ITask_is_not_valid}",
        ]
        owner, user = self.source.split("// TaskUser (7E570050)")
        for text in exported:
            with self.subTest(text):
                self.assertIn(text, owner)
                self.assertIn(text.split(" {")[0] + ";", self.files["generated_declarations.h"])
        self.assertIn('{"run", wrpPy_htfn_7E570040_ITask_000_run, METH_NOARGS, nullptr}', owner)
        for row in rows:
            with self.subTest(row):
                self.assertIn(row, user)

    def test_slots_of_an_indexer_and_of_a_protocol(self):
        pieces = self.source.split("// Pieces (7E570060)")[1].split("// Package (7E570070)")[0]
        # The item slot alone (no length: a negative index reaches the
        # managed side), the enumerable protocol's iteration; the disposable
        # protocol's report placed after the enumerable's.
        for row in ("const zorvik::ItemSlotDescription kItem_7E570060{wrpPy_tyif_7E570060_Pieces, 0, "
                    "zsig_i32__self_i32_out_variant, {zorvik::ResultKind::OutVariantConv, 0, "
                    "reinterpret_cast<const void *>(&wrpPy_conv_clr_to_py_7E570031_IPiece)}};",
                    "PySequenceMethods kSequence_7E570060 = {nullptr, nullptr, nullptr, "
                    "zorvik::sequence_item<kItem_7E570060>};",
                    "kMethods_7E570060, nullptr, &kSequence_7E570060, nullptr, wrpPye_bltp_iterable_iter});",
                    "kReports_7E570060[] = {wrpPye_bltp_iterable_is_not_valid, wrpPye_bltp_idisposable_is_not_valid}"):
            with self.subTest(row):
                self.assertIn(row, pieces)
        package = self.source.split("// Package (7E570070)")[1]
        self.assertIn("kMethods_7E570070, nullptr, nullptr, nullptr, wrpPye_bltp_iterable_iter});", package)

    def test_nested_enumeration_after_its_owner(self):
        rows = self.files["type_sequence.cpp"].splitlines()
        owner = next(i for i, row in enumerate(rows) if '"FormsHolder", &wrpPy_tyds_7E570010_FormsHolder' in row)
        nested = rows.index('    {TypeKind::NestedEnumeration, ZORVIK_SUBMODULE("zorvik.imaging.fileformats.tga"), "Mode", &wrpPy_tyds_7E570010_FormsHolder, nullptr, '
                            'wrpPy_eypi_7E570004_Mode, &wrpPy_tyds_7E570004_Mode, nullptr, nullptr, '
                            '"zorvik.imaging.fileformats.tga.FormsHolder+Mode"},')
        self.assertLess(owner, nested)
        self.assertIn('"zorvik.imaging.fileformats.tga.FormsHolder+Mode"', self.source)

    def test_generated_sources_compile(self):
        sources = [(self.out, name) for name in ("ns_fileformats_tga_0.cpp", "thunks.cpp", "type_sequence.cpp")] + \
                  [(self.standin_out, name) for name in sorted(os.listdir(self.standin_out))
                   if name.startswith("standin_classes_") or name == "standin_reverse.cpp"]
        for folder, source in sources:
            with self.subTest(source):
                status, errors = _compile(folder, source)
                self.assertEqual(status, 0, errors)

    def test_reverse_limit_follows_the_widest_entry(self):
        # The catalogue's widest is IColorConverter.convert (nine arguments);
        # widening it to ten widens the runtime's argument arrays with it.
        self.assertIn("#define ZORVIK_REVERSE_MAX_PARAMS 9\n", self.files["generated_limits.h"])
        root = self.forms.root()
        root["types"] = [WIDE_INTERFACE if entry["name"] == "IColorConverter" else entry for entry in root["types"]]
        with tempfile.TemporaryDirectory() as folder:
            wide = FormsCatalogue(folder)
            wide.write(".", root)
            files = wide.generate("module", os.path.join(folder, "module"))
            standin = wide.generate("standin", os.path.join(folder, "standin"))
        self.assertIn("#define ZORVIK_REVERSE_MAX_PARAMS 10\n", files["generated_limits.h"])
        self.assertIn("rwpPy_mtfn_619B5036_IColorConverter_000_convert", files["reverse_table.cpp"])
        self.assertIn('"rwpPy_mtfn_619B5036_IColorConverter_000_convert", "int32_t int32_t int32_t int32_t '
                      'int32_t int32_t int32_t int32_t int32_t int32_t", "int32_t", 10, 11',
                      standin["standin_reverse.cpp"])


class FormsValidatorTest(unittest.TestCase):
    """Each form's rule refuses its misuse."""

    def load(self, change, index=7, key="types", data=None):
        data = data or ast.literal_eval(repr(FORMS))
        change(data[key][index])  # types: Cell, IMarked, ITask, TaskUser, IPiece, Pieces, Package, FormsHolder
        with tempfile.TemporaryDirectory() as folder:
            forms = FormsCatalogue(folder)
            forms.write(FORMS_DIR, data)
            with self.assertRaises(catalogue.CatalogueError) as caught:
                catalogue.load(forms.api)
        return str(caught.exception)

    def test_refusals(self):
        def method(name):
            return lambda holder: next(m for m in holder["methods"] if m["python"] == name)

        def set_overload(name, **values):
            return lambda holder: method(name)(holder)["overloads"][0].update(values)

        def set_property(name, **values):
            return lambda holder: next(p for p in holder["properties"] if p["python"] == name).update(values)

        cases = [
            ("an out list is no result", set_overload("span", result="out:HighBits"),
             "converter 'out:HighBits' cannot convert a result"),
            ("an out list of another width", set_overload("get_blur_motion", params=[("motion", "out:Below")]),
             "converter 'out:Below' passes out_i32 but 'call_000_Get_BlurMotion' takes out_u32"),
            ("a record result needs its record", set_overload("now", result="timespan"),
             "'call_000_Now' takes 1 parameter(s), 0 converter(s) given"),
            ("a static noargs method takes nothing",
             set_overload("now", params=[("x", "int32")]), "a static_noargs method has one overload without parameters"),
            ("a parameterless static takes the no-arguments form",
             lambda holder: method("now")(holder).update(kind="static"),
             "method 'now': a static method of one overload without parameters is static_noargs"),
            ("a setter width", set_property("width", set_value="uint32"),
             "converter 'uint32' passes u32 but 'set_Width' takes u16"),
            ("a signed byte is its own width", set_property("width", set_value="int8"),
             "converter 'int8' passes i8 but 'set_Width' takes u16"),
            ("set_value needs a setter", set_property("red", set_value="uint16"),
             "set_value names the converter of a setter"),
            ("a nullable record of two words", set_property("level", value="nullable:625B1A7D"),
             "result 'nullable:625B1A7D' needs out_nullable as the last parameter of 'get_Level'"),
            ("a copy is marked True", lambda holder: holder["constructors"][0].update(copies=False),
             "constructor 0: copies is True, on a constructor of one parameter"),
            ("a copy takes one source", lambda holder: holder["constructors"][0].update(copies=True),
             "constructor 0: copies is True, on a constructor of one parameter"),
        ]
        for label, change, text in cases:
            with self.subTest(label):
                self.assertIn(text, self.load(change))

    def test_shared_member_refusals(self):
        def user(**keys):
            return lambda entry: entry.update(keys)

        cases = [
            ("declared by no owner", user(shared_methods=["stop"]),
             "shared_methods 'stop' is declared by none of its shared owners"),
            ("no owner named", user(shared_owners=[]),
             "shared_methods 'run' is declared by none of its shared owners"),
            ("an owner of another kind", user(shared_owners=["Cell"]),
             "shared_owners 'Cell' is not a catalogued class or sealed_interface"),
            ("a name of its own too", user(entries=[("call_000_Run", "void", ("self",))], entry_count=6, methods=[
                {"python": "run", "kind": "noargs", "overloads": [_overload("call_000_Run", [], "none")]}]),
             "Python name 'run' is already used by shared_methods 'run'"),
        ]
        for label, change, text in cases:
            with self.subTest(label):
                self.assertIn(text, self.load(change, 3))
        # Two owners declaring the name; a static method is no shared member.
        def second_owner(data):
            data["types"].append(dict(TASK, name="ITask2", code="7E570041"))
            data["types"][3]["shared_owners"].append("ITask2")
        self.assertIn("shared_methods 'run' is declared by more than one of its shared owners",
                      self.load_namespace(second_owner))

        def static_run(data):
            data["types"][2]["entries"][0] = ("call_000_Run", "void", ())
            data["types"][2]["kind"], data["types"][2]["builtins"], data["types"][2]["entry_count"] = "class", "class", 10
            data["types"][2]["methods"][0]["kind"] = "static_noargs"
        self.assertIn("shared_methods 'run' is not an instance method of ITask", self.load_namespace(static_run))

    def test_slot_refusals(self):
        def pieces(**keys):
            return lambda entry: entry.update(keys)

        cases = [
            ("an indexer of another signature", pieces(entries=[("btp_SqGetItem", "i32", ("self", "i32"))]),
             "item_slot: entry 'btp_SqGetItem' must be (self, i32, out_variant) -> i32"),
            ("an item that is no interface", pieces(item_slot={"entry": "btp_SqGetItem", "value": "Cell"}),
             "item_slot: value 'Cell' is not an interface with converters"),
            ("an interface without converters", pieces(item_slot={"entry": "btp_SqGetItem", "value": "IMarked"}),
             "item_slot: value 'IMarked' is not an interface with converters"),
            ("an item slot and a slot set", pieces(slot_set="icol"),
             "item_slot and slot_set both fill the sequence table"),
            ("an iteration slot of no source", pieces(iter_slot="iterable:4559ca34"),
             "iter_slot 'iterable:4559ca34' is not one of iterable or one of them with ':<generic code>'"),
            ("the disposable protocol placed without it", pieces(disposable=False),
             "protocol 'idisposable' needs disposable"),
            ("a generic collection's method the list has", pieces(
                item_slot=None, slot_set="icol:4559CA34", protocol_methods=["sort"]),
             "protocol method 'sort' is not a method of slot set 'icol:4559CA34'"),
        ]
        for label, change, text in cases:
            with self.subTest(label):
                def apply(entry, change=change):
                    change(entry)
                    if entry.get("item_slot", 0) is None:
                        del entry["item_slot"]
                self.assertIn(text, self.load(apply, 5))

    def load_namespace(self, change):
        data = ast.literal_eval(repr(FORMS))
        change(data)
        return self.load(lambda entry: None, data=data)

    def test_nested_enumeration_needs_its_owner(self):
        for owner in ("Missing", "HighBits"):
            with self.subTest(owner):
                text = self.load(lambda mode: mode.update(owner=owner), 3, "enumerations")
                self.assertIn("enumeration 'Mode' (entry 3): owner %r is no structure or class of this namespace"
                              % owner, text)

    def test_by_reference_refusals(self):
        def add_result(converter, natives=("variant", "variant", "out_handle")):
            def change(cell):
                cell["methods"][0]["overloads"][0]["params"][1] = ("result", converter)
                cell["entries"][1] = ("call_000_Add", "void", natives)
            return change

        cases = [
            ("a class by reference", add_result("ref:FormsHolder"),
             "converter 'ref:FormsHolder': only a structure or a Boolean passes by reference"),
            ("an integer by reference", add_result("ref:int32", ("variant", "i32", "out_i32")),
             "converter 'ref:int32': only a structure or a Boolean passes by reference"),
            ("a Boolean's output", add_result("ref:bool", ("variant", "i32", "i32")),
             "converter 'ref:bool' passes i32, out_i32 but 'call_000_Add' takes i32, i32"),
            ("the output handle", add_result("ref:Cell", ("variant", "variant", "handle")),
             "converter 'ref:Cell' passes variant, out_handle but 'call_000_Add' takes variant, handle"),
            ("one native for two", add_result("ref:Cell", ("variant", "variant")),
             "'call_000_Add' takes 2 parameter(s), 2 converter(s) passing 3 given"),
        ]
        for label, change, text in cases:
            with self.subTest(label):
                self.assertIn(text, self.load(change, 0))


if __name__ == "__main__":
    unittest.main()
