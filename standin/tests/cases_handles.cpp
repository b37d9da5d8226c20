// Handle lifetime, bad handles, injected exceptions, the call log, the debug
// bridge and, last, the shutdown.
#include <functional>

#include "standin/tests/fake_python.h"
#include "standin/tests/selftest.h"

namespace {

constexpr const char *kExchange = ZORVIK_EXCHANGE_CLASS;
constexpr const char *kObject = ZORVIK_OBJECT_CLASS;
const std::string kNullReference = "System.NullReferenceException";
const std::string kNullReferenceMessage = "Object reference not set to an instance of an object.";
const std::string kDisposed = "System.ObjectDisposedException";
const std::string kDisposedMessage = "Cannot access a disposed object.";

// Makes an object of a fixed type name with the given text. The caller owns the handle and has to
// release it.
void *new_object(const Fixture &f, const char *text) { return CONTROL(f, zstandin_new_object)("Demo.Text", text); }

// Releases through the bound FreeInstance entry, not a control call, so the release can be logged,
// counted as bad or intercepted by an armed exception like other service calls.
void free_instance(const Fixture &f, void *handle) { f.exchange<exh_free_instance_fn>("FreeInstance")(handle); }

std::vector<std::string> call_log(const Fixture &f) {
    return lines_of(control_text(CONTROL(f, zstandin_call_log)));
}

// Looks for a prefix because the bad-handle lines go on after the method name. A line shorter than
// the prefix does not match, and an empty log gives false.
bool has_line_starting(const std::vector<std::string> &lines, const std::string &prefix) {
    for (const std::string &line : lines) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            return true;
        }
    }
    return false;
}

void released_once_never_reused(Fixture &f, Checks &c) {
    // The counters run on through the whole process, so the checks below compare with these
    // starting values and not with fixed numbers.
    int64_t live = CONTROL(f, zstandin_live_handles)();
    int64_t freed = CONTROL(f, zstandin_free_count)();
    int64_t bad = CONTROL(f, zstandin_bad_handle_count)();
    void *first = new_object(f, "first");
    c.expect_eq(CONTROL(f, zstandin_live_handles)(), live + 1, "live after making one");
    free_instance(f, first);
    c.expect_eq(CONTROL(f, zstandin_live_handles)(), live, "live after releasing it");
    c.expect_eq(CONTROL(f, zstandin_free_count)(), freed + 1, "releases");
    c.expect_eq(CONTROL(f, zstandin_is_live)(first), 0, "released handle");
    // Made straight after the release, when a freed value would be the likeliest to come back.
    void *second = new_object(f, "second");
    c.expect(second != first, "a released handle is never handed out again");
    free_instance(f, second);
    c.expect_eq(CONTROL(f, zstandin_bad_handle_count)(), bad, "no bad handle");
}

// Tells releases from uses: releasing a bad handle is counted and logged but raises nothing, while
// using one also raises ObjectDisposedException. Each call must return, since the next row runs in
// the same process.
void bad_handles(Fixture &f, Checks &c) {
    void *live = new_object(f, "live");
    void *released = new_object(f, "released");
    free_instance(f, released);
    // An arbitrary value that did not come from the runtime. It is only passed along as a handle
    // and not dereferenced here.
    void *unknown = reinterpret_cast<void *>(0x1234);
    const struct {
        const char *what;
        std::function<void()> call;
        std::string log_prefix;
        std::string raised; // empty: nothing raised
    } cases[] = {
        {"double free", [&] { free_instance(f, released); },
         "!double-free " + std::string(kExchange) + ".FreeInstance ", ""},
        {"use after free",
         [&] {
             PyObject *text = nullptr;
             f.object<obh_to_string_fn>("ToStringOfObj")(released, &text);
         },
         "!use-after-free " + std::string(kObject) + ".ToStringOfObj ", kDisposed},
        {"released other operand",
         [&] {
             // The bad handle is the argument here and the object itself is live, so operands need
             // the same check as the first parameter.
             VariantArg other{0, released};
             f.object<obh_equals_fn>("IsEqualsOfObj")(live, &other);
         },
         "!use-after-free " + std::string(kObject) + ".IsEqualsOfObj ", kDisposed},
        {"unknown handle used", [&] { f.object<obh_get_hash_fn>("GetHashOfObj")(unknown); },
         "!unknown-handle " + std::string(kObject) + ".GetHashOfObj ", kDisposed},
        {"unknown handle released", [&] { free_instance(f, unknown); },
         "!unknown-handle " + std::string(kExchange) + ".FreeInstance ", ""},
        {"null handle released", [&] { free_instance(f, nullptr); },
         "!null-free " + std::string(kExchange) + ".FreeInstance ", ""},
    };
    for (const auto &bad : cases) {
        // Clearing per row means that a line found below was written by this row's call. Logging
        // need not be switched on for it: bad handles are logged either way.
        CONTROL(f, zstandin_call_log_clear)();
        // Read again for each row, because the rows add to the counter: one bad call must add
        // exactly 1.
        int64_t count = CONTROL(f, zstandin_bad_handle_count)();
        int64_t live_count = CONTROL(f, zstandin_live_handles)();
        bad.call();
        c.expect_eq(CONTROL(f, zstandin_bad_handle_count)(), count + 1, std::string(bad.what) + ": counted");
        c.expect(has_line_starting(call_log(f), bad.log_prefix), std::string(bad.what) + ": logged");
        c.expect_eq(CONTROL(f, zstandin_live_handles)(), live_count, std::string(bad.what) + ": handles untouched");
        if (bad.raised.empty()) {
            c.expect(fake_python::raised().empty(), std::string(bad.what) + ": nothing raised");
        } else {
            // Rows that expect nothing raised come after rows that raise, so the exception has to
            // be used up here before the next row runs.
            expect_raised(c, bad.raised, kDisposedMessage, bad.what);
        }
    }
    c.expect_eq(CONTROL(f, zstandin_is_live)(live), 1, "the live operand survives");
    free_instance(f, live);
}

// Each entry answers 0 for a null handle and raises. As 0 can also be a valid hash or a plain "not
// equal", the exception is what tells failure from a result.
void null_handles(Fixture &f, Checks &c) {
    // GetTypeName takes its object inside an argument structure, so for that method the null goes
    // in here and not in as the handle.
    VariantArg null_object{0, nullptr};
    VariantArg none{0, nullptr};
    PyObject *text = nullptr;
    void *type = nullptr;
    const struct {
        const char *method;
        std::function<int32_t()> call;
    } cases[] = {
        {"ToStringOfObj", [&] { return f.object<obh_to_string_fn>("ToStringOfObj")(nullptr, &text); }},
        {"ToStringOfStc", [&] { return f.object<obh_to_string_fn>("ToStringOfStc")(nullptr, &text); }},
        {"GetHashOfObj", [&] { return f.object<obh_get_hash_fn>("GetHashOfObj")(nullptr); }},
        {"GetHashOfStc", [&] { return f.object<obh_get_hash_fn>("GetHashOfStc")(nullptr); }},
        {"IsEqualsOfObj", [&] { return f.object<obh_equals_fn>("IsEqualsOfObj")(nullptr, &none); }},
        {"IsEqualsOfStc", [&] { return f.object<obh_equals_fn>("IsEqualsOfStc")(nullptr, &none); }},
        {"IsTypeOf", [&] { return f.object<obh_is_type_of_fn>("IsTypeOf")(nullptr, &none); }},
        {"GetTypeName", [&] { return f.object<obh_get_type_name_fn>("GetTypeName")(&null_object, &text); }},
        {"GetObjType", [&] { return f.object<obh_get_type_fn>("GetObjType")(nullptr, &type); }},
        {"GetStcType", [&] { return f.object<obh_get_type_fn>("GetStcType")(nullptr, &type); }},
        {"Dispose", [&] { return f.object<obh_dispose_fn>("Dispose")(nullptr); }},
    };
    int64_t bad = CONTROL(f, zstandin_bad_handle_count)();
    // Raising hands Python objects to the callback. Comparing the count before and after all 11
    // calls shows whether a reference was left behind.
    int64_t python_objects = fake_python::live_objects();
    for (const auto &entry : cases) {
        c.expect_eq(entry.call(), 0, std::string(entry.method) + "(null)");
        expect_raised(c, kNullReference, kNullReferenceMessage, entry.method);
    }
    // The rows share these two outputs, so one check at the end covers each entry that could have
    // written to them.
    c.expect(text == nullptr && type == nullptr, "no output written");
    // This differs from releasing null, which `bad_handles` expects to be counted as "!null-free".
    c.expect_eq(CONTROL(f, zstandin_bad_handle_count)(), bad, "a null handle is no bad handle");
    c.expect_eq(fake_python::live_objects(), python_objects, "the callback got both references");
}

void armed_exceptions(Fixture &f, Checks &c) {
    void *handle = new_object(f, "armed");
    auto hash = f.object<obh_get_hash_fn>("GetHashOfObj");
    // Taken before anything is armed, so that the call after the exceptions can be compared with a
    // real result.
    int32_t expected = hash(handle);
    CONTROL(f, zstandin_throw_next)(kObject, "GetHashOfObj", "System.InvalidOperationException", "first");
    // Exceptions for one method queue up: the first call raises "first", the second "second", and
    // the third runs normally. The one for ToStringOfStc must not be triggered by GetHashOfObj
    // calls.
    CONTROL(f, zstandin_throw_next)(kObject, "GetHashOfObj", "System.ArgumentException", "second");
    CONTROL(f, zstandin_throw_next)(kObject, "ToStringOfStc", "System.ArgumentException", "elsewhere");
    c.expect_eq(hash(handle), 0, "first armed call");
    expect_raised(c, "System.InvalidOperationException", "first", "first armed call");
    c.expect_eq(hash(handle), 0, "second armed call");
    expect_raised(c, "System.ArgumentException", "second", "second armed call");
    c.expect_eq(hash(handle), expected, "disarmed call");
    c.expect(fake_python::raised().empty(), "disarmed call raises nothing");

    // An armed exception takes the place of the call, so this FreeInstance releases nothing. The
    // handle is still live and has to be released again below.
    CONTROL(f, zstandin_throw_next)(kExchange, "FreeInstance", "System.InvalidOperationException", "kept");
    free_instance(f, handle);
    expect_raised(c, "System.InvalidOperationException", "kept", "armed FreeInstance");
    c.expect_eq(CONTROL(f, zstandin_is_live)(handle), 1, "an intercepted call does not run");
    // Drops the exception still waiting for ToStringOfStc, which would otherwise be raised in
    // whichever later case calls that method first.
    CONTROL(f, zstandin_throw_clear)();
    free_instance(f, handle);
    c.expect_eq(CONTROL(f, zstandin_is_live)(handle), 0, "released after clearing");
    c.expect(fake_python::raised().empty(), "the exception armed elsewhere was cleared unraised");
}

void call_log_on_request(Fixture &f, Checks &c) {
    void *handle = new_object(f, "logged");
    // Made before `handle` is released, so that its value is still a released
    // one at the double free below, also where released values are reused.
    void *unlogged = new_object(f, "unlogged");
    // Enabled before it is cleared, so that the log is on and empty when the two calls are made.
    CONTROL(f, zstandin_call_log_enable)(1);
    CONTROL(f, zstandin_call_log_clear)();
    f.object<obh_get_hash_fn>("GetHashOfObj")(handle);
    free_instance(f, handle);
    // Compares the whole log: an ordinary call leaves just class and method, without a handle or a
    // result.
    c.expect(call_log(f) == std::vector<std::string>{std::string(kObject) + ".GetHashOfObj",
                                                     std::string(kExchange) + ".FreeInstance"},
             "calls logged in order");
    CONTROL(f, zstandin_call_log_enable)(0);
    CONTROL(f, zstandin_call_log_clear)();
    f.object<obh_get_hash_fn>("GetHashOfObj")(unlogged);
    free_instance(f, unlogged);
    c.expect(call_log(f).empty(), "nothing logged when disabled");
    // The second release of `handle`. The log must hold this one line only: the bad handle is
    // recorded, but the FreeInstance call itself is not while logging is off.
    free_instance(f, handle);
    auto log = call_log(f);
    c.expect(log.size() == 1 && has_line_starting(log, "!double-free "), "bad handles logged even when disabled");
}

// Opens a second bridge library in the same process. It finds the domain already running without a
// start of its own, so the state lives in the runtime and not in the bridge.
void debug_bridge(Fixture &f, Checks &c) {
    BridgeEntries debug = open_bridge(bridge_path(f.runtime_dir, true));
    // Different function addresses show that this is a separate library and not the first one
    // opened again. Without that the rest would prove nothing.
    c.expect(debug.create_delegate != f.bridge.create_delegate, "a library of its own");
    c.expect_eq(debug.load(runtime_path(f.runtime_dir).c_str()), 1, "loads the same runtime");
    c.expect_eq(debug.is_domain_initialized(), 1, "joins the running domain");
    void *slot = nullptr;
    c.expect_eq(debug.create_delegate(ZORVIK_ASSEMBLY_NAME, kExchange, "InitServices", &slot), 0, "binds");
    // `at` throws if the name was not bound before, so this case depends on
    // `binds_every_service_method` having run.
    c.expect(slot == f.bound.at(std::string(kExchange) + ".InitServices"), "to the same entry");
}

void shutdown(Fixture &f, Checks &c) {
    // The new string starts with one reference, held by the test. Keeping it in the runtime makes
    // two, and shutdown must give back exactly the runtime's one.
    PyObject *kept = fake_python::new_str("kept");
    c.expect_eq(CONTROL(f, zstandin_keep_pyobject)(kept), 1, "kept");
    c.expect_eq(fake_python::ref_count(kept), 2, "a reference taken");
    // Deliberately not released, to show that shutdown releases handles that are still live.
    void *leaked = new_object(f, "leaked");
    c.expect_eq(f.bridge.shutdown(), 0, "shutdown");
    c.expect_eq(fake_python::ref_count(kept), 1, "the reference dropped");
    // Drops the test's own reference only after the count has been read, since the string may be
    // gone afterwards.
    fake_python::drop(kept);
    // Control calls still answer after shutdown: the domain is down, but the library stays loaded.
    c.expect_eq(CONTROL(f, zstandin_live_handles)(), 0, "every handle released");
    c.expect_eq(CONTROL(f, zstandin_is_live)(leaked), 0, "a leaked handle too");
    c.expect_eq(f.bridge.is_domain_initialized(), 0, "domain down");
    void *slot = nullptr;
    c.expect(bind(f, ZORVIK_ASSEMBLY_NAME, kExchange, "InitServices", &slot) != 0, "no binding after shutdown");
    c.expect(f.bridge.shutdown() != 0, "a second shutdown");
}

} // namespace

// These cases need the running domain and the bound entries that the bridge cases leave behind.
// Shutdown has to stay last, because no binding succeeds after it.
std::vector<NamedCase> handle_cases() {
    return {
        {"handles are released once and never reused", released_once_never_reused, true},
        {"bad handles are counted, logged and survived", bad_handles},
        {"a null handle raises NullReferenceException", null_handles},
        {"an armed exception replaces the next call", armed_exceptions},
        {"the call log records calls on request", call_log_on_request},
        {"the debug bridge serves the same runtime", debug_bridge},
        {"shutdown releases handles and Python references", shutdown},
    };
}
