// Loading, starting and binding through the bridge, with the steering
// variables.
#include <cstdlib>

#include "standin/tests/selftest.h"

namespace {

constexpr const char *kAssembly = ZORVIK_ASSEMBLY_NAME;
constexpr const char *kExchange = ZORVIK_EXCHANGE_CLASS;
constexpr const char *kObject = ZORVIK_OBJECT_CLASS;

// Keys and values are parallel arrays: entry i of one belongs to entry i of the other. The count 5
// is written out in `start` and again in the loop of `starts`, so a new property means changing
// both arrays and both counts.
const char *const kStartKeys[] = {"TRUSTED_PLATFORM_ASSEMBLIES", "APP_PATHS", "APP_NI_PATHS",
                                  "NATIVE_DLL_SEARCH_DIRECTORIES", "AppDomainCompatSwitch"};
const char *const kStartValues[] = {"", "/opt/app:/opt/rt", "/opt/app:/opt/rt", "/opt/app:/opt/rt",
                                    "UseLatestBehaviorWhenTFMNotSpecified"};

// Passes the same arguments on each call and returns the raw status, 0 for a started domain. The
// casts only drop the constness of the arrays themselves, which the entry's parameter types do not
// accept.
int32_t start(const Fixture &f) {
    return f.bridge.initialize("/usr/bin/python-selftest", "ZorvikCLRHostDomain", 5,
                               const_cast<const char **>(kStartKeys), const_cast<const char **>(kStartValues));
}

// Must match the runtime's log line character for character: four fields joined by tabs, the
// status in decimal. A refused IsTypeOf with status -7 ends in "IsTypeOf", a tab and "-7".
std::string bind_record(const char *assembly, const char *class_name, const char *method, int32_t status) {
    return std::string(assembly) + '\t' + class_name + '\t' + method + '\t' + std::to_string(status);
}

// Binds and checks the status and the bind log's record of the request.
void expect_binding(Fixture &f, Checks &c, const char *assembly, const char *class_name, const char *method,
                    int32_t status, const std::string &what) {
    // Starts as null so that a status of 0 without a written entry shows up in the second check.
    // For a failing status that check passes whatever the slot holds.
    void *slot = nullptr;
    c.expect_eq(bind(f, assembly, class_name, method, &slot), status, what + ": status");
    c.expect(status != 0 || slot != nullptr, what + ": bound entry");
    // Read after the request, and only the last line is compared, so records of earlier bindings
    // do not matter here. The test for an empty log has to come before `back()`.
    auto log = bind_log_lines(f);
    c.expect(!log.empty() && log.back() == bind_record(assembly, class_name, method, status),
             what + ": last bind log record");
}

void refused_before_load(Fixture &f, Checks &c) {
    // Set for this one call only. Left in place, it would also reach the next check, which must
    // fail because of the missing file, and the load that has to succeed in `loads`.
    setenv("ZORVIK_STANDIN_FAIL_LOAD", "1", 1);
    // `load` answers 1 for success and 0 for failure, the reverse of start, bind and shutdown,
    // where 0 is success.
    c.expect_eq(f.bridge.load(runtime_path(f.runtime_dir).c_str()), 0, "load with ZORVIK_STANDIN_FAIL_LOAD=1");
    unsetenv("ZORVIK_STANDIN_FAIL_LOAD");
    c.expect_eq(f.bridge.load((f.runtime_dir + "/libabsent.so").c_str()), 0, "load of a missing file");
    c.expect(start(f) != 0, "start before the runtime is loaded");
    c.expect_eq(f.bridge.is_domain_initialized(), 0, "domain before the runtime is loaded");
    void *slot = nullptr;
    c.expect(bind(f, kAssembly, kExchange, "InitServices", &slot) != 0, "binding before the runtime is loaded");
    c.expect(f.bridge.shutdown() != 0, "shutdown before the runtime is loaded");
}

void loads(Fixture &f, Checks &c) {
    c.expect_eq(f.bridge.load(runtime_path(f.runtime_dir).c_str()), 1, "load");
    // Kept in the fixture for the cases that follow. The order counts: the library is looked up
    // once the bridge has loaded it, and the first control call comes after that.
    f.runtime = loaded_library(runtime_path(f.runtime_dir));
    c.expect_eq(CONTROL(f, zstandin_domain_initialized)(), 0, "domain after load");
}

// Covers the spellings the variable accepts: hexadecimal, decimal and signed hexadecimal.
// 0x80004005 is 2147500037 unsigned, and less 4294967296 it is the expected -2147467259.
void forced_start_status(Fixture &f, Checks &c) {
    const struct {
        const char *setting;
        int32_t status;
    } cases[] = {{"0x80004005", -2147467259}, {"-5", -5}, {"7", 7}, {"-0x7FFFFFFF", -2147483647}};
    for (const auto &forced : cases) {
        setenv("ZORVIK_STANDIN_INIT_STATUS", forced.setting, 1);
        c.expect_eq(start(f), forced.status, std::string("start status for ") + forced.setting);
        // A forced status means the domain did not start, even for a positive one such as 7.
        // `starts` depends on this, because a start is refused once a domain is running.
        c.expect_eq(CONTROL(f, zstandin_domain_initialized)(), 0, std::string("domain after ") + forced.setting);
    }
    unsetenv("ZORVIK_STANDIN_INIT_STATUS");
}

void refused_before_start(Fixture &f, Checks &c) {
    void *slot = nullptr;
    c.expect(bind(f, kAssembly, kExchange, "InitServices", &slot) != 0, "binding before the domain starts");
    // A refused binding must leave the caller's slot as it was, so the null it was set to is still
    // there.
    c.expect(slot == nullptr, "slot untouched");
}

void starts(Fixture &f, Checks &c) {
    c.expect_eq(start(f), 0, "start");
    c.expect_eq(CONTROL(f, zstandin_domain_initialized)(), 1, "domain running");
    c.expect_eq(f.bridge.is_domain_initialized(), 1, "bridge answer");
    // The recorded text is the host path, the domain name and then one "key=value" line per
    // property, in the order passed, each ended by a newline.
    std::string expected = "/usr/bin/python-selftest\nZorvikCLRHostDomain\n";
    for (int i = 0; i < 5; ++i) {
        expected += std::string(kStartKeys[i]) + '=' + kStartValues[i] + '\n';
    }
    c.expect_eq(control_text(CONTROL(f, zstandin_start_info)), expected, "start info");
    // Only one start may succeed. The recorded text is compared again afterwards, so a refused
    // start that replaced or extended the record would be noticed.
    c.expect(start(f) != 0, "second start");
    c.expect_eq(control_text(CONTROL(f, zstandin_start_info)), expected, "start info after a second start");
}

// The domain is running by now, so "0" is the setting that visibly changes the answer, while
// "maybe" shows that an unusable value falls back to the real state, 1.
void domain_answer_override(Fixture &f, Checks &c) {
    const struct {
        const char *setting;
        int32_t answer;
    } cases[] = {{"0", 0}, {"1", 1}, {"maybe", 1}};
    for (const auto &forced : cases) {
        setenv("ZORVIK_STANDIN_DOMAIN_INITIALIZED", forced.setting, 1);
        c.expect_eq(f.bridge.is_domain_initialized(), forced.answer, std::string("answer for ") + forced.setting);
    }
    unsetenv("ZORVIK_STANDIN_DOMAIN_INITIALIZED");
    // Asks the runtime itself rather than the bridge: the forced 0 must have changed an answer and
    // not stopped the domain.
    c.expect_eq(CONTROL(f, zstandin_domain_initialized)(), 1, "runtime's own answer");
}

// Nothing here arranges the two failures: they must already be in the environment the runtime
// reads, with -7 given for IsTypeOf and no status of its own for GetStcType.
void failures_from_environment(Fixture &f, Checks &c) {
    expect_binding(f, c, kAssembly, kObject, "IsTypeOf", -7, "IsTypeOf with a given status");
    expect_binding(f, c, kAssembly, kObject, "GetStcType", kMethodNotFound, "GetStcType with the default status");
    // Drops the failures that came from the environment as well. `binds_every_service_method`
    // binds both of these methods and expects 0, so it has to run after this.
    CONTROL(f, zstandin_fail_bind_clear)();
    expect_binding(f, c, kAssembly, kObject, "IsTypeOf", 0, "IsTypeOf after clearing");
}

// A requested 0 would mean success, so it stands for the default status instead, while -9 and the
// largest Int32 come through unchanged. The rows are not cleared in between, so each request has
// to take the place of the one before for the same method.
void failures_on_request(Fixture &f, Checks &c) {
    const struct {
        int32_t requested;
        int32_t status;
    } cases[] = {{-9, -9}, {0, kMethodNotFound}, {0x7FFFFFFF, 0x7FFFFFFF}};
    for (const auto &failure : cases) {
        CONTROL(f, zstandin_fail_bind)(kExchange, "InitServices", failure.requested);
        expect_binding(f, c, kAssembly, kExchange, "InitServices", failure.status,
                       "InitServices failing with " + std::to_string(failure.requested));
    }
    CONTROL(f, zstandin_fail_bind_clear)();
    expect_binding(f, c, kAssembly, kExchange, "InitServices", 0, "InitServices after clearing");
}

// Each request has exactly one wrong name, so each status can be traced to the method, the class
// or the assembly. The three must differ from one another, but only the method's has a fixed value
// here.
void unknown_names(Fixture &f, Checks &c) {
    void *slot = nullptr;
    int32_t no_method = bind(f, kAssembly, kExchange, "NoSuchMethod", &slot);
    int32_t no_class = bind(f, kAssembly, "Zorvik.Tiblor.Interop.NoSuchHost", "InitServices", &slot);
    int32_t no_assembly = bind(f, "No.Such.Assembly", kExchange, "InitServices", &slot);
    c.expect_eq(no_method, kMethodNotFound, "unknown method");
    c.expect(no_class < 0 && no_class != kMethodNotFound, "unknown class: negative, not 'method not found'");
    c.expect(no_assembly < 0 && no_assembly != kMethodNotFound && no_assembly != no_class,
             "unknown assembly: negative, a status of its own");
    // One slot serves the three requests above and is checked once: a write by any of them would
    // show.
    c.expect(slot == nullptr, "slot untouched");
    c.expect_eq(bind(f, kAssembly, kExchange, "initservices", &slot), kMethodNotFound, "names are case-sensitive");
}

// FreeInstance is listed twice on purpose, to bind one method again and compare the entries.
// GetTypeName exists in both classes, which is why the keys carry the class name.
void binds_every_service_method(Fixture &f, Checks &c) {
    const struct {
        const char *class_name;
        std::vector<const char *> methods;
    } services[] = {
        {kExchange,
         {"GetTypeName", "SetExceptionCallback", "SetCatchAndClearErrorCallback", "SetU16StrBuilderCallback",
          "SetPyUnraisableStrBuilderCallback", "SetPyStrBuilderCallback", "SetPyBytesBuilderCallback",
          "SetPyObjApiCallbacks", "SetPyStaticCallbacks", "SetPyGenericCallbacks", "SetPyToCsReglTpFx",
          "FreeInstance", "FreeInstance", "InitServices", "BoxStcTarget"}},
        {kObject,
         {"ToStringOfObj", "ToStringOfStc", "GetHashOfObj", "GetHashOfStc", "IsEqualsOfObj", "IsEqualsOfStc",
          "IsTypeOf", "GetTypeName", "GetObjType", "GetStcType", "Dispose"}},
    };
    // Earlier cases have already written records. Removing the log first lets the whole of it be
    // compared below, not just its last line.
    std::remove(f.bind_log.c_str());
    std::vector<std::string> expected_log;
    for (const auto &service : services) {
        for (const char *method : service.methods) {
            std::string name = std::string(service.class_name) + '.' + method;
            void *slot = nullptr;
            c.expect_eq(bind(f, kAssembly, service.class_name, method, &slot), 0, name);
            c.expect(slot != nullptr, name + " bound");
            // `count` is asked first because `operator[]` would insert a null entry for a new
            // name. The entries stay in `f.bound`, where `debug_bridge` looks up InitServices
            // later.
            c.expect(f.bound.count(name) == 0 || f.bound[name] == slot, name + " bound twice to one entry");
            f.bound[name] = slot;
            expected_log.push_back(bind_record(kAssembly, service.class_name, method, 0));
        }
    }
    // 15 requests for the first class and 11 for the second make 26 records: the repeated
    // FreeInstance is logged twice.
    c.expect(bind_log_lines(f) == expected_log, "bind log: one record per request, in order");
}

} // namespace

// The order is part of the test. The cases take one process from unloaded through loaded to
// started, and each expects the state its predecessors left, so moving or dropping one breaks
// those after it.
std::vector<NamedCase> bridge_cases() {
    return {
        {"the bridge refuses everything before the runtime is loaded", refused_before_load},
        {"the bridge loads the runtime", loads},
        {"a forced start status is reported without starting", forced_start_status},
        {"binding is refused before the domain starts", refused_before_start},
        {"the domain starts with the given properties", starts},
        {"the domain answer can be forced", domain_answer_override},
        {"bindings fail as the environment asks", failures_from_environment},
        {"bindings fail on request", failures_on_request},
        {"unknown names fail to bind", unknown_names},
        {"every service method binds and is logged", binds_every_service_method},
    };
}
