// The stand-in self-test: cases run in order against one process-wide
// runtime, each leaving it as the next one expects (loaded, started, bound,
// registered, shut down last).
#ifndef ZORVIK_STANDIN_TESTS_SELFTEST_H
#define ZORVIK_STANDIN_TESTS_SELFTEST_H

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/managed_abi.h"
#include "standin/control_api.h"
#include "standin/tests/standin_libraries.h"

constexpr int32_t kMethodNotFound = -2146233069;

struct Fixture {
    std::string runtime_dir;
    std::string bind_log;
    BridgeEntries bridge{};
    void *runtime = nullptr;             // the runtime library, once loaded
    std::map<std::string, void *> bound; // "Class.Method" -> bound entry

    template <typename Fn> Fn exchange(const char *method) const {
        return entry<Fn>(ZORVIK_EXCHANGE_CLASS, method);
    }
    template <typename Fn> Fn object(const char *method) const { return entry<Fn>(ZORVIK_OBJECT_CLASS, method); }
    template <typename Fn> Fn entry(const char *class_name, const char *method) const {
        return reinterpret_cast<Fn>(bound.at(std::string(class_name) + '.' + method));
    }
};

class Checks {
  public:
    void expect(bool ok, const std::string &what) {
        if (!ok) {
            failures_.push_back(what);
        }
    }
    template <typename A, typename B> void expect_eq(const A &actual, const B &expected, const std::string &what) {
        if (!(actual == expected)) {
            std::ostringstream text;
            text << what << ": got '" << actual << "', expected '" << expected << "'";
            failures_.push_back(text.str());
        }
    }
    const std::vector<std::string> &failures() const { return failures_; }

  private:
    std::vector<std::string> failures_;
};

struct NamedCase {
    const char *name;
    void (*run)(Fixture &, Checks &);
    // Checks that released handle values are never handed out again: run in a
    // runtime started without ZORVIK_STANDIN_REUSE_HANDLES=1.
    bool distinct_handles = false;
};

// The scenario of its own process: shutdown from a static destructor at exit.
int run_shutdown_at_exit(Fixture &f);

std::vector<NamedCase> bridge_cases();
std::vector<NamedCase> service_cases();
std::vector<NamedCase> object_cases();
std::vector<NamedCase> value_cases();
std::vector<NamedCase> range_cases();
std::vector<NamedCase> image_cases();
std::vector<NamedCase> plugin_cases();
std::vector<NamedCase> handle_cases();

// Helpers shared by the cases.
int32_t bind(const Fixture &f, const char *assembly, const char *class_name, const char *method, void **slot);
std::vector<std::string> bind_log_lines(const Fixture &f);
// A text read through the control API's buffer convention.
std::string control_text(const std::function<int64_t(char *, int64_t)> &read);
std::vector<std::string> lines_of(const std::string &text);
void expect_raised(Checks &c, const std::string &type_name, const std::string &message, const std::string &what);

#define CONTROL(f, name) ZSTANDIN_CONTROL((f).runtime, name)

#endif
