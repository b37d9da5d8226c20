// A module found by name with the lookup's own error: through the
// interpreter's import, or in sys.modules alone, and whether a module's
// import is still running.  The ImportErrors in the module's own words are
// core/imports.h's.
#ifndef ZORVIK_CORE_MODULE_LOOKUP_H
#define ZORVIK_CORE_MODULE_LOOKUP_H

#include "core/python.h"

// The module of that name, through the interpreter's import by name; null
// with the import's own error.  While the interpreter finalises nothing is
// imported: only a module that sys.modules holds fully initialised is taken,
// and any other fails as an import does (the import could wait for ever for
// the lock of a module whose importing thread the finalisation ended).
// Outside the finalisation that costs one read.
PyObject *fn_import_module_by_name(PyObject *module_name);
// The module sys.modules holds fully initialised under the name (not None,
// not one still being imported); null with no error when it holds none,
// null with the error of a failed lookup.  Never imports, never waits for a
// lock.
PyObject *fn_imported_module(PyObject *module_name);
// 1 when `module.__spec__._initializing` says its import is still running
// (as the interpreter's import asks before it waits for the module's lock),
// 0 when not or when it says nothing, -1 with an exception.
int fn_module_is_importing(PyObject *module);

#endif
