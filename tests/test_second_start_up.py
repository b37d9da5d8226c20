"""One start-up per interpreter, marked in the interpreter's own state: the
module's file imported again under another name ("imaging" from its own
folder first on sys.path, "other.imaging" by a loader given the file), or a
copy of the file (another install) loaded as the module, after the first
import, during it or inside a first use, is refused with ImportError naming
both names or both files, and the first tree stays whole: every namespace
lists its catalogued types and conversions give its classes.  The same name
found by another path is answered with a copy of the first module's
attributes, whether or not the interpreter kept it, but for its functions,
which are its own (its hook folders are beside its own file), and the first
module stays as it was.  Each row runs in a fresh interpreter."""
import json
import os
import sys
import unittest

from support import nomemory
from support.procs import run_python

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)

# Every case starts fresh interpreters: nothing to repeat in one process.
REPEATABLE = False

PRELUDE = """
import gc, importlib, importlib.machinery, importlib.util, json, os, sys
import zorvik

folder = list(zorvik.__path__)[0]
origin = next(path for path in (os.path.join(folder, "imaging" + suffix)
                                for suffix in importlib.machinery.EXTENSION_SUFFIXES) if os.path.exists(path))
outcomes = []
first = None  # the first module, where a scenario keeps it

# The site folder by another spelling: a symlink to it, as a virtual
# environment's lib64 is; and a copy of the module's file, another inode, as
# a second install is.
import atexit, shutil, tempfile
scratch = tempfile.mkdtemp()
atexit.register(shutil.rmtree, scratch, True)
linked_site = os.path.join(scratch, "linked")
os.symlink(os.path.dirname(folder), linked_site)
linked = os.path.join(linked_site, "zorvik", os.path.basename(origin))
dotted = os.path.join(folder, ".", os.path.basename(origin))
copy_site = os.path.join(scratch, "copy")
os.makedirs(os.path.join(copy_site, "zorvik"))
copied = os.path.join(copy_site, "zorvik", os.path.basename(origin))

def hard_linked():
    '''A hard link to the module's file in another folder: the same inode,
    so the same copy once loaded. Made beside the site folder (not in it)
    where the scratch folder is on another device.'''
    parent = scratch
    if os.stat(scratch).st_dev != os.stat(origin).st_dev:
        parent = tempfile.mkdtemp(dir=os.path.dirname(os.path.dirname(folder)))
        atexit.register(shutil.rmtree, parent, True)
    path = os.path.join(parent, "hard", "zorvik", os.path.basename(origin))
    os.makedirs(os.path.dirname(path))
    os.link(origin, path)
    return path

def load(name, path):
    loader = importlib.machinery.ExtensionFileLoader(name, path)
    return importlib.util.module_from_spec(importlib.util.spec_from_file_location(name, path, loader=loader))

def found_first(site):
    '''zorvik.imaging imported with `site` first on sys.path, once the
    module has left sys.modules; sys.modules and sys.path are put back.'''
    before = sys.modules.pop("zorvik.imaging", None)
    sys.path.insert(0, site)
    try:
        import zorvik.imaging
        return sys.modules["zorvik.imaging"]
    finally:
        sys.path.remove(site)
        if before is not None:
            sys.modules["zorvik.imaging"] = before

def copy_loaded(how):
    shutil.copyfile(origin, copied)  # only the rows that load it pay for the copy
    try:
        if how == "a loader":
            load("zorvik.imaging", copied)
        else:
            found_first(copy_site)
        outcomes.append("imported")
    except ImportError as error:
        outcomes.append(str(error))

def again(name):
    '''The module's file imported as `name`: its folder first on sys.path
    for "imaging", a loader given the file for any other.'''
    try:
        if name == "imaging":
            sys.path.insert(0, folder)
            try:
                importlib.import_module(name)
            finally:
                sys.path.remove(folder)
        else:
            loader = importlib.machinery.ExtensionFileLoader(name, origin)
            importlib.util.module_from_spec(importlib.util.spec_from_file_location(name, origin, loader=loader))
        outcomes.append("imported")
    except ImportError as error:
        outcomes.append(str(error))

# Fires `again(name)` once, at the first call into the enum module (which
# makes the enumerations a registration makes) once `armed()` is true.
def at_enumeration(name, armed):
    def hook(frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py") and armed():
            sys.settrace(None)
            again(name)
        return None
    return hook

# The same at the first collection once `armed()` is true.
def at_collection(name, armed):
    def callback(phase, info):
        if phase == "start" and armed() and callback in gc.callbacks:
            gc.callbacks.remove(callback)
            again(name)
    return callback

# Inside the first import's start-up: after it imported its last sibling,
# before the import has the module.
def starting():
    return "zorvik.quessel" in sys.modules and "zorvik.imaging" not in sys.modules
"""

# The first tree afterwards: a name of a namespace nobody used, then every
# namespace's listing, and the class a conversion gives.
WHOLE = """
import zorvik.imaging as imaging

def module_of(namespace):
    module = imaging
    for part in namespace.split(".")[2:]:
        module = getattr(module, part.lower())
    return module

exif_data = hasattr(imaging.exif, "ExifData")
listed = {}
for namespace in json.loads(%r):
    module = module_of(namespace)
    names = set()
    for name in dir(module):
        value = getattr(module, name)
        if name.startswith("_") or not isinstance(value, type):
            continue  # submodules, version attributes, functions
        names.add(name)
        for nested, inner in vars(value).items():  # nested enumerations stand in their owners
            if isinstance(inner, type) and hasattr(inner, "__members__"):
                names.add(nested)
    listed[namespace] = sorted(names)
first = first or imaging
from zorvik.imaging import RasterImage
from zorvik.lumiret import Object
# What the managed side hands back is made by the first tree's tables.
item = type(imaging.NonGenericList(["a", imaging.DisposableObject()])[1]) is Object
try:
    imaging.Graphics(imaging.RasterImage.create(3, 2))
    drawn = True
except TypeError as error:
    drawn = str(error)
print(json.dumps({"outcomes": outcomes, "exif_data": exif_data, "listed": listed,
                  "file_format": type(imaging.RasterImage.create(3, 2).file_format) is imaging.FileFormat,
                  "first_classes": RasterImage is first.RasterImage and imaging.Point is first.Point,
                  "item": item, "drawn": drawn}))
"""

REFUSED = "zorvik.imaging was started as 'zorvik.imaging' and imported again as '%s': it starts once per interpreter"

# (the moment and the way, the other name, the scenario before WHOLE)
ROWS = [
    ("after the first import, from the package's folder first on sys.path", "imaging", """
        import zorvik.imaging
        again("imaging")
    """),
    ("after the first import, by a loader given the file", "other.imaging", """
        import zorvik.imaging
        again("other.imaging")
    """),
    ("during the first import, a trace hook in the root's enumerations", "imaging", """
        sys.settrace(at_enumeration("imaging", starting))
        import zorvik.imaging
        sys.settrace(None)
    """),
    ("during the first import, a gc callback", "other.imaging", """
        gc.set_threshold(1)
        gc.callbacks.append(at_collection("other.imaging", starting))
        import zorvik.imaging
        gc.set_threshold(700)
    """),
    ("inside a first use, a trace hook in the namespace's enumerations", "imaging", """
        import zorvik.imaging
        sys.settrace(at_enumeration("imaging", lambda: True))
        dir(zorvik.imaging.exif)
        sys.settrace(None)
    """),
    ("inside a first use, a trace hook, by a loader given the file", "other.imaging", """
        import zorvik.imaging
        sys.settrace(at_enumeration("other.imaging", lambda: True))
        dir(zorvik.imaging.fileformats.wmf.consts)
        sys.settrace(None)
    """),
]

# A copy of the file at each moment, by a loader or found first on sys.path.
REFUSED_COPY = ("zorvik.imaging was started from '%s' and imported again from '%s': it starts once per "
                "interpreter")
COPY_ROWS = [
    ("after the first import, by a loader", """
        first = importlib.import_module("zorvik.imaging")
        copy_loaded("a loader")
    """),
    ("after the first import, first on sys.path", """
        first = importlib.import_module("zorvik.imaging")
        copy_loaded("first on sys.path")
    """),
    ("during the first import, a trace hook in the root's enumerations", """
        def hook(frame, event, arg):
            if event == "call" and frame.f_code.co_filename.endswith("enum.py") and starting():
                sys.settrace(None)
                copy_loaded("a loader")
        sys.settrace(hook)
        import zorvik.imaging
        sys.settrace(None)
    """),
    ("during the first import, a gc callback", """
        def callback(phase, info):
            if phase == "start" and starting() and callback in gc.callbacks:
                gc.callbacks.remove(callback)
                copy_loaded("a loader")
        gc.set_threshold(1)
        gc.callbacks.append(callback)
        import zorvik.imaging
        gc.set_threshold(700)
    """),
    ("inside a first use, a trace hook", """
        first = importlib.import_module("zorvik.imaging")
        def hook(frame, event, arg):
            if event == "call" and frame.f_code.co_filename.endswith("enum.py"):
                sys.settrace(None)
                copy_loaded("a loader")
        sys.settrace(hook)
        dir(zorvik.imaging.exif)
        sys.settrace(None)
    """),
]

# The same name found by another path once the module left sys.modules: the
# interpreter keys its cache of the module by path, so the entry runs again,
# and answers with a copy of the first module's attributes but for the
# import's own (`__loader__`, `__spec__`, `__file__`), which the import sets
# for the new path, and the module's functions, bound to the new module: its
# hook folders are beside its own file, each of the first's by the same
# relative path.  The first module stays as it was, its hook folders too,
# also once the other path is gone.
OTHER_PATH_ROWS = [
    ("a symlink to the site folder first on sys.path", "found_first(linked_site)"),
    ("a loader given the file through a symlinked folder", "load('zorvik.imaging', linked)"),
    ("a loader given the file with ./ in its path", "load('zorvik.imaging', dotted)"),
    ("a loader given the file by a relative path", "load('zorvik.imaging', os.path.relpath(origin))"),
    ("a loader given a hard link to the file", "load('zorvik.imaging', hard_linked())"),
]
OTHER_PATH = """
first = importlib.import_module("zorvik.imaging")
def state(module):
    return [module.__file__, module.__spec__, module.__spec__.origin, module.__loader__,
            module.get_pyinstaller_hook_dirs()]
before = state(first)
del sys.modules["zorvik.imaging"]
second = %s
os.remove(linked_site)  # the other path gone
after = state(first)
own = os.path.dirname(second.__file__)
import warnings
with warnings.catch_warnings(record=True) as warned:
    warnings.simplefilter("always")
    warnings.warn_explicit("x", UserWarning, "f.py", 1, module_globals=vars(second))
outcomes.append([after == before, after[1] is before[1], after[2] == origin, after[1].loader is after[3],
                 after[4][0] == os.path.join(folder, "__pyinstaller"),
                 second.get_pyinstaller_hook_dirs.__self__ is second,
                 second.get_pyinstaller_hook_dirs() == [os.path.join(own, os.path.relpath(hook_dir, folder))
                                                        for hook_dir in after[4]],
                 second.Point is first.Point, second.exif is first.exif,
                 # The import's own attributes are the new module's, for the path it was loaded from.
                 second.__loader__ is second.__spec__.loader, second.__loader__ is not first.__loader__,
                 os.path.abspath(second.__loader__.path) == os.path.abspath(second.__file__),
                 [str(warning.message) for warning in warned] == ["x"]])
sys.modules["zorvik.imaging"] = first
"""

# The same name again once the module is gone from sys.modules: the
# interpreter hands a copy of the first module, the same classes.
SAME_NAME = """
import zorvik.imaging
first = sys.modules.pop("zorvik.imaging")
import zorvik.imaging
outcomes.append([zorvik.imaging is not first, zorvik.imaging.FileFormat is first.FileFormat,
                 zorvik.imaging.exif is first.exif])
"""

# A user's changes to the first module (an attribute patched while the
# module is found by another path, one deleted, one added) reach neither the
# module that path gives nor, after that, the one the first path gives once
# the module left sys.modules (the interpreter's saved copy is the later
# module's): both hold what the start-up gave, the namespaces the first
# module gives among it; the first keeps the user's changes.
USER_CHANGES = """
from unittest import mock
first = importlib.import_module("zorvik.imaging")
raster, point, added = first.RasterImage, first.Point, object()
dir(first.exif)  # a namespace registered since
first.user_added = added
del first.Point
with mock.patch.object(first, "RasterImage", "PATCHED"):
    del sys.modules["zorvik.imaging"]
    second = %s
sys.modules.pop("zorvik.imaging", None)
import zorvik.imaging
third = sys.modules["zorvik.imaging"]
outcomes.append([[module.RasterImage is raster, getattr(module, "Point", None) is point,
                  not hasattr(module, "user_added"), module.exif is first.exif, "ExifData" in vars(module.exif)]
                 for module in (second, third)] +
                [first.RasterImage is raster, not hasattr(first, "Point"), first.user_added is added])
first.Point = point
del first.user_added
sys.modules["zorvik.imaging"] = zorvik.imaging = first
"""

# A copy of the file where no start-up stands: after a failed one (an
# interrupt at its first enumeration), or in a child forked while another
# thread's start-up is under way (only the forking thread runs there, so
# that start-up never ends in the child): the copy starts the module.
FAILED_THEN_COPY = """
def interrupted(frame, event, arg):
    if event == "call" and frame.f_code.co_filename.endswith("enum.py"):
        sys.settrace(None)
        raise KeyboardInterrupt
    return None
sys.settrace(interrupted)
try:
    import zorvik.imaging
except ImportError:
    outcomes.append("failed")
sys.settrace(None)
copy_loaded("a loader")
"""
FORKED = """
import ctypes, faulthandler, threading
import zorvik.lumiret, zorvik.fendrel, zorvik.quessel, zorvik.taloran
from support.procs import forked_answer
inside, go = threading.Event(), threading.Event()
parent = []

def named_process():
    # The process the interpreter's mark of the start-up names, as the
    # entry reads it.
    api = ctypes.pythonapi
    api.PyInterpreterState_Main.restype = ctypes.c_void_p
    api.PyInterpreterState_GetDict.argtypes = [ctypes.c_void_p]
    # A borrowed reference: read through a cast, which takes its own, as a
    # py_object result would drop one the interpreter still holds.
    api.PyInterpreterState_GetDict.restype = ctypes.c_void_p
    api.PyCapsule_GetPointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
    api.PyCapsule_GetPointer.restype = ctypes.POINTER(ctypes.c_int)
    state = ctypes.cast(api.PyInterpreterState_GetDict(api.PyInterpreterState_Main()), ctypes.py_object).value
    mark = state["zorvik.imaging.start-up"]
    return api.PyCapsule_GetPointer(mark[-1], b"zorvik.imaging.start-up.process")[0]

def answer(write):
    faulthandler.dump_traceback_later(60, exit=True)  # a hang fails, and ends the child
    # Neither this child nor its parent, whose id a descendant may be given.
    names_a_process = named_process() in (os.getpid(), os.getppid())
    try:
        module = load("zorvik.imaging", copied)
        got = [names_a_process, "imported", str(module.Point(1, 2)), len(dir(module.exif)) > 10]
    except ImportError as error:
        got = [str(error)]
    os.write(write, json.dumps(got).encode())

def hold():
    inside.set()
    go.wait()
%(start_up)s
def start():
    try:
        parent.append(str(start_up().Point(1, 2)))
    except ImportError as error:
        parent.append(str(error))

shutil.copyfile(origin, copied)
thread = threading.Thread(target=start)
thread.start()
inside.wait()
child = json.loads(forked_answer(answer, %(fork)s))
go.set()
thread.join()
outcomes.append(child + parent)
"""
# os.fork() forks holding the interpreter lock: the start-up is held at its
# first call into the enum module.
FORKED_THEN_COPY = FORKED % {"fork": "os.fork", "start_up": """
def held(frame, event, arg):
    if event == "call" and frame.f_code.co_filename.endswith("enum.py") and not inside.is_set():
        hold()
    return None

def start_up():
    sys.settrace(held)
    return importlib.import_module("zorvik.imaging")
"""}
# Marks the start-up's first call into the enum module, from where it makes
# the root's enumerations.
ARMED = """
registering = []

def armed(frame, event, arg):
    if event == "call" and frame.f_code.co_filename.endswith("enum.py"):
        sys.settrace(None)
        registering.append(True)
    return None
"""
# The C library's fork() called through ctypes.CDLL, which lets the lock go:
# a start-up by a loader (which takes no import lock) is held in a gc
# callback, at the first collection once it makes the root's enumerations.
FORKED_WITHOUT_THE_LOCK = FORKED % {"fork": "ctypes.CDLL(None).fork", "start_up": ARMED + """
def held(phase, info):
    if phase == "start" and registering and not inside.is_set():
        hold()

def start_up():
    gc.callbacks.append(held)
    sys.settrace(armed)
    gc.set_threshold(1)
    return load("zorvik.imaging", origin)
"""}
# (where, the scenario, what came before the copy's load)
NO_START_UP_ROWS = [
    ("after a failed start-up", FAILED_THEN_COPY, ["failed"]),
    ("in a child forked during another thread's start-up", FORKED_THEN_COPY, []),
    ("in a child forked without the interpreter lock during another thread's start-up", FORKED_WITHOUT_THE_LOCK,
     []),
]

# A child forked by the start-up's own thread (in a gc callback once the
# start-up makes the root's enumerations): the start-up goes on there, so a
# copy of the file loaded in the child meanwhile is refused, and the child's
# start-up ends whole.
FORKED_BY_THE_START_UP = """
import ctypes
shutil.copyfile(origin, copied)
read, write = os.pipe()
child = []
""" + ARMED + """
def forking(phase, info):
    if phase == "start" and registering and forking in gc.callbacks:
        gc.callbacks.remove(forking)
        child.append(FORK())
        if child[0] == 0:
            copy_loaded("a loader")

gc.callbacks.append(forking)
sys.settrace(armed)
gc.set_threshold(1)
import zorvik.imaging
gc.set_threshold(700)
if child[0] == 0:
    os.write(write, json.dumps(outcomes + [str(zorvik.imaging.Point(1, 2))]).encode())
    os._exit(0)
os.close(write)
answered = b""
while True:
    chunk = os.read(read, 65536)
    if not chunk:
        break
    answered += chunk
os.waitpid(child[0], 0)
outcomes.append(json.loads(answered or b"null"))
"""
FORK_ROWS = [("os.fork", "os.fork"), ("the C library's fork() through ctypes", "ctypes.CDLL(None).fork")]


# A package whose name is not ASCII: loaded under it, then the same name
# again by another path, and the start-up's own thread entering again.
NON_ASCII_ROWS = [
    ("the same name through a symlinked folder", """
        first = load("caf\u00e9.imaging", origin)
        sys.modules.pop("caf\u00e9.imaging", None)
        second = load("caf\u00e9.imaging", linked)
        outcomes.append([second.Point is first.Point, second.exif is first.exif])
    """, [[True, True]]),
    ("the start-up's own thread entering again", """
        def hook(frame, event, arg):
            if event == "call" and frame.f_code.co_filename.endswith("enum.py"):
                sys.settrace(None)
                try:
                    load("p\u00e4.imaging", origin)
                    outcomes.append("imported")
                except ImportError as error:
                    outcomes.append(str(error))
            return None
        sys.settrace(hook)
        first = load("p\u00e4.imaging", origin)
        sys.settrace(None)
    """, ["zorvik.imaging was imported again while it started"]),
]
NON_ASCII_SEEN = """
print(json.dumps({"outcomes": outcomes, "point": str(first.Point(1, 2)), "exif": len(dir(first.exif)) > 10,
                  "name": first.__name__}))
"""


# The import of the module with the interpreter's allocation fault hook
# failing allocations START to STOP (counted from the hook's setting), ARMING
# (a trace hook) in place, then, the hook removed, LATER times the module
# taken out of sys.modules and imported again, and a loader given the file
# through a symlinked folder: each later module's file and hook folders (or
# what their call raised).  Whether the entry had returned is read from the
# interpreter's mark of the start-up, which holds the root's attributes once
# it succeeded.  The allocations are the same from run to run
# (PYTHONHASHSEED is fixed).
FAILED_AFTER_THE_ENTRY = """
import atexit, ctypes, gc, importlib.machinery, importlib.util, json, os, shutil, sys, tempfile, types, _testcapi
import zorvik, zorvik.lumiret, zorvik.fendrel, zorvik.quessel, zorvik.taloran
folder = list(zorvik.__path__)[0]
origin = next(path for path in (os.path.join(folder, "imaging" + suffix)
                                for suffix in importlib.machinery.EXTENSION_SUFFIXES) if os.path.exists(path))
scratch = tempfile.mkdtemp()
atexit.register(shutil.rmtree, scratch, True)
os.symlink(os.path.dirname(folder), os.path.join(scratch, "linked"))
linked = os.path.join(scratch, "linked", "zorvik", os.path.basename(origin))

def hook_dirs(module):
    try:
        return [module.__file__, module.get_pyinstaller_hook_dirs()]
    except Exception as error:
        return "%s: %s" % (type(error).__name__, error)

armed = []
ARMING
outcome = None
_testcapi.set_nomemory(START, STOP)
try:
    import zorvik.imaging
    outcome = "imported"
except BaseException as error:
    _testcapi.remove_mem_hooks()
    outcome = error
_testcapi.remove_mem_hooks()
sys.settrace(None)
outcome = outcome if outcome == "imported" else "%s: %s" % (type(outcome).__name__, outcome)
print("IMPORT ENDED", flush=True)
api = ctypes.pythonapi
api.PyInterpreterState_Main.restype = ctypes.c_void_p
api.PyInterpreterState_GetDict.argtypes = [ctypes.c_void_p]
api.PyInterpreterState_GetDict.restype = ctypes.c_void_p  # borrowed: read through a cast
state = ctypes.cast(api.PyInterpreterState_GetDict(api.PyInterpreterState_Main()), ctypes.py_object).value
mark = state.get("zorvik.imaging.start-up")
returned = mark is not None and mark[3] is not None
made = [module for module in gc.get_objects()
        if isinstance(module, types.ModuleType) and module.__name__ == "zorvik.imaging"]
try:
    later = []
    for _ in range(LATER):
        sys.modules.pop("zorvik.imaging", None)
        import zorvik.imaging
        later.append([sys.modules["zorvik.imaging"], hook_dirs(sys.modules["zorvik.imaging"])])
    imaging = later[0][0]
    again = {"same": len(made) == 1 and all(module.Point is made[0].Point for module, _ in later),
             "exif": len(dir(imaging.exif)), "point": str(imaging.Point(1, 2)),
             "hook_dirs": [dirs for _, dirs in later]}
    loader = importlib.machinery.ExtensionFileLoader("zorvik.imaging", linked)
    other = importlib.util.module_from_spec(importlib.util.spec_from_file_location("zorvik.imaging", linked,
                                                                                   loader=loader))
    again["hook_dirs"].append(hook_dirs(other))
except ImportError as error:
    again = str(error)
print(json.dumps([outcome, len(made), again, returned, armed]))
"""
# The second failure of a first import whose first failed the interpreter's
# own `__file__` set (it clears that failure): importlib's
# `_init_module_attrs` for the root the entry returned, before it sets
# `__file__`.  What the root held then is kept: whether it had no `__file__`.
SECOND_FAILURE = """
def arming(frame, event, arg):
    if event == "call" and frame.f_code.co_name == "_init_module_attrs":
        module = frame.f_locals["module"]
        if getattr(module, "__name__", None) == "zorvik.imaging" and "Point" in vars(module):
            sys.settrace(None)
            armed.append("__file__" not in vars(module))
            if ARMS:
                _testcapi.set_nomemory(0, 1)
    return None
sys.settrace(arming)
"""


@nomemory.needs_hook
class FailedImportTest(unittest.TestCase):
    WINDOW = 50
    # The allocations failing from each point in turn: one; two, which fail
    # the interpreter's setting of `__file__` (whose failure it clears) and
    # its next step, so that the first module is dropped without a file.
    FAILING = (1, 2)

    def attempt(self, start, stop, arming="", later=1):
        """The outcome, the modules named zorvik.imaging alive, the later
        imports' modules (or the refusal), whether the entry returned, and
        what the trace hook saw; None where the interpreter's own import
        crashed."""
        script = FAILED_AFTER_THE_ENTRY.replace("ARMING", arming).replace("LATER", str(later))
        done = run_python(script.replace("START", str(start)).replace("STOP", str(stop)), PYTHONHASHSEED=0)
        lines = done.stdout.decode().splitlines()
        # 3.13.0 sets its cache of single-phase modules with a key it could
        # not make (_extensions_cache_set): a crash in the interpreter, past
        # the module's entry, before the import returns.
        if sys.version_info[:3] == (3, 13, 0) and done.returncode == -11 and "IMPORT ENDED" not in lines:
            return None
        # 3.12 reports a trace hook's events through its instrumentation, whose
        # own allocations failing at the `except` of the import raise past it:
        # the interpreter then has no stderr to print it to.
        if (sys.version_info[:2] == (3, 12) and arming and done.returncode == 1 and "IMPORT ENDED" not in lines
                and "\nlost sys.stderr\n" in done.stderr.decode()):
            return None
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
        return json.loads(lines[-1])

    def near_the_end(self, failing, arming="", later=1, searching=""):
        """(point, attempt) for each point near the import's end, failing
        `failing` allocations from it.  The end is the first allocation from
        which failing a window of allocations lets the import succeed (with
        the trace hook `searching` in place); the points just before it fail
        the import after the entry made the module."""
        low, high = 0, 1 << 18
        self.assertEqual(self.attempt(high, high + self.WINDOW, searching)[0], "imported")
        while high - low > 1:
            middle = (low + high) // 2
            if (self.attempt(middle, middle + self.WINDOW, searching) or [None])[0] == "imported":
                high = middle
            else:
                low = middle
        for point in range(high - 40, high + self.WINDOW):
            attempted = self.attempt(point, point + failing, arming, later)
            if attempted is not None:
                yield point, attempted

    def assert_beside_its_file(self, hook_dirs):
        """A later module's hook folders: the package's own, then each
        sibling's, all beside the module's file."""
        self.assertIsInstance(hook_dirs, list)
        file, dirs = hook_dirs
        base = os.path.dirname(file)
        self.assertEqual(dirs, [os.path.join(base, *parts) for parts in
                                [("__pyinstaller",)] + [(name, "__pyinstaller") for name in
                                                        ("imaging", "lumiret", "fendrel", "quessel", "taloran")]])

    def assert_answered(self, again, returned, later):
        """What the later imports gave after a first import that failed
        once the module was made (the interpreter raises MemoryError and may
        keep nothing)."""
        # Inside the entry, a static type's readying may have failed
        # half-way, which every later import raises.
        if not returned and isinstance(again, str):
            self.assertRegex(again, r"^Type initialization internal error \(-1015\) <[^>]*>$")
            return
        self.assertIsInstance(again, dict)
        self.assertEqual((again["same"], again["point"]), (True, "{X=1,Y=2}"))
        self.assertGreater(again["exif"], 10)
        # By the first path, then through a symlinked folder.
        self.assertEqual(len(again["hook_dirs"]), later + 1)
        for hook_dirs in again["hook_dirs"]:
            self.assert_beside_its_file(hook_dirs)
        files = [file for file, _ in again["hook_dirs"]]
        self.assertEqual(files[:-1], files[:1] * later)
        self.assertNotEqual(files[0], files[-1])

    def test_an_import_failed_after_the_entry_returned_is_answered_with_its_module(self):
        for failing in self.FAILING:
            after_the_entry = 0
            for point, (outcome, made, again, returned, _) in self.near_the_end(failing):
                if outcome != "MemoryError: " or made != 1:
                    continue
                with self.subTest(failing=failing, point=point):
                    after_the_entry += returned
                    self.assert_answered(again, returned, 1)
            with self.subTest(failing=failing):
                self.assertGreater(after_the_entry, 0)

    def test_the_same_path_after_a_root_dropped_without_a_file_names_the_folders_beside_it(self):
        # The first failure at each point (at one, the interpreter's own
        # `__file__` set), the second where importlib's `_init_module_attrs`
        # starts for the root: the interpreter's saved copy then binds the
        # functions to a root that never got a file.  Each later import by
        # the same path answers.  The end is found with the hook in place,
        # arming nothing: the allocations up to there are the same.
        without_a_file = 0
        for point, (outcome, made, again, returned, armed) in self.near_the_end(
                1, SECOND_FAILURE.replace("ARMS", "True"), 3, SECOND_FAILURE.replace("ARMS", "False")):
            # The hook found the root without a file: the first failure was
            # the interpreter's own `__file__` set.
            without_a_file += armed == [True]
            if outcome != "MemoryError: " or made != 1:
                continue
            with self.subTest(point=point):
                self.assert_answered(again, returned, 3)
        self.assertGreater(without_a_file, 0)


class SecondStartUpTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.expected = {data["namespace"]: sorted({entry["name"] for entry in data["enumerations"] + data["types"]})
                        for data in catalogue.load()}

    def run_row(self, scenario):
        done = run_python(PRELUDE, scenario, WHOLE % json.dumps(sorted(self.expected)))
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
        return json.loads(done.stdout.decode().splitlines()[-1])

    def assert_whole(self, seen):
        self.assertTrue(seen["exif_data"])
        self.assertTrue(seen["file_format"])
        for namespace, names in self.expected.items():
            self.assertEqual(seen["listed"][namespace], names, namespace)

    def test_another_name_is_refused_at_each_moment_and_the_first_tree_stays_whole(self):
        for moment, name, scenario in ROWS:
            with self.subTest(moment):
                seen = self.run_row(scenario)
                self.assertEqual(seen["outcomes"], [REFUSED % name])
                self.assert_whole(seen)

    def assert_first_classes(self, seen):
        self.assertEqual((seen["first_classes"], seen["item"], seen["drawn"]), (True, True, True))

    def test_a_copy_of_the_file_is_refused_at_each_moment_and_the_first_tree_stays_whole(self):
        for moment, scenario in COPY_ROWS:
            with self.subTest(moment):
                seen = self.run_row(scenario)
                self.assertEqual(len(seen["outcomes"]), 1, seen["outcomes"])
                self.assertRegex(seen["outcomes"][0], "^" + REFUSED_COPY % ("[^']*/zorvik/imaging[^/']*",
                                                                              "[^']*/copy/zorvik/imaging[^/']*") + "$")
                self.assertNotIn("/copy/", seen["outcomes"][0].split("' and")[0])
                self.assert_whole(seen)
                self.assert_first_classes(seen)

    def test_the_same_name_by_another_path_is_answered_with_the_first_modules_attributes(self):
        for way, second in OTHER_PATH_ROWS:
            with self.subTest(way):
                seen = self.run_row(OTHER_PATH % second)
                self.assertEqual(seen["outcomes"], [[True] * 13])
                self.assert_whole(seen)
                self.assert_first_classes(seen)

    def test_a_copy_of_the_file_starts_where_no_start_up_stands(self):
        for way, scenario, before in NO_START_UP_ROWS:
            with self.subTest(way):
                seen = self.run_row(scenario)
                self.assertEqual(seen["outcomes"][:-1], before)
                last = seen["outcomes"][-1]
                # In a child: the mark naming no process, the copy's start-up,
                # then the parent's, which goes on whole.
                self.assertEqual(last, [False, "imported", "{X=1,Y=2}", True, "{X=1,Y=2}"] if before == []
                                 else "imported")
                self.assert_whole(seen)

    def test_a_copy_of_the_file_in_a_child_forked_by_the_start_ups_own_thread_is_refused(self):
        for way, fork in FORK_ROWS:
            with self.subTest(way):
                seen = self.run_row(FORKED_BY_THE_START_UP.replace("FORK", fork))
                self.assertEqual(len(seen["outcomes"]), 1, seen["outcomes"])
                refused, point = seen["outcomes"][0]
                self.assertRegex(refused, "^" + REFUSED_COPY % ("[^']*/zorvik/imaging[^/']*",
                                                                "[^']*/copy/zorvik/imaging[^/']*") + "$")
                self.assertEqual(point, "{X=1,Y=2}")
                self.assert_whole(seen)

    def test_a_name_that_is_not_ascii_compares_as_the_string_it_is(self):
        for way, scenario, expected in NON_ASCII_ROWS:
            with self.subTest(way):
                done = run_python(PRELUDE, scenario, NON_ASCII_SEEN)
                self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
                seen = json.loads(done.stdout.decode().splitlines()[-1])
                self.assertEqual(seen["outcomes"], expected)
                self.assertEqual((seen["point"], seen["exif"], seen["name"]), ("{X=1,Y=2}", True, "zorvik.imaging"))

    def test_a_later_module_holds_what_the_start_up_gave_never_a_users_change(self):
        for way, second in OTHER_PATH_ROWS:
            with self.subTest(way):
                seen = self.run_row(USER_CHANGES % second)
                self.assertEqual(seen["outcomes"], [[[True] * 5, [True] * 5, True, True, True]])
                self.assert_whole(seen)
                self.assert_first_classes(seen)

    def test_the_same_name_after_the_module_left_sys_modules_is_a_copy(self):
        seen = self.run_row(SAME_NAME)
        self.assertEqual(seen["outcomes"], [[True, True, True]])
        self.assert_whole(seen)


if __name__ == "__main__":
    unittest.main()
