// An application that embeds the interpreter in one of the ways an embedder's
// end differs: `embedder <libpython> <way> <script>` runs the script, then
// main returns 0 (or the process ends as the way says).
//   worker         a worker thread initialises, runs and finalises; main joins it
//   worker-holds   a worker thread initialises and runs, then ends holding the
//                  interpreter lock; main joins it
//   never          main initialises and runs, and never finalises
//   never-released the same, the lock released first (the script's threads run on)
//   at-exit        main initialises and runs, then finalises with an
//                  interpreter at-exit function (run before the module's) that
//                  calls exit(7)
// The library is opened at run time, so one build serves every interpreter.
#include <dlfcn.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Python {
    void (*initialize)() = nullptr;
    int (*run)(const char *) = nullptr;
    int (*finalize)() = nullptr;
    int (*at_exit)(void (*)()) = nullptr;
    void *(*save_thread)() = nullptr;
};

Python g_python;
const char *g_script = nullptr;
int g_failure = 0;

void exit_7() { std::exit(7); }

void *run_on_worker(void *finalise) {
    g_python.initialize();
    if (g_python.run(g_script) != 0 || (finalise != nullptr && g_python.finalize() != 0)) {
        g_failure = 3;
    }
    return nullptr;
}

int on_worker(bool finalise) {
    pthread_t worker;
    if (pthread_create(&worker, nullptr, &run_on_worker, finalise ? &g_python : nullptr) != 0) {
        return 2;
    }
    pthread_join(worker, nullptr);
    return g_failure;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fputs("usage: embedder <libpython> <way> <script>\n", stderr);
        return 2;
    }
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    g_python.initialize = reinterpret_cast<void (*)()>(dlsym(library, "Py_Initialize"));
    g_python.run = reinterpret_cast<int (*)(const char *)>(dlsym(library, "PyRun_SimpleString"));
    g_python.finalize = reinterpret_cast<int (*)()>(dlsym(library, "Py_FinalizeEx"));
    g_python.at_exit = reinterpret_cast<int (*)(void (*)())>(dlsym(library, "Py_AtExit"));
    g_python.save_thread = reinterpret_cast<void *(*)()>(dlsym(library, "PyEval_SaveThread"));
    if (g_python.initialize == nullptr || g_python.run == nullptr || g_python.finalize == nullptr ||
        g_python.at_exit == nullptr || g_python.save_thread == nullptr) {
        std::fputs("not an interpreter library\n", stderr);
        return 2;
    }
    g_script = argv[3];
    const char *way = argv[2];
    if (std::strcmp(way, "worker") == 0 || std::strcmp(way, "worker-holds") == 0) {
        return on_worker(std::strcmp(way, "worker") == 0);
    }
    g_python.initialize();
    if (g_python.run(g_script) != 0) {
        return 3;
    }
    if (std::strcmp(way, "never") == 0) {
        return 0;
    }
    if (std::strcmp(way, "never-released") == 0) {
        g_python.save_thread();
        return 0;
    }
    if (std::strcmp(way, "at-exit") == 0 && g_python.at_exit(&exit_7) != 0) {
        return 2;
    }
    if (g_python.finalize() != 0) {
        return 3;
    }
    return 0;
}
