#include "core/object_api.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

#include "core/call_scope.h"
#include "core/thread_end.h"

namespace {

bool g_python_ended = false;
bool g_watching_end = false;
bool g_watching_start = false;

constexpr const char kOtherInterpreter[] = "%s supports one interpreter per process: a subinterpreter cannot use it";

// The shutdown's turn.  `g_turn` is held only briefly, and never while this
// thread waits for the interpreter lock; a wait on `g_changed` lets it go.
// Both are plain storage, never destroyed: the finalising thread may still
// wait on them while another thread's exit() destroys static objects.
pthread_mutex_t g_turn = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_changed = PTHREAD_COND_INITIALIZER;

void (*g_runtime_shutdown)() = nullptr;
bool g_shut_down = false;
// The thread that began the finalisation (0 until it does).
unsigned long g_finaliser = 0;

// The exit() that runs the module's exit handler, if one did.
enum class Exit {
    none,
    holding, // takes the interpreter lock and shuts down holding it
    waiting, // waits for the interpreter's end, which shuts down
    left,    // waited in vain: goes on, leaving the runtime to the process's end
    after,   // came after the interpreter's end: goes on
};
Exit g_exit = Exit::none;
// The interpreter's thread, once it has gone on to its own exit() after the
// end (0 until then).
unsigned long g_interpreter_exits = 0;

// How long the finalising thread lets an exit() that holds the lock shut
// down (the finalisers of what the runtime kept), and how long an exit()
// waits for the interpreter's end (the finalisation of every object left)
// and then the finalising thread for that exit to end the process.
constexpr int kShutdownSeconds = 1;
constexpr int kEndSeconds = 5;

// Waits on `g_changed`, g_turn held, until `done()` or `seconds` passed;
// whether done.
template <typename Done> bool wait_for(Done done, int seconds) {
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += seconds;
    while (!done()) {
        if (pthread_cond_timedwait(&g_changed, &g_turn, &deadline) == ETIMEDOUT) {
            return done();
        }
    }
    return true;
}

// g_turn held.
void shut_down_now() {
    if (g_runtime_shutdown != nullptr && !g_shut_down) {
        g_shut_down = true;
        g_runtime_shutdown();
    }
}

// The interpreter's thread goes on from its end to an exit() of its own,
// which may come while another thread's runs (a C library may run the exit
// handlers of two exit() calls at once, and crash): of the two, the first to
// come here or to the module's exit handler goes on, the other waits for it
// to end the process.  An exit() destroys its thread's thread_local objects
// before it runs the exit handlers.
struct ExitWatch {
    ExitWatch() = default;
    ExitWatch(const ExitWatch &) = delete;
    ExitWatch &operator=(const ExitWatch &) = delete;
    ~ExitWatch() {
        pthread_mutex_lock(&g_turn);
        if (g_exit == Exit::none || g_exit == Exit::holding) {
            g_interpreter_exits = PyThread_get_thread_ident();
        } else {
            wait_for([] { return false; }, kEndSeconds);
        }
        pthread_mutex_unlock(&g_turn);
    }
};

// The interpreter's own at-exit hook, which runs last: no thread calls into
// the runtime any more (the others were ended as they reached for the lock,
// touching nothing), so the runtime shuts down here, holding the turn, and
// drops nothing of Python's.  Not when an exit() holds the lock for its own
// shutdown (the finalisation ended that thread in it, and what it left is
// left to the process's end), nor when one went on without waiting more.
// While an exit() goes on, this thread waits for it to end the process
// rather than end it with its own status.
void at_python_end() {
    static thread_local ExitWatch watch;
    (void)watch;
    pthread_mutex_lock(&g_turn);
    g_python_ended = true;
    if (g_exit == Exit::none || g_exit == Exit::waiting) {
        shut_down_now();
    }
    pthread_cond_broadcast(&g_changed);
    if (g_exit == Exit::waiting || g_exit == Exit::left) {
        wait_for([] { return false; }, kEndSeconds);
    }
    pthread_mutex_unlock(&g_turn);
}

// The finalisation begins: the interpreter runs its atexit functions last
// before it ends the threads that reach for its lock.  An exit() on another
// thread from here on waits for the interpreter's end.  One that already
// holds the turn may still be waiting for the lock, or running the
// finalisers of its shutdown: it has the lock for a while, so that the
// finalisation does not end its thread first.  A run of the atexit
// functions from Python code is no finalisation.
PyObject *finalisation_begins(PyObject *, PyObject *) {
    if (PyEval_GetFrame() != nullptr) {
        Py_RETURN_NONE;
    }
    pthread_mutex_lock(&g_turn);
    g_finaliser = PyThread_get_thread_ident();
    const bool yield = g_exit == Exit::holding && !g_shut_down;
    pthread_mutex_unlock(&g_turn);
    if (yield) {
        Py_BEGIN_ALLOW_THREADS
        pthread_mutex_lock(&g_turn);
        wait_for([] { return g_shut_down; }, kShutdownSeconds);
        pthread_mutex_unlock(&g_turn);
        Py_END_ALLOW_THREADS
    }
    Py_RETURN_NONE;
}

PyMethodDef g_finalisation_begins = {"_zorvik_finalisation_begins", finalisation_begins, METH_NOARGS, nullptr};

// A forked child has only the forking thread: no exit() on another thread to
// wait for, and the turn free (no other thread holds it there).
void after_fork_in_child() {
    pthread_mutex_init(&g_turn, nullptr);
    pthread_cond_init(&g_changed, nullptr);
    g_exit = Exit::none;
    g_interpreter_exits = 0;
}

} // namespace

bool fn_python_is_alive() { return !g_python_ended; }

bool fn_python_has_ended() { return g_python_ended; }

int fn_watch_python_end() {
    if (g_watching_end) {
        return 0;
    }
    if (Py_AtExit(&at_python_end) != 0) {
        PyErr_SetString(PyExc_ImportError, "no room is left for the module's interpreter at-exit function");
        return -1;
    }
    pthread_atfork(nullptr, nullptr, &after_fork_in_child);
    g_watching_end = true;
    return 0;
}

int fn_watch_finalisation_start() {
    if (g_watching_start) {
        return 0;
    }
    PyObject *atexit = PyImport_ImportModule("atexit");
    if (atexit == nullptr) {
        return -1;
    }
    PyObject *hook = PyCFunction_New(&g_finalisation_begins, nullptr);
    PyObject *registered = hook != nullptr ? PyObject_CallMethod(atexit, "register", "O", hook) : nullptr;
    Py_XDECREF(hook);
    Py_DECREF(atexit);
    if (registered == nullptr) {
        return -1;
    }
    Py_DECREF(registered);
    g_watching_start = true;
    return 0;
}

void fn_set_runtime_shutdown(void (*shutdown)()) { g_runtime_shutdown = shutdown; }

// On the thread that calls exit(), once (the C library runs each exit
// handler once).
void fn_shut_down_runtime_at_exit() {
    pthread_mutex_lock(&g_turn);
    if (g_python_ended) { // shut down there
        if (g_interpreter_exits != 0 && g_interpreter_exits != PyThread_get_thread_ident()) {
            wait_for([] { return false; }, kEndSeconds);
        } else if (g_exit == Exit::none) {
            g_exit = Exit::after;
        }
        pthread_mutex_unlock(&g_turn);
        return;
    }
    if (g_runtime_shutdown == nullptr || g_shut_down) {
        pthread_mutex_unlock(&g_turn);
        return;
    }
    // While the interpreter finalises only its finalising thread may take
    // the lock: any other is ended there.
    const bool finalising = g_finaliser != 0 || !Py_IsInitialized();
    if (finalising && PyThread_get_thread_ident() != g_finaliser && !zorvik::fn_thread_holds_interpreter()) {
        g_exit = Exit::waiting;
        if (!wait_for([] { return g_python_ended; }, kEndSeconds)) {
            g_exit = Exit::left;
        }
        pthread_mutex_unlock(&g_turn);
        return;
    }
    g_exit = Exit::holding;
    pthread_mutex_unlock(&g_turn);
    // Kept until the process ends: no other thread runs Python code again,
    // and so none calls into the runtime once it is shut down.  Should the
    // finalisation begin before the lock comes (and after the time it
    // leaves), it ends this thread here or in a finaliser the shutdown runs;
    // the program then ends with its own status.
    PyGILState_Ensure();
    g_runtime_shutdown();
    pthread_mutex_lock(&g_turn);
    g_shut_down = true;
    pthread_cond_broadcast(&g_changed);
    pthread_mutex_unlock(&g_turn);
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
