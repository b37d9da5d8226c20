"""Imports the module against the stand-in runtime and shows what it built.
With COREHOST_TRACE=1 the host first prints where it found the runtime and
how it started it."""
import zorvik.imaging as imaging


def submodules(module):
    for name, value in vars(module).items():
        if type(value) is type(module) and value.__name__ == module.__name__ + "." + name:
            yield value
            yield from submodules(value)


print("zorvik.imaging %s (backward compatible to %s)" % (imaging.VERSION, imaging._BACKWARD_COMPATIBILITY_THRESHOLD))
print("loaded from %s" % imaging.__file__)
print("package tree: %d submodules" % sum(1 for _ in submodules(imaging)))
