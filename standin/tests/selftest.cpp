// Runs the cases in order and reports each; the exit status is the verdict.
#include "standin/tests/selftest.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "standin/tests/fake_python.h"

extern char **environ;

int32_t bind(const Fixture &f, const char *assembly, const char *class_name, const char *method, void **slot) {
    return f.bridge.create_delegate(assembly, class_name, method, slot);
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> bind_log_lines(const Fixture &f) {
    std::ifstream in(f.bind_log);
    std::stringstream text;
    text << in.rdbuf();
    return lines_of(text.str());
}

std::string control_text(const std::function<int64_t(char *, int64_t)> &read) {
    std::string text(static_cast<size_t>(read(nullptr, 0)), '\0');
    read(text.data(), static_cast<int64_t>(text.size()) + 1);
    return text;
}

void expect_raised(Checks &c, const std::string &type_name, const std::string &message, const std::string &what) {
    auto &raised = fake_python::raised();
    c.expect_eq(raised.size(), 1u, what + ": exceptions raised");
    if (raised.size() == 1) {
        c.expect_eq(raised[0].type_name, type_name, what + ": exception type");
        c.expect_eq(raised[0].message, message, what + ": exception message");
    }
    raised.clear();
}

namespace {

constexpr const char kReuseHandles[] = "ZORVIK_STANDIN_REUSE_HANDLES";

// Read as the runtime reads it.
bool reusing_handles() {
    const char *setting = std::getenv(kReuseHandles);
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

// The runtime reads the variable once, as it makes its first handle, so the
// cases that need released values to stay unused run in a process of their
// own started without it: this program once more, every case in order, since
// each leaves the runtime as the next one expects.
bool passes_without_reuse(char **argv) {
    std::vector<char *> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, kReuseHandles, sizeof kReuseHandles - 1) != 0 ||
            (*entry)[sizeof kReuseHandles - 1] != '=') {
            environment.push_back(*entry);
        }
    }
    environment.push_back(nullptr);
    std::printf("without %s:\n", kReuseHandles);
    std::fflush(stdout);
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environment.data()) != 0) {
        std::printf("FAILED: cannot run %s\n", argv[0]);
        return false;
    }
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            std::printf("FAILED: cannot wait for %s\n", argv[0]);
            return false;
        }
    }
    std::printf("with %s=1:\n", kReuseHandles);
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv) {
    bool at_exit = argc == 3 && std::string(argv[2]) == "--shutdown-at-exit";
    if (argc != 2 && !at_exit) {
        std::fprintf(stderr, "usage: %s RUNTIME_DIR [--shutdown-at-exit]\n", argv[0]);
        return 2;
    }
    Fixture f;
    f.runtime_dir = argv[1];
    try {
        f.bridge = open_bridge(bridge_path(f.runtime_dir, false));
        if (at_exit) {
            return run_shutdown_at_exit(f);
        }
    } catch (const std::exception &error) {
        std::printf("FAILED: %s\n", error.what());
        return EXIT_FAILURE;
    }

    // Before the steering variables below, which the other run sets for itself.
    const bool reusing = reusing_handles();
    const bool passed_without_reuse = !reusing || passes_without_reuse(argv);

    std::string log_name = "standin_selftest_bind_log." + std::to_string(getpid());
    f.bind_log = (std::filesystem::temp_directory_path() / log_name).string();
    std::remove(f.bind_log.c_str());
    // Read by the bridge at every binding and by the runtime at its first.
    setenv("ZORVIK_STANDIN_BIND_LOG", f.bind_log.c_str(), 1);
    setenv("ZORVIK_STANDIN_FAIL_BIND",
           "Zorvik.Tiblor.Interop.ObjectHost:IsTypeOf=-7; nonsense ;Zorvik.Tiblor.Interop.ObjectHost:GetStcType",
           1);

    std::vector<NamedCase> cases;
    for (auto group :
         {bridge_cases, service_cases, object_cases, value_cases, range_cases, image_cases, plugin_cases, handle_cases}) {
        for (const NamedCase &named : group()) {
            cases.push_back(named);
        }
    }
    int failed = 0;
    size_t ran = 0;
    for (const NamedCase &named : cases) {
        if (reusing && named.distinct_handles) {
            continue;
        }
        ++ran;
        Checks checks;
        try {
            named.run(f, checks);
        } catch (const std::exception &error) {
            checks.expect(false, std::string("aborted: ") + error.what());
        }
        bool ok = checks.failures().empty();
        std::printf("%s %s\n", ok ? "PASS" : "FAIL", named.name);
        for (const std::string &failure : checks.failures()) {
            std::printf("    %s\n", failure.c_str());
        }
        failed += ok ? 0 : 1;
    }
    std::remove(f.bind_log.c_str());
    bool passed = failed == 0 && passed_without_reuse;
    std::printf("%s: %d of %zu cases failed%s\n", passed ? "PASSED" : "FAILED", failed, ran,
                passed_without_reuse ? "" : ", and the run without reused handles failed");
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
