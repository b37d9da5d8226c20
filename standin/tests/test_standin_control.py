"""support.standin against the stand-in runtime, driven through the bridge
as the module drives it, but without the module: the process starts the
runtime itself and calls the bound service methods through ctypes."""
import ctypes
import json
import os
import sys
import tempfile
import unittest

from support import paths, procs, standin

ASSEMBLY = b"WrpInterop.Zorvik.Imaging"
EXCHANGE = "Zorvik.Tiblor.Interop.ExchangeHost"
OBJECT = "Zorvik.Tiblor.Interop.ObjectHost"

bridge = None


def setUpModule():
    global bridge
    bridge = ctypes.CDLL(paths.BRIDGE)
    bridge.coreclr_wrap_load.argtypes = [ctypes.c_char_p]
    bridge.coreclr_wrap_initialize.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int32,
                                               ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_char_p)]
    bridge.coreclr_wrap_create_delegate.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p,
                                                    ctypes.POINTER(ctypes.c_void_p)]
    # A stand-in that does not load or start fails every test here, not skips them.
    if bridge.coreclr_wrap_load(paths.RUNTIME.encode()) != 1:
        raise AssertionError("the stand-in runtime did not load: " + paths.RUNTIME)
    keys = (ctypes.c_char_p * 2)(b"FIRST", b"SECOND")
    values = (ctypes.c_char_p * 2)(b"a=b", b"")
    status = bridge.coreclr_wrap_initialize(b"/opt/bin/host", b"ControlDomain", 2, keys, values)
    if status != 0:
        raise AssertionError("the stand-in runtime did not start (%d)" % status)


def bind_status(class_name, method):
    slot = ctypes.c_void_p()
    status = bridge.coreclr_wrap_create_delegate(ASSEMBLY, class_name.encode(), method.encode(), ctypes.byref(slot))
    return status, slot.value


def bound(class_name, method, restype, *argtypes):
    status, address = bind_status(class_name, method)
    assert status == 0, (class_name, method, status)
    return ctypes.CFUNCTYPE(restype, *argtypes)(address)


def get_hash(handle):
    return bound(OBJECT, "GetHashOfObj", ctypes.c_int32, ctypes.c_void_p)(handle)


def free_instance(handle):
    bound(EXCHANGE, "FreeInstance", None, ctypes.c_void_p)(handle)


def dispose(handle):
    bound(OBJECT, "Dispose", ctypes.c_int32, ctypes.c_void_p)(handle)


class StartTests(unittest.TestCase):
    def test_start_info(self):
        self.assertEqual(standin.start_info(),
                         standin.StartInfo("/opt/bin/host", "ControlDomain", [("FIRST", "a=b"), ("SECOND", "")]))
        self.assertTrue(standin.domain_initialized())

    def test_nothing_registered_without_the_module(self):
        self.assertEqual(standin.registrations(), [])
        self.assertIsNone(standin.registered_table(0))
        self.assertFalse(standin.services_started())

    def test_no_reference_kept_without_the_object_primitives(self):
        obj = object()
        count = sys.getrefcount(obj)
        self.assertFalse(standin.keep_pyobject(obj))
        self.assertEqual(sys.getrefcount(obj), count)


class ObjectTests(unittest.TestCase):
    CASES = [
        (standin.new_object, "System.Object", "plain", False),
        (standin.new_disposable, "Demo.Stream", "w\u00f6rld \u20ac", True),
    ]

    def test_objects_live_until_released(self):
        for make, type_name, text, disposable in self.CASES:
            with self.subTest(text=text):
                live, freed, disposed = standin.live_handles(), standin.free_count(), standin.dispose_count()
                handle = make(type_name, text)
                self.assertGreater(handle, 2 ** 32, "handles are pointer-sized")
                self.assertEqual(standin.live_handles(), live + 1)
                self.assertEqual(standin.object_text(handle), text)
                self.assertIs(standin.is_disposed(handle), False)
                dispose(handle)
                self.assertEqual(standin.dispose_count(), disposed + 1)
                self.assertIs(standin.is_disposed(handle), disposable)
                free_instance(handle)
                self.assertEqual(standin.live_handles(), live)
                self.assertEqual(standin.free_count(), freed + 1)
                self.assertFalse(standin.is_live(handle))
                self.assertIsNone(standin.object_text(handle))
                self.assertIsNone(standin.is_disposed(handle))

    def test_double_free_is_counted_and_logged(self):
        handle = standin.new_object("System.Object", "twice")
        free_instance(handle)
        standin.clear_call_log()
        bad = standin.bad_handle_count()
        free_instance(handle)
        self.assertEqual(standin.bad_handle_count(), bad + 1)
        self.assertTrue(any(line.startswith("!double-free %s.FreeInstance " % EXCHANGE)
                            for line in standin.call_log()), standin.call_log())


REUSE = "ZORVIK_STANDIN_REUSE_HANDLES"
# In a fresh interpreter, whose runtime reads the variable as it makes its
# first handle: three values released, one made again, one of those left
# released twice, four made, then a shutdown and a second start.
REUSE_SCENARIO = """
    import json
    import test_standin_control as control
    from support import standin
    control.setUpModule()
    new = lambda text: standin.new_object("System.Object", text)
    first = [new(text) for text in "abc"]
    for handle in first:
        control.free_instance(handle)
    found = {"first": first, "again": [new("x")]}
    found["released"] = [[standin.is_live(h), standin.object_text(h)] for h in first[:2]]
    bad = standin.bad_handle_count()
    control.free_instance(first[1])
    found["double_free"] = standin.bad_handle_count() - bad
    found["again"] += [new(text) for text in "yzw"]
    found["texts"] = [standin.object_text(h) for h in found["again"]]
    found["reused"] = standin.reused_count()
    control.free_instance(found["again"][0])
    assert control.bridge.coreclr_wrap_shutdown() == 0
    control.setUpModule()
    found["restarted"] = [new("r%d" % i) for i in range(5)]
    found["live"] = standin.live_handles()
    found["reused_at_end"] = standin.reused_count()
    print(json.dumps(found))
"""


class HandleReuseTests(unittest.TestCase):
    def test_this_process_follows_the_variable(self):
        # Run with the variable set, this shows that it reached the runtime.
        reusing = os.environ.get(REUSE) == "1"
        first = standin.new_object("System.Object", "first")
        free_instance(first)
        reused = standin.reused_count()
        second = standin.new_object("System.Object", "second")
        self.assertEqual((second == first, standin.reused_count() - reused), (reusing, int(reusing)))
        free_instance(second)

    def test_released_values_come_back_latest_first_only_on_request(self):
        for setting, reusing in [(None, False), ("0", False), ("1", True)]:
            with self.subTest(setting=setting):
                done = procs.run_python(REUSE_SCENARIO, cwd=os.path.dirname(os.path.abspath(__file__)),
                                        **{REUSE: setting})
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                found = json.loads(done.stdout)
                first, again, restarted = found["first"], found["again"], found["restarted"]
                # A released value not yet handed out again is still released,
                # and a second release of it is refused.
                self.assertEqual(found["released"], [[False, None]] * 2)
                self.assertEqual(found["double_free"], 1)
                self.assertEqual(found["texts"], list("xyzw"))
                self.assertEqual(len(set(restarted)), 5)
                self.assertEqual(found["live"], 5)
                if reusing:
                    self.assertEqual(again[:3], first[::-1])
                    self.assertNotIn(again[3], first)
                    # The shutdown's values, and the one released before it,
                    # are handed out before any new one.
                    self.assertEqual(set(restarted[:4]), {again[3]} | set(first))
                    self.assertNotIn(restarted[4], first + again)
                    self.assertEqual((found["reused"], found["reused_at_end"]), (3, 7))
                else:
                    made = first + again + restarted
                    self.assertEqual(len(set(made)), len(made))
                    self.assertEqual((found["reused"], found["reused_at_end"]), (0, 0))


class FaultTests(unittest.TestCase):
    def test_failed_bindings_are_logged(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            os.environ["ZORVIK_STANDIN_BIND_LOG"] = log
            try:
                standin.fail_bind(OBJECT, "GetHashOfObj", -5)
                first = bind_status(OBJECT, "GetHashOfObj")[0]
                standin.fail_bind(OBJECT, "GetHashOfObj")
                second = bind_status(OBJECT, "GetHashOfObj")[0]
                standin.clear_fail_bind()
                third = bind_status(OBJECT, "GetHashOfObj")[0]
            finally:
                del os.environ["ZORVIK_STANDIN_BIND_LOG"]
            records = standin.read_bind_log(log)
        self.assertEqual((first, second, third), (-5, standin.METHOD_NOT_FOUND, 0))
        self.assertEqual(records, [standin.BindRecord(ASSEMBLY.decode(), OBJECT, "GetHashOfObj", status)
                                   for status in (first, second, third)])

    def test_armed_exception_replaces_one_call(self):
        handle = standin.new_object("System.Object", "armed")
        expected = get_hash(handle)
        count = standin.exception_count()
        standin.throw_next(OBJECT, "GetHashOfObj", "System.InvalidOperationException", "armed once")
        self.assertEqual(get_hash(handle), 0)
        self.assertEqual(standin.exception_count(), count + 1)
        self.assertEqual(standin.last_exception(), "System.InvalidOperationException: armed once")
        self.assertEqual(get_hash(handle), expected)
        standin.throw_next(OBJECT, "GetHashOfObj", "System.InvalidOperationException", "cleared")
        standin.clear_throws()
        self.assertEqual(get_hash(handle), expected)
        self.assertEqual(standin.exception_count(), count + 1)
        free_instance(handle)


class CallLogTests(unittest.TestCase):
    def test_calls_logged_while_enabled(self):
        handle = standin.new_object("System.Object", "logged")
        get_hash_of_obj = bound(OBJECT, "GetHashOfObj", ctypes.c_int32, ctypes.c_void_p)
        standin.enable_call_log()
        try:
            standin.clear_call_log()
            get_hash_of_obj(handle)
        finally:
            standin.enable_call_log(False)
        get_hash_of_obj(handle)
        self.assertEqual(standin.call_log(), [OBJECT + ".GetHashOfObj"])
        free_instance(handle)


class ManagedMethodTests(unittest.TestCase):
    POINT = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Point_49E9716C"

    def test_methods_found_as_bindings_find_them(self):
        self.assertEqual(standin.find_method(self.POINT, "get_X"), bind_status(self.POINT, "get_X")[1])
        for class_name, method, assembly in [(self.POINT, "get_Z", standin.ASSEMBLY),
                                             ("Unknown.Class", "get_X", standin.ASSEMBLY),
                                             (self.POINT, "get_X", "Other.Assembly")]:
            with self.subTest(class_name=class_name, method=method, assembly=assembly):
                self.assertIsNone(standin.find_method(class_name, method, assembly))
                self.assertIsNone(standin.managed_function(class_name, method, None, assembly=assembly))

    def test_managed_functions_call_the_entries(self):
        variant = ctypes.POINTER(standin.VariantArg)
        make = standin.managed_function(self.POINT, "ctor_000_Point", ctypes.c_void_p, ctypes.c_int32, ctypes.c_int32)
        offset = standin.managed_function(self.POINT, "call_000_Offset", None, ctypes.c_void_p, variant)
        point, by = make(3, 4), make(-5, 10)
        offset(point, ctypes.byref(standin.VariantArg(1, by)))
        self.assertEqual(standin.object_text(point), "{X=-2,Y=14}")
        free_instance(point)
        free_instance(by)


if __name__ == "__main__":
    unittest.main()
