// The object primitives through which the managed side makes and drops
// Python references, and the interpreter's end as the module sees it.
#ifndef ZORVIK_CORE_OBJECT_API_H
#define ZORVIK_CORE_OBJECT_API_H

#include "core/python.h"

extern void *const m_py_obj_api_callbacks[ZORVIK_OBJ_API_COUNT];

// True until the interpreter has really ended.  Py_IsInitialized() turns
// false earlier, while collection and module teardown still run objects'
// finalisers; the interpreter's own at-exit hook, which runs last, ends it.
bool fn_python_is_alive();

// True when an interpreter this module started in has ended: the module
// serves one interpreter per process.
bool fn_python_has_ended();

// Registers the at-exit hook, once per process; 0, or -1 with ImportError.
int fn_watch_python_end();

// Holds the interpreter lock for its scope while the interpreter is alive
// and initialised; does nothing once it is gone.
class PythonLockWhileAlive {
  public:
    PythonLockWhileAlive();
    ~PythonLockWhileAlive();
    PythonLockWhileAlive(const PythonLockWhileAlive &) = delete;
    PythonLockWhileAlive &operator=(const PythonLockWhileAlive &) = delete;

  private:
    bool held_ = false;
    PyGILState_STATE state_{};
};

#endif
