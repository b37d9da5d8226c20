// The runtime shut down at exit after the destructors of every static the
// runtime made: from a static destructor registered before the runtime
// loads, a later point than the module's host shuts it down at (an exit
// handler registered once the runtime loaded), so this covers the host's.
// The runtime knows the exit (its own handler, registered as it started, ran
// first): it answers 0, releases nothing and still serves a binding.
#include <cstdio>
#include <cstdlib>

#include "standin/tests/fake_python.h"
#include "standin/tests/selftest.h"

namespace {

struct ShutdownAtExit {
    coreclr_wrap_noargs_fn shutdown = nullptr;
    PyObject *kept = nullptr;
    coreclr_wrap_create_delegate_fn create_delegate = nullptr;

    ~ShutdownAtExit() {
        if (shutdown == nullptr) {
            return;
        }
        int32_t status = shutdown();
        bool held = fake_python::ref_count(kept) == 2;
        void *entry = nullptr;
        int32_t bound = create_delegate(ZORVIK_ASSEMBLY_NAME, ZORVIK_EXCHANGE_CLASS, "SetPyObjApiCallbacks", &entry);
        bool ok = status == 0 && held && bound == 0 && entry != nullptr;
        std::printf("%s shutdown at exit: status %d, kept reference %s, binding %d\n", ok ? "PASSED" : "FAILED",
                    status, held ? "still held" : "dropped", bound);
        std::fflush(stdout);
        if (!ok) {
            std::_Exit(EXIT_FAILURE);
        }
    }
};

void *bound_entry(const Fixture &f, const char *method) {
    void *entry = nullptr;
    if (bind(f, ZORVIK_ASSEMBLY_NAME, ZORVIK_EXCHANGE_CLASS, method, &entry) != 0) {
        throw std::runtime_error(std::string("cannot bind ") + method);
    }
    return entry;
}

} // namespace

int run_shutdown_at_exit(Fixture &f) {
    static ShutdownAtExit at_exit; // before the runtime has made any state of its own
    if (f.bridge.load(runtime_path(f.runtime_dir).c_str()) != 1 ||
        f.bridge.initialize("/usr/bin/python-selftest", "ExitDomain", 0, nullptr, nullptr) != 0) {
        std::printf("FAILED: the runtime did not start\n");
        return EXIT_FAILURE;
    }
    f.runtime = loaded_library(runtime_path(f.runtime_dir));
    reinterpret_cast<exh_set_table_fn>(bound_entry(f, "SetPyObjApiCallbacks"))(fake_python::object_api);
    PyObject *kept = fake_python::new_str("kept until shutdown");
    CONTROL(f, zstandin_keep_pyobject)(kept);
    // Enough objects left behind that using freed runtime state shows.
    for (int i = 0; i < 1000; ++i) {
        CONTROL(f, zstandin_new_object)("Demo.Text", "left behind");
    }
    at_exit.kept = kept;
    at_exit.create_delegate = f.bridge.create_delegate;
    at_exit.shutdown = f.bridge.shutdown;
    return EXIT_SUCCESS;
}
