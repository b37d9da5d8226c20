// The exchange service: registrations in order, the start of the services,
// and what happens before the module's callbacks are there.
#include <iterator>

#include "standin/tests/fake_python.h"
#include "standin/tests/selftest.h"

namespace {

// Dummy tables of the sizes the module hands over; the stand-in must store
// the pointers, not look into them.
void *const kNoEntries[ZORVIK_REVERSE_ENTRY_COUNT] = {};
void *const *const kStaticTables[ZORVIK_STATIC_TABLE_COUNT] = {
    kNoEntries, kNoEntries, kNoEntries, kNoEntries, kNoEntries, kNoEntries, kNoEntries, kNoEntries, kNoEntries};
void *const *const kGenericTables[ZORVIK_GENERIC_TABLE_COUNT] = {};

int32_t catch_and_clear(PyObject **, PyStringArg *) { return -1; }
void *build_u16(const uint16_t *, int32_t) { return nullptr; }
PyObject *build_unraisable_str(const uint16_t *units, int32_t count) {
    return fake_python::build_str(units, count);
}
PyObject *build_bytes(const uint8_t *, int32_t) { return nullptr; }

template <typename T> const void *as_pointer(T value) { return reinterpret_cast<const void *>(value); }

void exceptions_before_registration(Fixture &f, Checks &c) {
    int64_t raised_before = CONTROL(f, zstandin_exception_count)();
    PyObject *text = nullptr;
    c.expect_eq(f.object<obh_to_string_fn>("ToStringOfObj")(nullptr, &text), 0, "ToStringOfObj(null)");
    c.expect(text == nullptr, "no text");
    c.expect_eq(CONTROL(f, zstandin_exception_count)(), raised_before + 1, "exception counted");
    c.expect_eq(control_text(CONTROL(f, zstandin_last_exception)),
                std::string("System.NullReferenceException: Object reference not set to an instance of an object."),
                "exception recorded");
    PyObject *obj = fake_python::new_str("kept");
    c.expect_eq(CONTROL(f, zstandin_keep_pyobject)(obj), 0, "nothing kept without the object primitives");
    c.expect_eq(fake_python::ref_count(obj), 1, "reference count untouched");
    fake_python::drop(obj);
}

// The ten registrations in the module's order.
void register_callbacks(const Fixture &f) {
    f.exchange<exh_set_exception_callback_fn>("SetExceptionCallback")(&fake_python::on_exception);
    f.exchange<exh_set_catch_and_clear_fn>("SetCatchAndClearErrorCallback")(&catch_and_clear);
    f.exchange<exh_set_u16_builder_fn>("SetU16StrBuilderCallback")(&build_u16);
    f.exchange<exh_set_str_builder_fn>("SetPyStrBuilderCallback")(&fake_python::build_str);
    f.exchange<exh_set_str_builder_fn>("SetPyUnraisableStrBuilderCallback")(&build_unraisable_str);
    f.exchange<exh_set_table_fn>("SetPyObjApiCallbacks")(fake_python::object_api);
    f.exchange<exh_set_table_of_tables_fn>("SetPyStaticCallbacks")(kStaticTables);
    f.exchange<exh_set_table_of_tables_fn>("SetPyGenericCallbacks")(kGenericTables);
    f.exchange<exh_set_table_fn>("SetPyToCsReglTpFx")(kNoEntries);
    f.exchange<exh_set_bytes_builder_fn>("SetPyBytesBuilderCallback")(&build_bytes);
}

struct ExpectedRegistration {
    const char *method;
    const void *pointer;
};

void registrations_in_order(Fixture &f, Checks &c) {
    const ExpectedRegistration once[] = {
        {"SetExceptionCallback", as_pointer(&fake_python::on_exception)},
        {"SetCatchAndClearErrorCallback", as_pointer(&catch_and_clear)},
        {"SetU16StrBuilderCallback", as_pointer(&build_u16)},
        {"SetPyStrBuilderCallback", as_pointer(&fake_python::build_str)},
        {"SetPyUnraisableStrBuilderCallback", as_pointer(&build_unraisable_str)},
        {"SetPyObjApiCallbacks", as_pointer(fake_python::object_api)},
        {"SetPyStaticCallbacks", as_pointer(kStaticTables)},
        {"SetPyGenericCallbacks", as_pointer(kGenericTables)},
        {"SetPyToCsReglTpFx", as_pointer(kNoEntries)},
        {"SetPyBytesBuilderCallback", as_pointer(&build_bytes)},
    };
    // A second start registers again, and a call repeated at once counts
    // twice: every call is appended.
    register_callbacks(f);
    register_callbacks(f);
    f.exchange<exh_set_bytes_builder_fn>("SetPyBytesBuilderCallback")(&build_bytes);
    std::vector<ExpectedRegistration> expected(std::begin(once), std::end(once));
    expected.insert(expected.end(), std::begin(once), std::end(once));
    expected.push_back(once[9]);

    std::string names;
    for (size_t index = 0; index < expected.size(); ++index) {
        names += std::string(expected[index].method) + '\n';
        c.expect(CONTROL(f, zstandin_registered_table)(static_cast<int32_t>(index)) == expected[index].pointer,
                 "pointer given to registration " + std::to_string(index) + ", " + expected[index].method);
    }
    c.expect_eq(control_text(CONTROL(f, zstandin_registrations)), names, "registration order");
    c.expect(CONTROL(f, zstandin_registered_table)(static_cast<int32_t>(expected.size())) == nullptr,
             "nothing past the last registration");
    c.expect(CONTROL(f, zstandin_registered_table)(-1) == nullptr, "nothing before the first registration");
}

void services_start(Fixture &f, Checks &c) {
    c.expect_eq(CONTROL(f, zstandin_services_started)(), 0, "before InitServices");
    f.exchange<exh_init_services_fn>("InitServices")();
    c.expect_eq(CONTROL(f, zstandin_services_started)(), 1, "after InitServices");
}

void trivial_exchange_methods(Fixture &f, Checks &c) {
    int64_t live = CONTROL(f, zstandin_live_handles)();
    f.exchange<exh_get_type_name_fn>("GetTypeName")(nullptr);
    c.expect(f.exchange<exh_box_stc_target_fn>("BoxStcTarget")(nullptr) == nullptr,
             "BoxStcTarget hands out nothing");
    c.expect_eq(CONTROL(f, zstandin_live_handles)(), live, "no handle made");
    c.expect(fake_python::raised().empty(), "nothing raised");
}

} // namespace

std::vector<NamedCase> service_cases() {
    return {
        {"exceptions before registration are only recorded", exceptions_before_registration},
        {"registrations are kept in order", registrations_in_order},
        {"InitServices starts the services", services_start},
        {"GetTypeName and BoxStcTarget are harmless", trivial_exchange_methods},
    };
}
