#include "core/object_api.h"

#include <pthread.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "core/call_scope.h"
#include "core/thread_end.h"

namespace {

bool g_python_ended = false;
bool g_watching_end = false;

constexpr const char kOtherInterpreter[] = "%s supports one interpreter per process: a subinterpreter cannot use it";

// The process's end.  `g_turn` is held only briefly, never while a thread
// waits for the interpreter lock or runs Python code; a wait on `g_changed`
// lets it go.  Both are plain storage, never destroyed: a thread may still
// wait on them while another thread's exit() destroys static objects.
pthread_mutex_t g_turn = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_changed = PTHREAD_COND_INITIALIZER;

void (*g_runtime_shutdown)() = nullptr;
bool g_shut_down = false;
// The thread whose exit() ends the process: the first to run one of the
// module's exit handlers (0 until one did).
unsigned long g_ending = 0;
bool g_claim_registered = false;

// How long a second exit() waits for the first to end the process.
constexpr int kEndSeconds = 5;

// g_turn held.  Ends when the process does, or after kEndSeconds.
void wait_for_the_end() {
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += kEndSeconds;
    while (pthread_cond_timedwait(&g_changed, &g_turn, &deadline) == 0) {
    }
}

// g_turn held.  Whether another thread's exit() ends the process; if none
// has claimed it yet, this thread's does.
bool another_exit_ends() {
    const unsigned long self = PyThread_get_thread_ident();
    if (g_ending == 0) {
        g_ending = self;
    }
    return g_ending != self;
}

// g_turn held.  Touches no Python: at the interpreter's end its references
// are left alone (fn_python_is_alive), and at an exit() before it the
// runtime only marks itself down, freeing nothing another thread may still
// use and refusing nothing it may still ask (a type's first use binds it),
// so that no lock is needed and no finaliser runs.
void shut_down_now() {
    if (g_runtime_shutdown != nullptr && !g_shut_down) {
        g_shut_down = true;
        g_runtime_shutdown();
    }
}

// Two exit() calls at once may crash the C library (it may run the exit
// handlers of both together), and the process's status would be either's:
// the first to run one of the module's exit handlers ends the process and a
// later one waits for it.  The interpreter's thread goes on from its end to
// an exit() of its own, which runs the claim below first (registered last);
// should another thread's exit() have taken that too (it runs the handlers
// registered meanwhile), the destruction of the interpreter's thread's
// thread_local objects, which exit() makes before it runs any handler, is
// where that thread waits.  A thread that merely ends destroys them too: it
// claims nothing there.
void wait_if_another_exit_ends() {
    pthread_mutex_lock(&g_turn);
    if (g_ending != 0 && g_ending != PyThread_get_thread_ident()) {
        wait_for_the_end();
    }
    pthread_mutex_unlock(&g_turn);
}

struct ExitWatch {
    ExitWatch() = default;
    ExitWatch(const ExitWatch &) = delete;
    ExitWatch &operator=(const ExitWatch &) = delete;
    ~ExitWatch() { wait_if_another_exit_ends(); }
};

void claim_the_end() {
    pthread_mutex_lock(&g_turn);
    if (another_exit_ends()) {
        wait_for_the_end();
    }
    pthread_mutex_unlock(&g_turn);
}

// The interpreter's own at-exit hook, which runs last: no thread calls into
// the runtime any more (the others were ended as they reached for the lock,
// touching nothing), so the runtime shuts down here, holding the turn, and
// drops nothing of Python's, unless an exit() on another thread marked it
// down already.
void at_python_end() {
    static thread_local ExitWatch watch;
    (void)watch;
    pthread_mutex_lock(&g_turn);
    g_python_ended = true;
    shut_down_now();
    if (!g_claim_registered) { // without room the C library orders two exit() calls
        g_claim_registered = std::atexit(&claim_the_end) == 0;
    }
    pthread_mutex_unlock(&g_turn);
}

// A forked child has only the forking thread: no exit() on another thread to
// wait for (one forked while another thread's exit() runs the handlers would
// wait for it at its own end), and the turn free (no other thread holds it
// there).
void after_fork_in_child() {
    pthread_mutex_init(&g_turn, nullptr);
    pthread_cond_init(&g_changed, nullptr);
    g_ending = 0;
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

void fn_set_runtime_shutdown(void (*shutdown)()) { g_runtime_shutdown = shutdown; }

// On the thread that calls exit(), once (the C library runs each exit
// handler once), whatever that thread holds and whatever state the
// interpreter is in: it takes no interpreter lock and waits for nothing but
// another exit() that ends the process.
void fn_shut_down_runtime_at_exit() {
    pthread_mutex_lock(&g_turn);
    if (another_exit_ends()) {
        wait_for_the_end();
    } else if (!g_python_ended) {
        shut_down_now();
    }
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

bool fn_guard_among_interpreters() {
    return PyThreadState_Get()->interp != g_python_interpreter && fn_refuse_interpreter();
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
// the interpreter lock: what they drop is left alone too.
ZORVIK_CALLBACK void fn_xdec_ref(PyObject *obj) {
    if (fn_python_is_alive() && obj != nullptr && !zorvik::fn_thread_is_ending()) {
        Py_DECREF(obj);
    }
}
