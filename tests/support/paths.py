"""Where the build put the stand-in runtime and the module under test."""
import os
import sys

LIB_SUFFIX = ".dylib" if sys.platform == "darwin" else ".so"
RUNTIME_ROOT = os.environ["ZORVIK_TEST_RUNTIME_ROOT"]
RUNTIME_DIR = os.environ["ZORVIK_TEST_RUNTIME_DIR"]
BRIDGE = os.path.join(RUNTIME_DIR, "libzorvik.embed.coreclrwrap" + LIB_SUFFIX)
RUNTIME = os.path.join(RUNTIME_DIR, "libcoreclr" + LIB_SUFFIX)
# A runtime root whose bridge lacks coreclr_wrap_shutdown.
FAULTY_RUNTIME_ROOT = os.environ.get("ZORVIK_TEST_FAULTY_RUNTIME_ROOT", "")
# An embedding application that starts two interpreters one after the other.
SECOND_INTERPRETER = os.environ.get("ZORVIK_TEST_SECOND_INTERPRETER", "")
# An embedding application that ends its interpreter in a way of its choice.
EMBEDDER = os.environ.get("ZORVIK_TEST_EMBEDDER", "")
EXE = os.path.realpath(sys.executable)
EXE_DIR = os.path.dirname(EXE)

# Variables that steer the host or the stand-in; a scenario starts without them.
STEERING_PREFIXES = ("COREHOST_TRACE", "NETCORE_WRAPPER_", "ZORVIK_STANDIN_")
