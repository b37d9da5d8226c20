#include "core/object_api.h"

#include "core/call_scope.h"
#include "core/strings.h"
#include "core/thread_end.h"

namespace {

bool g_python_ended = false;
bool g_watching = false;

constexpr const char kOtherInterpreter[] = "%s supports one interpreter per process: a subinterpreter cannot use it";

void mark_python_ended() { g_python_ended = true; }

} // namespace

bool fn_python_is_alive() { return !g_python_ended; }

bool fn_python_has_ended() { return g_python_ended; }

int fn_watch_python_end() {
    if (g_watching) {
        return 0;
    }
    if (Py_AtExit(&mark_python_ended) != 0) {
        PyErr_SetString(PyExc_ImportError, "no room is left for the module's interpreter at-exit function");
        return -1;
    }
    g_watching = true;
    return 0;
}

PyInterpreterState *g_python_interpreter = nullptr;

int fn_take_main_interpreter(const char *module) {
    PyInterpreterState *current = PyThreadState_Get()->interp;
    if (current != PyInterpreterState_Main()) {
        PyErr_Format(PyExc_ImportError, kOtherInterpreter, module);
        return -1;
    }
    g_python_interpreter = current;
    return 0;
}

bool fn_refuse_interpreter() {
    PyErr_Format(PyExc_RuntimeError, kOtherInterpreter, "zorvik.imaging");
    return true;
}

PythonLockWhileAlive::PythonLockWhileAlive() {
    if (fn_python_is_alive() && Py_IsInitialized()) {
        state_ = PyGILState_Ensure();
        held_ = true;
    }
}

// A thread that exit() ran on, ended while a finaliser the shutdown ran let
// the lock go, holds nothing to release.
PythonLockWhileAlive::~PythonLockWhileAlive() {
    if (held_ && !zorvik::fn_thread_is_ending()) {
        PyGILState_Release(state_);
    }
}

// The managed side may drop the references it keeps while it shuts down at
// process exit, after the interpreter is gone: then they are left alone.
ZORVIK_CALLBACK PyObject *fn_get_py_none() {
    if (!fn_python_is_alive()) {
        return nullptr;
    }
    Py_INCREF(Py_None);
    return Py_None;
}

ZORVIK_CALLBACK void fn_xinc_ref(PyObject *obj) {
    if (fn_python_is_alive()) {
        Py_XINCREF(obj);
    }
}

// A thread the finalisation ends unwinds the managed side's frames without
// the interpreter lock: what they drop is left alone too.  A last
// reference's finaliser is Python code the managed side waits for.
ZORVIK_CALLBACK void fn_xdec_ref(PyObject *obj) {
    if (fn_python_is_alive() && obj != nullptr && !zorvik::fn_thread_is_ending()) {
        zorvik::fn_drop_waiting(obj);
    }
}

void *const m_py_obj_api_callbacks[ZORVIK_OBJ_API_COUNT] = {
    reinterpret_cast<void *>(&fn_get_py_none),
    reinterpret_cast<void *>(&fn_xinc_ref),
    reinterpret_cast<void *>(&fn_xdec_ref),
    reinterpret_cast<void *>(&fn_intern_from_string),
};
