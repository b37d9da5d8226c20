"""Imports the module; with COREHOST_TRACE=1 the host prints where it found
the runtime and how it started it."""
import zorvik.imaging as imaging

print("imported %s from %s" % (imaging.__name__, imaging.__file__))
