// The object primitives through which the managed side makes and drops
// Python references, and the interpreter's end as the module sees it.
#ifndef ZORVIK_CORE_OBJECT_API_H
#define ZORVIK_CORE_OBJECT_API_H

#include "core/python.h"

// The reference primitives of the object table (core/callback_tables.h).
ZORVIK_CALLBACK PyObject *fn_get_py_none();
ZORVIK_CALLBACK void fn_xinc_ref(PyObject *obj);
ZORVIK_CALLBACK void fn_xdec_ref(PyObject *obj);

// True until the interpreter has really ended.  Py_IsInitialized() turns
// false earlier, while collection and module teardown still run objects'
// finalisers; the interpreter's own at-exit hook, which runs last, ends it.
// The managed side's callbacks that take no Python object from it (the
// reference primitives, None, the exception report, the builders) touch
// nothing once it has ended; those handed an object act on it, as the
// managed side uses one only inside a call of the living interpreter.  None
// is called on a thread the finalisation ends: the managed side calls them
// holding the interpreter lock, and such a thread only unwinds, whose drops
// fn_xdec_ref leaves alone.
bool fn_python_is_alive();

// True when an interpreter this module started in has ended: the module
// serves one interpreter per process.
bool fn_python_has_ended();

// Registers the at-exit hook, once per process; 0, or -1 with ImportError.
int fn_watch_python_end();

// The interpreter the module started in.  Only the main one is taken: a
// subinterpreter ends before the process, and the static types and the
// managed side would keep what it made (its types' functions, its
// implementations of interfaces) after its end.
extern PyInterpreterState *g_python_interpreter;

// Makes the calling thread's interpreter the module's when it is the main
// one; 0, or -1 with ImportError naming `module`.
int fn_take_main_interpreter(const char *module);

// RuntimeError for a use from another interpreter; true.
__attribute__((cold)) bool fn_refuse_interpreter();

// fn_interpreter_guard while other interpreters live: the calling thread's.
__attribute__((cold)) bool fn_guard_among_interpreters();

// True with RuntimeError when the calling thread runs another interpreter than
// the module's: a subinterpreter that got the module's attributes from the
// copy the interpreter keeps of the first import.  The runtime puts each new
// interpreter first in its list, so while the module's (the main one) heads
// it no other lives and every caller runs in it: a read and a compare,
// without the thread-local lookup of the thread's state, which costs a
// small call a good part of its time.
inline bool fn_interpreter_guard() {
    return __builtin_expect(PyInterpreterState_Head() != g_python_interpreter, 0) && fn_guard_among_interpreters();
}

// The runtime's shutdown, run once.  At the interpreter's end it runs there,
// on the thread that ends it, when no thread calls in any more.  An exit()
// before that runs it at once on the exiting thread, whatever that thread
// holds and whoever holds the interpreter lock: the runtime then only marks
// itself down, freeing nothing a call on another thread may still use, and
// touches no Python (docs/ARCHITECTURE.md, "The interpreter's end").
void fn_set_runtime_shutdown(void (*shutdown)());
// What the process's exit handler runs.
void fn_shut_down_runtime_at_exit();

#endif
