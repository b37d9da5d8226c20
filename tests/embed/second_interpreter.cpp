// An application that embeds the interpreter, finalises it and starts it
// again in the same process: `second_interpreter <libpython> <script>` runs
// the script in each of the two interpreters.  The library is opened at run
// time, so one build serves every interpreter.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fputs("usage: second_interpreter <libpython> <script>\n", stderr);
        return 2;
    }
    void *python = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
    if (python == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto initialize = reinterpret_cast<void (*)()>(dlsym(python, "Py_Initialize"));
    auto run = reinterpret_cast<int (*)(const char *)>(dlsym(python, "PyRun_SimpleString"));
    auto finalize = reinterpret_cast<int (*)()>(dlsym(python, "Py_FinalizeEx"));
    if (initialize == nullptr || run == nullptr || finalize == nullptr) {
        std::fputs("not an interpreter library\n", stderr);
        return 2;
    }
    for (int round = 0; round < 2; ++round) {
        initialize();
        if (run(argv[2]) != 0 || finalize() != 0) {
            return 3;
        }
    }
    return 0;
}
