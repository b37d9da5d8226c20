// Managed handles held by sibling objects.  Only the bridge library can have
// handed a handle out, so releasing one goes through the bridge that is
// already in the process.
#ifndef ZORVIK_SIBLINGS_MANAGED_HANDLE_H
#define ZORVIK_SIBLINGS_MANAGED_HANDLE_H

#include <Python.h>

namespace zorvik::siblings {

// Releases a managed reference-object handle through the exchange service's
// "FreeInstance", bound on first use.  Null does nothing.  When the bridge is
// not loaded or the method cannot be bound the handle is left alone: leaking
// it is safer than guessing.  Called with the interpreter lock held, which
// serialises the binding; never raises.
void release_handle(void *handle);

// "<type object at 0x..., handle 0x...>", or "no handle" for a null one.
PyObject *repr_with_handle(PyObject *self, const void *handle);

}  // namespace zorvik::siblings

#endif
