"""Finding, starting and joining the runtime, binding the two services."""
import os
import shutil
import subprocess
import sys
import sysconfig
import tempfile
import textwrap
import unittest

from support import paths
from support.procs import run_python, scenario_env, trace_lines

# Not repeated in one process (support.repeat): every test starts fresh interpreters.
REPEATABLE = False

EXCHANGE = "Zorvik.Tiblor.Interop.ExchangeHost"
OBJECT = "Zorvik.Tiblor.Interop.ObjectHost"
ASSEMBLY = "WrpInterop.Zorvik.Imaging"
EXCHANGE_BIND_ORDER = [
    "GetTypeName", "SetExceptionCallback", "SetCatchAndClearErrorCallback", "SetU16StrBuilderCallback",
    "SetPyUnraisableStrBuilderCallback", "SetPyStrBuilderCallback", "SetPyBytesBuilderCallback",
    "SetPyObjApiCallbacks", "SetPyStaticCallbacks", "SetPyGenericCallbacks", "SetPyToCsReglTpFx",
    "FreeInstance", "FreeInstance", "InitServices", "BoxStcTarget",
]
OBJECT_BIND_ORDER = [
    "ToStringOfObj", "ToStringOfStc", "GetHashOfObj", "GetHashOfStc", "IsEqualsOfObj", "IsEqualsOfStc",
    "IsTypeOf", "GetTypeName", "GetObjType", "GetStcType", "Dispose",
]
REGISTRATION_ORDER = [
    "SetExceptionCallback", "SetCatchAndClearErrorCallback", "SetU16StrBuilderCallback",
    "SetPyStrBuilderCallback", "SetPyUnraisableStrBuilderCallback", "SetPyObjApiCallbacks",
    "SetPyStaticCallbacks", "SetPyGenericCallbacks", "SetPyToCsReglTpFx", "SetPyBytesBuilderCallback",
]
MISSING_METHOD = -2146233069

IMPORT_AND_REPORT = """
    import sys
    try:
        import zorvik.imaging
    except ImportError as error:
        sys.stderr.write("IMPORT-ERROR %s\\nCAUSE %s: %s\\n" % (
            error, type(error.__cause__).__name__, error.__cause__))
        sys.stderr.write("SAME-CONTEXT %s\\n" % (error.__context__ is error.__cause__))
    else:
        sys.stderr.write("IMPORTED\\n")
"""


def runtime_dir():
    return os.path.join(paths.RUNTIME_ROOT, "netcore8.0")


def first_load_lines(netcore_dir, app_paths):
    bridge = os.path.join(netcore_dir, "libzorvik.embed.coreclrwrap" + paths.LIB_SUFFIX)
    runtime = os.path.join(netcore_dir, "libcoreclr" + paths.LIB_SUFFIX)
    return [
        "CLR host tracing enabled",
        "Initializing .NET Core host...",
        "NETCORE_DIR: '%s'" % netcore_dir,
        "PRODUCT_ASSEMBLY_DIR: '%s'" % app_paths,
        "Loading: '%s'" % bridge,
        "Try get module...",
        "No existed module...",
        "wrap dll loaded",
        "Loading2: '%s'" % runtime,
        ".NET Core host ready.",
        "Creating default AppDomain...",
        "APP_PATH: '%s'" % app_paths,
        "APP_NI_PATHS: '%s'" % app_paths,
        "NATIVE_DLL_SEARCH_DIRECTORIES: '%s'" % app_paths,
        "HOST_EXE_PATH: '%s'" % paths.EXE,
        "Default AppDomain ready.",
    ]


REPORT_BRIDGE = """
    with open("/proc/self/maps") as maps:
        mapped = {line.split(None, 5)[-1].strip() for line in maps if "libzorvik.embed.coreclrwrap" in line}
    sys.stderr.write("BRIDGE %s\\n" % ",".join(sorted(mapped)))
"""


def report(proc):
    """The scenario's own report lines (written to stderr), without the
    sanitizers' warnings."""
    return [line for line in proc.stderr.decode().splitlines() if not line.startswith("==")]


class TraceTest(unittest.TestCase):
    def test_first_load_prints_every_step_and_shuts_down_at_exit(self):
        proc = run_python(IMPORT_AND_REPORT, COREHOST_TRACE=1)
        self.assertIn("IMPORTED", report(proc), proc.stderr)
        lines, rest = trace_lines(proc.stdout)
        self.assertEqual(rest, b"", "every trace line ends in CR LF")
        app_paths = paths.EXE_DIR + ":" + runtime_dir()
        expected = first_load_lines(runtime_dir(), app_paths)
        expected += ["Shutdowning .NET Core host...", ".NET Core host is down: 0"]
        self.assertEqual(lines, expected)
        self.assertEqual(proc.returncode, 0)

    def test_trace_switch(self):
        cases = [("1", True), ("2x", True), (" 3", True), ("0", False), ("-1", False), ("abc", False),
                 ("", False), (None, False)]
        for value, enabled in cases:
            with self.subTest(value=value):
                proc = run_python(IMPORT_AND_REPORT, COREHOST_TRACE=value)
                self.assertIn("IMPORTED", report(proc))
                self.assertEqual(proc.stdout.startswith(b"CLR host tracing enabled\r\n"), enabled)
                if not enabled:
                    self.assertEqual(proc.stdout, b"")

    def test_second_module_joins_the_running_domain(self):
        # Another module of the family loaded the bridge and started the domain.
        code = """
            import ctypes
            from support import paths
            bridge = ctypes.CDLL(paths.BRIDGE, mode=ctypes.RTLD_GLOBAL)
            assert bridge.coreclr_wrap_load(paths.RUNTIME.encode()) != 0
            keys = (ctypes.c_char_p * 1)(b"APP_PATHS")
            values = (ctypes.c_char_p * 1)(b"elsewhere")
            assert bridge.coreclr_wrap_initialize(b"/other/exe", b"OtherDomain", 1, keys, values) == 0
        """
        proc = run_python(code, IMPORT_AND_REPORT, COREHOST_TRACE=1)
        self.assertIn("IMPORTED", report(proc), proc.stderr)
        lines, rest = trace_lines(proc.stdout)
        app_paths = paths.EXE_DIR + ":" + runtime_dir()
        expected = first_load_lines(runtime_dir(), app_paths)[:10]
        expected[6] = "Using existed module..."
        del expected[8]  # the joining module does not load the runtime
        self.assertEqual(lines, expected)
        self.assertEqual(proc.returncode, 0)


class DiscoveryTest(unittest.TestCase):
    """Which runtime and application folders the host settles on."""

    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)

    def make_runtime(self, name, with_bridge=True):
        folder = os.path.join(self.root, name)
        os.makedirs(folder)
        if with_bridge:
            for lib in os.listdir(runtime_dir()):
                os.symlink(os.path.join(runtime_dir(), lib), os.path.join(folder, lib))
        return folder

    def netcore_dir(self, root, **variables):
        proc = run_python(IMPORT_AND_REPORT, COREHOST_TRACE=1, NETCORE_WRAPPER_NETCORE_DIR_zorvik=root,
                          **variables)
        lines, _ = trace_lines(proc.stdout)
        found = [line for line in lines if line.startswith("NETCORE_DIR: ")]
        self.assertEqual(len(found), 1, proc.stdout)
        return found[0][len("NETCORE_DIR: '"):-1], lines, proc

    def test_highest_version_holding_the_bridge(self):
        self.make_runtime("netcore9.0", with_bridge=False)
        self.make_runtime("netcore8.0")
        self.make_runtime("netcore7.9")
        found, _, proc = self.netcore_dir(self.root)
        self.assertEqual(found, os.path.join(self.root, "netcore8.0"))
        self.assertIn("IMPORTED", report(proc))

    def test_versions_compare_as_numbers(self):
        self.make_runtime("netcore9.9")
        self.make_runtime("netcore10.0")
        self.make_runtime("netcore08.00")
        self.assertEqual(self.netcore_dir(self.root)[0], os.path.join(self.root, "netcore10.0"))

    def test_names_that_are_no_runtime_folder(self):
        for name in ["netcore8", "netcore8.0.1", "netcore.1", "netcore8.", "netcore8.x", "netcore-8.0",
                     "netcore 8.0", "Netcore8.0", "netcore+8.0", "netcore99999999999.0"]:
            with self.subTest(name=name):
                folder = self.make_runtime(name)
                found, _, _ = self.netcore_dir(self.root)
                self.assertEqual(found, paths.EXE_DIR)
                shutil.rmtree(folder)

    def test_leading_zeros_and_trailing_slash(self):
        self.make_runtime("netcore08.00")
        self.assertEqual(self.netcore_dir(self.root + "/")[0], self.root + "/netcore08.00")

    def test_file_is_ignored_and_link_is_considered(self):
        with open(os.path.join(self.root, "netcore9.0"), "w"):
            pass
        target = self.make_runtime("real")
        os.symlink(target, os.path.join(self.root, "netcore8.0"))
        self.assertEqual(self.netcore_dir(self.root)[0], os.path.join(self.root, "netcore8.0"))

    def test_fallbacks_to_the_executable_folder(self):
        self.make_runtime("netcore8.0")
        cases = [os.path.join(self.root, "netcore8.0"), os.path.join(self.root, "missing"), ""]
        for root in cases:
            with self.subTest(root=root):
                found, lines, _ = self.netcore_dir(root)
                self.assertEqual(found, paths.EXE_DIR)
                self.assertIn("No module...", lines)

    def test_application_folders(self):
        assemblies = os.path.join(self.root, "assemblies")
        for name in ["alpha", "parvelle", "beta", "gamma"]:
            os.makedirs(os.path.join(assemblies, name))
        with open(os.path.join(assemblies, "plain-file"), "w"):
            pass
        listed = [n for n in os.listdir(assemblies) if n != "plain-file"]
        expected = [os.path.join(assemblies, n) for n in reversed(listed) if n != "parvelle"]
        expected += [os.path.join(assemblies, "parvelle"), runtime_dir()]
        cases = [
            (assemblies, expected),
            (os.path.join(self.root, "unlistable"), [runtime_dir()]),
            ("", [paths.EXE_DIR, runtime_dir()]),
        ]
        for root, folders in cases:
            with self.subTest(root=root):
                proc = run_python(IMPORT_AND_REPORT, COREHOST_TRACE=1, NETCORE_WRAPPER_ASSEMBLY_DIR_zorvik=root)
                lines, _ = trace_lines(proc.stdout)
                self.assertIn("PRODUCT_ASSEMBLY_DIR: '%s'" % ":".join(folders), lines)
                self.assertIn("IMPORTED", report(proc))

    def test_runtime_folder_already_listed_is_not_added_again(self):
        proc = run_python(IMPORT_AND_REPORT, COREHOST_TRACE=1, NETCORE_WRAPPER_NETCORE_DIR_zorvik="")
        lines, _ = trace_lines(proc.stdout)
        self.assertIn("PRODUCT_ASSEMBLY_DIR: '%s'" % paths.EXE_DIR, lines)


class StartFailureTest(unittest.TestCase):
    """Every failure of the start is an ImportError -1007 caused by a TypeError."""

    def import_error(self, *snippets, **variables):
        proc = run_python(*(snippets or [IMPORT_AND_REPORT]), **variables)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        lines = report(proc)
        self.assertIn("IMPORT-ERROR One or more errors occurred while loading the module 'zorvik.imaging' (-1007)",
                      lines, proc.stderr)
        self.assertIn("SAME-CONTEXT True", lines)
        cause = [line for line in lines if line.startswith("CAUSE ")]
        return cause[0][len("CAUSE "):]

    def test_bridge_missing_names_the_loaders_reason(self):
        bridge = os.path.join(paths.EXE_DIR, "libzorvik.embed.coreclrwrap" + paths.LIB_SUFFIX)
        reason = "%s: cannot open shared object file: No such file or directory" % bridge
        self.assertEqual(self.import_error(NETCORE_WRAPPER_NETCORE_DIR_zorvik=None),
                         "TypeError: DynamicLibrary::load: " + reason)
        lines, _ = trace_lines(run_python(IMPORT_AND_REPORT, COREHOST_TRACE=1,
                                          NETCORE_WRAPPER_NETCORE_DIR_zorvik=None).stdout)
        self.assertIn("Loader: " + reason, lines)

    def test_runtime_library_not_loaded(self):
        self.assertEqual(self.import_error(ZORVIK_STANDIN_FAIL_LOAD=1), "TypeError: init coreclr wap")

    def test_domain_not_created(self):
        app_paths = paths.EXE_DIR + ":" + runtime_dir()
        for status, shown in [(-2147024894, "80070002"), (1, "1"), (0x7FFFFFFF, "7fffffff")]:
            with self.subTest(status=status):
                expected = ("TypeError: coreclr_initialize failed (0x%s) [<APP_DOMAIN_NAME>='ZorvikCLRHostDomain',"
                            "<HOST_EXE_PATH>='%s',<TRUSTED_PLATFORM_ASSEMBLIES>='',<APP_PATHS>='%s',"
                            "<APP_NI_PATHS>='%s',<NATIVE_DLL_SEARCH_DIRECTORIES>='%s',"
                            "<AppDomainCompatSwitch>='UseLatestBehaviorWhenTFMNotSpecified']"
                            % (shown, paths.EXE, app_paths, app_paths, app_paths))
                self.assertEqual(self.import_error(ZORVIK_STANDIN_INIT_STATUS=status), expected)

    def test_domain_name_is_read_at_the_start(self):
        # The exported text can be changed before the module starts the host.
        code = """
            import ctypes, glob, os, sys
            import zorvik
            path = glob.glob(os.path.join(list(zorvik.__path__)[0], "imaging.*"))[0]
            name = ctypes.c_char_p.in_dll(ctypes.CDLL(path), "ZorvikDomainName")
            keep = ctypes.create_string_buffer(b"RenamedDomain")
            ctypes.cast(ctypes.byref(name), ctypes.POINTER(ctypes.c_void_p))[0] = ctypes.addressof(keep)
        """
        cause = self.import_error(code, IMPORT_AND_REPORT, ZORVIK_STANDIN_INIT_STATUS=5)
        self.assertIn("[<APP_DOMAIN_NAME>='RenamedDomain',", cause)

    def test_binding_failures_name_the_method(self):
        cases = [
            ("%s:SetPyUnraisableStrBuilderCallback=-7;%s:SetPyStrBuilderCallback=-8" % (EXCHANGE, EXCHANGE),
             EXCHANGE, "SetPyUnraisableStrBuilderCallback", -7),
            ("%s:Dispose" % OBJECT, OBJECT, "Dispose", MISSING_METHOD),
        ]
        for steering, cls, method, status in cases:
            with self.subTest(method=method):
                expected = ("TypeError: While initializing the host for the '%s (Assembly=%s)' type, an error "
                            "occurred - Method '%s' not found (error=%d)" % (cls, ASSEMBLY, method, status))
                self.assertEqual(self.import_error(ZORVIK_STANDIN_FAIL_BIND=steering), expected)

    def test_missing_entry_point_is_reported_and_never_called(self):
        # The bridge is held when its entry point turns out missing: a later
        # start reports the same failure without touching the bridge again.
        proc = run_python(IMPORT_AND_REPORT, IMPORT_AND_REPORT, COREHOST_TRACE=1,
                          NETCORE_WRAPPER_NETCORE_DIR_zorvik=paths.FAULTY_RUNTIME_ROOT)
        causes = [line for line in report(proc) if line.startswith("CAUSE ")]
        self.assertEqual(causes, ["CAUSE TypeError: No such symbol: coreclr_wrap_shutdown"] * 2)
        lines, _ = trace_lines(proc.stdout)
        self.assertEqual(lines.count("wrap dll loaded"), 1)
        self.assertNotIn(".NET Core host ready.", lines)
        self.assertEqual(proc.returncode, 0)

    def test_failed_start_is_reported_again_without_a_new_start(self):
        proc = run_python(IMPORT_AND_REPORT, IMPORT_AND_REPORT, COREHOST_TRACE=1, ZORVIK_STANDIN_INIT_STATUS=-1)
        causes = [line for line in report(proc) if line.startswith("CAUSE ")]
        self.assertEqual(len(causes), 2)
        self.assertEqual(causes[0], causes[1])
        lines, _ = trace_lines(proc.stdout)
        self.assertEqual(lines.count("Initializing .NET Core host..."), 1)
        self.assertEqual(lines.count("Creating default AppDomain..."), 1)

    def test_a_copy_of_the_file_after_a_failed_start_finds_the_runtime_not_started(self):
        # The start's failure is remembered by this copy; the runtime is the
        # process's, so another copy (a second install) finds it not started,
        # even once the runtime would start.
        copy = """
            import importlib.machinery, importlib.util, os, shutil, tempfile
            import zorvik
            origin = list(zorvik.__path__)[0]
            origin = [os.path.join(origin, name) for name in os.listdir(origin) if name.startswith("imaging.")][0]
            copied = os.path.join(tempfile.mkdtemp(), "zorvik", os.path.basename(origin))
            os.makedirs(os.path.dirname(copied))
            shutil.copyfile(origin, copied)
            os.environ.pop("ZORVIK_STANDIN_INIT_STATUS")
            sys.modules.pop("zorvik.imaging", None)
            sys.path.insert(0, os.path.dirname(os.path.dirname(copied)))  # the copy found first
        """
        proc = run_python(IMPORT_AND_REPORT, IMPORT_AND_REPORT, copy, IMPORT_AND_REPORT, ZORVIK_STANDIN_INIT_STATUS=-1)
        causes = [line for line in report(proc) if line.startswith("CAUSE ")]
        self.assertEqual(len(causes), 3, report(proc))
        self.assertEqual(causes[0], causes[1])
        self.assertTrue(causes[0].startswith("CAUSE TypeError: coreclr_initialize failed (0xffffffff)"), causes[0])
        self.assertEqual(causes[2], "CAUSE TypeError: the runtime loaded by another module did not finish starting")

    def test_joining_a_runtime_that_did_not_finish_starting(self):
        # Another module loaded the bridge and the runtime, but no domain runs
        # yet; a later import finds it started.
        load = """
            import ctypes
            from support import paths
            bridge = ctypes.CDLL(paths.BRIDGE, mode=ctypes.RTLD_GLOBAL)
            assert bridge.coreclr_wrap_load(paths.RUNTIME.encode()) != 0
        """
        start = """
            keys = (ctypes.c_char_p * 1)(b"APP_PATHS")
            values = (ctypes.c_char_p * 1)(b"elsewhere")
            assert bridge.coreclr_wrap_initialize(b"/other/exe", b"OtherDomain", 1, keys, values) == 0
        """
        proc = run_python(load, IMPORT_AND_REPORT, start, IMPORT_AND_REPORT, COREHOST_TRACE=1)
        message = "the runtime loaded by another module did not finish starting"
        self.assertEqual(report(proc)[1:], ["CAUSE TypeError: " + message, "SAME-CONTEXT True", "IMPORTED"],
                         proc.stderr)
        lines, _ = trace_lines(proc.stdout)
        self.assertEqual(lines.count(message), 1)

    def test_failed_load_is_retried_by_a_later_import(self):
        fix_folder = "import os; os.environ['NETCORE_WRAPPER_NETCORE_DIR_zorvik'] = %r" % paths.RUNTIME_ROOT
        proc = run_python(IMPORT_AND_REPORT, fix_folder, IMPORT_AND_REPORT, NETCORE_WRAPPER_NETCORE_DIR_zorvik=None)
        lines = report(proc)
        self.assertTrue(lines[1].startswith("CAUSE TypeError: DynamicLibrary::load: "), lines)
        self.assertEqual(lines[-1], "IMPORTED")


class LibraryChoiceTest(unittest.TestCase):
    """The bridge comes from the folder the host settles on, never from the
    loader's search path, and search lists hold only absolute folders."""

    BRIDGE_NAME = "libzorvik.embed.coreclrwrap" + paths.LIB_SUFFIX

    def setUp(self):
        self.root = os.path.realpath(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)

    def make_runtime(self, folder):
        """`folder` as a runtime folder: a copy of the bridge (its own path
        shows in the process's mappings), the runtime library linked."""
        os.makedirs(folder, exist_ok=True)
        shutil.copy(paths.BRIDGE, os.path.join(folder, self.BRIDGE_NAME))
        os.symlink(paths.RUNTIME, os.path.join(folder, os.path.basename(paths.RUNTIME)))
        return folder

    def test_interpreter_in_a_long_folder(self):
        # Legal paths reach 4096 bytes; the decoy on the search path must not win.
        folder = os.path.join(self.root, *["d" * 200] * 6)
        self.make_runtime(folder)
        exe = shutil.copy(paths.EXE, os.path.join(folder, "python"))
        proc = run_python(IMPORT_AND_REPORT, REPORT_BRIDGE, executable=exe, NETCORE_WRAPPER_NETCORE_DIR_zorvik=None,
                          LD_LIBRARY_PATH=paths.RUNTIME_DIR)
        self.assertEqual(report(proc), ["IMPORTED", "BRIDGE " + os.path.join(folder, self.BRIDGE_NAME)], proc.stderr)

    @unittest.skipUnless(hasattr(os, "memfd_create"), "no anonymous files")
    def test_interpreter_without_a_folder(self):
        # Run from an anonymous file: the executable has no folder to search.
        fd = os.memfd_create("python")
        self.addCleanup(os.close, fd)
        with open(paths.EXE, "rb") as exe:
            os.write(fd, exe.read())
        proc = run_python(IMPORT_AND_REPORT, REPORT_BRIDGE, executable="/proc/self/fd/%d" % fd, pass_fds=[fd],
                          NETCORE_WRAPPER_NETCORE_DIR_zorvik=None, LD_LIBRARY_PATH=paths.RUNTIME_DIR)
        lines = report(proc)
        self.assertEqual(lines[1:], ["CAUSE TypeError: the folder of the interpreter cannot be found (executable path "
                                     "'/memfd:python (deleted)')", "SAME-CONTEXT True", "BRIDGE "], proc.stderr)

    def test_relative_roots_are_made_absolute_at_the_start(self):
        self.make_runtime(os.path.join(self.root, "rt", "netcore8.0"))
        os.makedirs(os.path.join(self.root, "asm", "alpha"))
        proc = run_python(IMPORT_AND_REPORT, "import os; os.chdir('/')", REPORT_BRIDGE, cwd=self.root,
                          COREHOST_TRACE=1, NETCORE_WRAPPER_NETCORE_DIR_zorvik="rt",
                          NETCORE_WRAPPER_ASSEMBLY_DIR_zorvik="./asm")
        runtime = os.path.join(self.root, "rt", "netcore8.0")
        bridge = os.path.join(runtime, self.BRIDGE_NAME)
        self.assertEqual(report(proc), ["IMPORTED", "BRIDGE " + bridge], proc.stderr)
        lines, _ = trace_lines(proc.stdout)
        for line in ["NETCORE_WRAPPER_NETCORE_DIR_zorvik: 'rt' is taken as '%s/rt'" % self.root,
                     "NETCORE_WRAPPER_ASSEMBLY_DIR_zorvik: './asm' is taken as '%s/./asm'" % self.root,
                     "NETCORE_DIR: '%s'" % runtime,
                     "PRODUCT_ASSEMBLY_DIR: '%s/./asm/alpha:%s'" % (self.root, runtime),
                     "Loading: '%s'" % bridge]:
            self.assertIn(line, lines)

    def test_folders_holding_the_separator_are_left_out(self):
        assemblies = os.path.join(self.root, "asm")
        for name in ["alpha", "plugins:lib"]:
            os.makedirs(os.path.join(assemblies, name))
        proc = run_python(IMPORT_AND_REPORT, COREHOST_TRACE=1, NETCORE_WRAPPER_ASSEMBLY_DIR_zorvik=assemblies)
        self.assertIn("IMPORTED", report(proc), proc.stderr)
        lines, _ = trace_lines(proc.stdout)
        self.assertIn("Left out of the search lists, its path holds ':': '%s/plugins:lib'" % assemblies, lines)
        self.assertIn("PRODUCT_ASSEMBLY_DIR: '%s/alpha:%s'" % (assemblies, runtime_dir()), lines)

    def test_only_a_regular_file_counts_as_the_bridge(self):
        # A FIFO would block an open for ever; a folder would open and then fail the load.
        os.makedirs(os.path.join(self.root, "netcore9.0"))
        os.mkfifo(os.path.join(self.root, "netcore9.0", self.BRIDGE_NAME))
        os.makedirs(os.path.join(self.root, "netcore9.1", self.BRIDGE_NAME))
        runtime = self.make_runtime(os.path.join(self.root, "netcore8.0"))
        try:
            proc = run_python(IMPORT_AND_REPORT, REPORT_BRIDGE, timeout=30,
                              NETCORE_WRAPPER_NETCORE_DIR_zorvik=self.root)
        except subprocess.TimeoutExpired:
            self.fail("the start blocked on the FIFO")
        self.assertEqual(report(proc), ["IMPORTED", "BRIDGE " + os.path.join(runtime, self.BRIDGE_NAME)], proc.stderr)


class SecondInterpreterTest(unittest.TestCase):
    def test_a_second_interpreter_in_the_process_is_refused(self):
        # The static types still hold the first interpreter's objects.
        library = os.path.join(sysconfig.get_config_var("LIBDIR"), sysconfig.get_config_var("INSTSONAME"))
        if not os.path.exists(library):
            self.skipTest("the interpreter is not built as a shared library")
        env = scenario_env(PYTHONHOME=sys.base_prefix)
        proc = subprocess.run([paths.SECOND_INTERPRETER, library, textwrap.dedent(IMPORT_AND_REPORT)], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(report(proc), [
            "IMPORTED",
            "IMPORT-ERROR zorvik.imaging supports one interpreter per process: the interpreter it was started in "
            "has ended", "CAUSE NoneType: None", "SAME-CONTEXT True"], proc.stderr)
        self.assertEqual(proc.returncode, 0)


class BindLogTest(unittest.TestCase):
    def test_services_bind_in_order(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            proc = run_python(IMPORT_AND_REPORT, ZORVIK_STANDIN_BIND_LOG=log)
            self.assertIn("IMPORTED", report(proc), proc.stderr)
            with open(log) as f:
                rows = [line.rstrip("\n").split("\t") for line in f]
        expected = [[ASSEMBLY, EXCHANGE, m, "0"] for m in EXCHANGE_BIND_ORDER]
        expected += [[ASSEMBLY, OBJECT, m, "0"] for m in OBJECT_BIND_ORDER]
        self.assertEqual(rows, expected)

    def test_failed_exchange_binding_stops_at_the_failure(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            run_python(IMPORT_AND_REPORT, ZORVIK_STANDIN_BIND_LOG=log,
                       ZORVIK_STANDIN_FAIL_BIND="%s:SetPyStaticCallbacks=-3" % EXCHANGE)
            with open(log) as f:
                rows = [line.rstrip("\n").split("\t") for line in f]
        self.assertEqual([row[2] for row in rows], EXCHANGE_BIND_ORDER[:9])
        self.assertEqual(rows[-1][3], "-3")


if __name__ == "__main__":
    unittest.main()


class RegistrationTest(unittest.TestCase):
    """What the managed side was handed, as the stand-in saw it."""

    REPORT_RECORDS = """
        from support import standin
        sys.stderr.write("REGISTRATIONS %s\\n" % ",".join(standin.registrations()))
        sys.stderr.write("SERVICES %s\\n" % standin.services_started())
        info = standin.start_info()
        sys.stderr.write("START %r\\n" % (info,))
    """

    def records(self, **variables):
        proc = run_python(IMPORT_AND_REPORT, self.REPORT_RECORDS, **variables)
        lines = report(proc)
        found = {}
        for line in lines:
            key, _, value = line.partition(" ")
            found[key] = value
        return found

    def test_ten_registrations_in_order_then_services(self):
        found = self.records()
        self.assertEqual(found["REGISTRATIONS"].split(","), REGISTRATION_ORDER)
        self.assertEqual(found["SERVICES"], "True")
        app_paths = paths.EXE_DIR + ":" + runtime_dir()
        expected = ("StartInfo(exe_path=%r, domain_name='ZorvikCLRHostDomain', properties=[" % paths.EXE +
                    "('TRUSTED_PLATFORM_ASSEMBLIES', ''), ('APP_PATHS', %r), ('APP_NI_PATHS', %r), "
                    "('NATIVE_DLL_SEARCH_DIRECTORIES', %r), "
                    "('AppDomainCompatSwitch', 'UseLatestBehaviorWhenTFMNotSpecified')])"
                    % (app_paths, app_paths, app_paths))
        self.assertEqual(found["START"], expected)

    def test_exchange_failure_registers_nothing(self):
        found = self.records(ZORVIK_STANDIN_FAIL_BIND="%s:SetPyUnraisableStrBuilderCallback" % EXCHANGE)
        self.assertEqual(found["REGISTRATIONS"], "")
        self.assertEqual(found["SERVICES"], "False")

    def test_object_failure_comes_after_the_registrations(self):
        found = self.records(ZORVIK_STANDIN_FAIL_BIND="%s:Dispose" % OBJECT)
        self.assertEqual(found["REGISTRATIONS"].split(","), REGISTRATION_ORDER)
        self.assertEqual(found["SERVICES"], "True")

    def test_a_refused_registration_fails_the_start(self):
        # The managed side refuses once; a later import registers everything again.
        chain = """
            try:
                import zorvik.imaging
            except ImportError as error:
                while error is not None:
                    sys.stderr.write("%s: %s\\n" % (type(error).__name__, error))
                    error = error.__cause__
            import zorvik.imaging
            sys.stderr.write("IMPORTED %s\\n" % standin.services_started())
        """
        order = REGISTRATION_ORDER + ["InitServices"]
        for position, method in enumerate(order):
            with self.subTest(method=method):
                arm = "import sys\nfrom support import standin\nstandin.throw_next(%r, %r, 'System.X', 'refused')" % (
                    EXCHANGE, method)
                proc = run_python(arm, chain)
                expected = ["ImportError: One or more errors occurred while loading the module 'zorvik.imaging' "
                            "(-1007)", "TypeError: The exchange service refused '%s'" % method]
                # The managed exception comes through its callback, its texts
                # through the str builder, once they are registered.
                if position > order.index("SetPyStrBuilderCallback"):
                    expected.append("RuntimeError: Proxy error(System.X): refused")
                elif position > 0:
                    expected.append("RuntimeError: Proxy error(<unknown>): <unknown>")
                self.assertEqual(report(proc), expected + ["IMPORTED True"], proc.stderr)

    def test_table_sizes_hold_at_their_positions(self):
        code = """
            import ctypes
            from support import standin
            index = standin.registrations().index("SetPyStaticCallbacks")
            tables = ctypes.cast(standin.registered_table(index), ctypes.POINTER(ctypes.c_void_p))
            sys.stderr.write("STATIC %s\\n" % all(tables[i] for i in range(9)))
        """
        proc = run_python(IMPORT_AND_REPORT, code)
        self.assertIn("STATIC True", report(proc), proc.stderr)


LATE_SHUTDOWN = b"stand-in runtime: shut down after its static objects were destroyed"

# An object whose finaliser runs while the interpreter tears its modules down,
# after Py_IsInitialized() has turned false.  It lives in a module of its own:
# __main__'s globals stay reachable from the descriptor the managed side keeps.
TEARDOWN = """
    import ctypes, os, sys, types
    import zorvik.imaging as imaging
    from support import standin

    class Descriptor(imaging.IImageLoaderDescriptor):
        supported_format = imaging.FileFormat.BMP

        def __init__(self, writer=None):
            self.writer = writer

        def can_load(self, stream_container, load_options):
            return False

    class Teardown:
        def __init__(self):
            self.lists = imaging.NonGenericList([1]), imaging.NonGenericList([1])
            self.registry = imaging.ImageLoadersRegistry
            self.reset = standin.library().zstandin_reset_image_registries

        def __del__(self, write=os.write, initialized=ctypes.pythonapi.Py_IsInitialized):
            write(2, b"INITIALIZED %d\\n" % initialized())
            try:
                self.lists[0] == self.lists[1]
            except RuntimeError as error:
                write(2, b"RAISED %s\\n" % str(error).encode())
            else:
                write(2, b"NOT RAISED\\n")
            self.reset()  # the managed side drops the descriptor it kept
            taken = Descriptor()
            self.registry.register_loader(taken)
            del taken
            found = self.registry.get_first_supported_descriptor_by_type_name("Zorvik.Standin.PythonProxy")
            write(2, b"FOUND %s\\n" % type(found).__name__.encode())

    writer = open(PATH, "wb", buffering=4096)
    writer.write(b"unflushed")
    imaging.ImageLoadersRegistry.register_loader(Descriptor(writer))
    del writer
    standin.throw_next("Zorvik.Tiblor.Interop.ObjectHost", "IsEqualsOfObj", "System.X", "late")
    holder = sys.modules["teardown_holder"] = types.ModuleType("teardown_holder")
    holder.teardown = Teardown()
    del holder
"""


class ShutdownTest(unittest.TestCase):
    def test_finalisers_run_with_working_primitives_and_errors(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "written")
            proc = run_python("PATH = %r" % path, TEARDOWN)
            with open(path, "rb") as written:
                contents = written.read()
        self.assertEqual(report(proc), ["INITIALIZED 0", "RAISED Proxy error(System.X): late", "FOUND Descriptor"],
                         proc.stderr)
        self.assertEqual(contents, b"unflushed", "the writer kept by the managed side was finalised")
        self.assertEqual(proc.returncode, 0)

    def test_exit_without_finalisation_runs_no_finaliser(self):
        # As the interpreter at an exit(): the runtime marks itself down, and
        # what it kept stays for the process's end.
        code = """
            import ctypes, os
            from support import standin

            class Kept:
                def __del__(self, write=os.write, check=ctypes.pythonapi.PyGILState_Check):
                    write(2, b"DROPPED %d\\n" % check())

            assert standin.keep_pyobject(Kept())
            ctypes.CDLL(None).exit(0)  # with the interpreter lock released
        """
        proc = run_python(IMPORT_AND_REPORT, code, COREHOST_TRACE=1)
        self.assertEqual(report(proc), ["IMPORTED"], proc.stderr)
        self.assertEqual(trace_lines(proc.stdout)[0][-2:], ["Shutdowning .NET Core host...", ".NET Core host is down: 0"])
        self.assertEqual(proc.returncode, 0)

    def test_the_runtime_shuts_down_before_its_static_objects_go(self):
        proc = run_python(IMPORT_AND_REPORT, COREHOST_TRACE=1)
        self.assertNotIn(LATE_SHUTDOWN, proc.stderr)
        self.assertEqual(trace_lines(proc.stdout)[0][-1], ".NET Core host is down: 0")

    def test_kept_python_objects_are_left_alone_after_finalisation(self):
        # The runtime drops what it kept when it shuts down, after the
        # interpreter is gone: that must neither crash nor touch Python.
        code = """
            from support import standin
            assert standin.keep_pyobject(["kept", object()])
            assert standin.keep_pyobject(sys)
        """
        proc = run_python(IMPORT_AND_REPORT, code, COREHOST_TRACE=1)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        lines, _ = trace_lines(proc.stdout)
        self.assertEqual(lines[-2:], ["Shutdowning .NET Core host...", ".NET Core host is down: 0"])
