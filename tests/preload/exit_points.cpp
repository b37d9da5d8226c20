// Preloaded into scenario interpreters (LD_PRELOAD): steers an exit() on
// another thread to one point of what the process does next, so that the
// point's thread goes on only once that exit has destroyed what it destroys.
// Controlled with ctypes:
//   zorvik_exit_point_park(nullptr), on the exiting thread (a native thread's
//     start routine, or a Python thread's call with the lock released): waits
//     to be sent, then calls exit() with the armed status;
//   zorvik_exit_point_arm(event, pattern, nth, barrier, barrier_nth, status):
//     the nth event of that kind whose detail holds `pattern` sends the parked
//     thread to its exit and waits until the exit's handlers have run: all of
//     them, or those before the barrier, the barrier_nth atexit function
//     registered from a library whose path holds `barrier`, which may wait for
//     the point's thread (a lock it holds);
//   zorvik_exit_point_done(): what the point's thread does after the point is
//     over, and the exit may finish (its last handler waits for this, unless
//     the exit holds the interpreter lock by then);
//   zorvik_exit_point_trace(fd): writes each event as "<event> <detail>\n";
//   zorvik_exit_point_hold(): registers an exit handler, as another library's
//     slow one would be, that waits until zorvik_exit_point_release(),
//     letting the interpreter lock go meanwhile if the exiting thread holds
//     it; zorvik_exit_point_held() waits until an exit's handlers reach it
//     (so have run every handler registered after it): 1 then, 0 if none did.
// Events: dlopen-before / dlopen-after <path>, opendir <path>, open <path>
// (only the stand-in's bind log, one open per binding), atexit-before /
// atexit-after <library of the function> (registrations without an object:
// atexit(), not a static object's destructor).  Every wait is bounded.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

#define ZORVIK_PRELOAD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kWaitSeconds = 10;

sem_t g_parked;
sem_t g_sent;
sem_t g_progressed;
sem_t g_done;
sem_t g_holding;
sem_t g_released;
// Set once armed or traced: registrations from then on count.
bool g_watching = false;

// The armed point and the barrier.  Only the point's thread reads and
// changes them once armed.
char g_event[32];
char g_pattern[256];
int g_nth = 0;
int g_seen = 0;
int g_status = 0;
char g_barrier[256];
int g_barrier_nth = 0;
int g_barrier_seen = 0;
bool g_armed = false;
int g_trace = -1;

__attribute__((constructor)) void make_ready() {
    for (sem_t *semaphore : {&g_parked, &g_sent, &g_progressed, &g_done, &g_holding, &g_released}) {
        sem_init(semaphore, 0, 0);
    }
}

bool wait_bounded(sem_t *semaphore) {
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += kWaitSeconds;
    while (sem_timedwait(semaphore, &deadline) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

template <typename Fn> Fn next(const char *name) { return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name)); }

using cxa_atexit_fn = int (*)(void (*)(void *), void *, void *);

void progressed(void *) { sem_post(&g_progressed); }

// Not when the exit's own handlers took the interpreter lock to keep it:
// the point's thread cannot be done then, and the exit goes on without it.
// It lets the point's thread go on itself: the C library runs what that
// thread registers meanwhile only after this handler returns.
void wait_done(void *) {
    sem_post(&g_progressed);
    static auto holds_lock = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "PyGILState_Check"));
    if (holds_lock == nullptr || !holds_lock()) {
        wait_bounded(&g_done);
    }
}

void trace(const char *event, const char *detail) {
    if (g_trace < 0) {
        return;
    }
    char line[1024];
    int length = std::snprintf(line, sizeof(line), "%s %s\n", event, detail != nullptr ? detail : "(null)");
    if (length > 0) {
        ssize_t ignored = write(g_trace, line, static_cast<size_t>(length) < sizeof(line) ? length : sizeof(line) - 1);
        (void)ignored;
    }
}

// An event on the calling thread: at the armed one, the exit goes.
void reach(const char *event, const char *detail) {
    trace(event, detail);
    if (!g_armed || std::strcmp(event, g_event) != 0 || detail == nullptr || !std::strstr(detail, g_pattern) ||
        ++g_seen != g_nth) {
        return;
    }
    g_armed = false;
    sem_post(&g_sent);
    wait_bounded(&g_progressed);
}

const char *library_of(void (*function)(void *)) {
    Dl_info info{};
    return dladdr(reinterpret_cast<void *>(function), &info) != 0 ? info.dli_fname : nullptr;
}

} // namespace

ZORVIK_PRELOAD_EXPORT void *zorvik_exit_point_park(void *) {
    sem_post(&g_parked);
    if (wait_bounded(&g_sent)) {
        std::exit(g_status);
    }
    return nullptr;
}

ZORVIK_PRELOAD_EXPORT int zorvik_exit_point_arm(const char *event, const char *pattern, int nth,
                                                const char *barrier, int barrier_nth, int status) {
    if (!wait_bounded(&g_parked) || nth <= 0) {
        return -1;
    }
    std::snprintf(g_event, sizeof(g_event), "%s", event);
    std::snprintf(g_pattern, sizeof(g_pattern), "%s", pattern);
    g_nth = nth;
    g_seen = 0;
    std::snprintf(g_barrier, sizeof(g_barrier), "%s", barrier);
    g_barrier_nth = barrier_nth;
    g_barrier_seen = 0;
    g_status = status;
    // The last handler of everything registered so far lets the point's
    // thread go on and waits for it to be done.
    static cxa_atexit_fn real = next<cxa_atexit_fn>("__cxa_atexit");
    if (real(&wait_done, nullptr, nullptr) != 0) {
        return -1;
    }
    g_watching = true;
    g_armed = true;
    return 0;
}

ZORVIK_PRELOAD_EXPORT void zorvik_exit_point_done() { sem_post(&g_done); }

namespace {

void hold_exit() {
    using save_fn = void *(*)();
    using restore_fn = void (*)(void *);
    static auto holds_lock = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "PyGILState_Check"));
    static auto save = reinterpret_cast<save_fn>(dlsym(RTLD_DEFAULT, "PyEval_SaveThread"));
    static auto restore = reinterpret_cast<restore_fn>(dlsym(RTLD_DEFAULT, "PyEval_RestoreThread"));
    void *state = holds_lock != nullptr && save != nullptr && restore != nullptr && holds_lock() ? save() : nullptr;
    sem_post(&g_holding);
    wait_bounded(&g_released);
    if (state != nullptr) {
        restore(state);
    }
}

} // namespace

ZORVIK_PRELOAD_EXPORT int zorvik_exit_point_hold() { return std::atexit(&hold_exit); }

ZORVIK_PRELOAD_EXPORT int zorvik_exit_point_held() { return wait_bounded(&g_holding) ? 1 : 0; }

ZORVIK_PRELOAD_EXPORT void zorvik_exit_point_release() { sem_post(&g_released); }

ZORVIK_PRELOAD_EXPORT void zorvik_exit_point_trace(int fd) {
    g_trace = fd;
    g_watching = true;
}

ZORVIK_PRELOAD_EXPORT void *dlopen(const char *path, int mode) noexcept {
    static auto real = next<void *(*)(const char *, int)>("dlopen");
    reach("dlopen-before", path);
    void *handle = real(path, mode);
    reach("dlopen-after", path);
    return handle;
}

ZORVIK_PRELOAD_EXPORT DIR *opendir(const char *path) {
    static auto real = next<DIR *(*)(const char *)>("opendir");
    reach("opendir", path);
    return real(path);
}

// The stand-in's bridge opens its bind log with open() (64-bit offsets are
// the only kind on the platforms built for).
ZORVIK_PRELOAD_EXPORT int open(const char *path, int flags, ...) {
    static auto real = next<int (*)(const char *, int, ...)>("open");
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    const char *log = std::getenv("ZORVIK_STANDIN_BIND_LOG");
    if (log != nullptr && std::strcmp(path, log) == 0) {
        reach("open", path);
    }
    return real(path, flags, mode);
}

// The barrier may wait for the point's thread (the lock it holds): the exit
// counts as having progressed once it reaches it.
ZORVIK_PRELOAD_EXPORT int __cxa_atexit(void (*function)(void *), void *object, void *dso) {
    static cxa_atexit_fn real = next<cxa_atexit_fn>("__cxa_atexit");
    if (object != nullptr || !g_watching) {
        return real(function, object, dso);
    }
    const char *library = library_of(function);
    reach("atexit-before", library);
    const int answer = real(function, object, dso);
    if (answer == 0 && g_barrier_nth > 0 && library != nullptr && std::strstr(library, g_barrier) != nullptr &&
        ++g_barrier_seen == g_barrier_nth) {
        real(&progressed, nullptr, nullptr);
    }
    reach("atexit-after", library);
    return answer;
}
