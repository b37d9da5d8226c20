// Python implementations of the image format interfaces as the managed side
// calls them: through the reverse-entry table the module registered (here
// fake entries over fake Python objects), with new handles for the entries
// to take over, slot records released after each call, and failures raised
// as managed exceptions.
#include <cstdio>
#include <string>
#include <vector>

#include "standin/tests/fake_python.h"
#include "standin/tests/managed_entries.h"

namespace {

const std::string kLoaders = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ImageLoa_85070CBC";
const std::string kImage = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93";
const std::string kRasterImage = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterIm_417C0118";

using RegisterFn = void (*)(const VariantArg *);
using ByTypeNameFn = void (*)(const PyStringArg *, VariantArg *);
using LoadStreamFn = void *(*)(const VariantArg *, void *);
using RawDataFn = void (*)(void *, const VariantArg *, void *, const VariantArg *);

// What the fake entries saw and do.
struct Implementation {
    const Fixture *f = nullptr;
    std::vector<std::string> calls;   // "can_load <container's type>", "process <x,y,w,h> <bytes>", ...
    std::vector<PyObject *> stored;   // every object put in a slot
    void *image = nullptr;            // what load answers, kept by the "wrapper" in its slot
    bool fail_can_load = false;
    const char *error = nullptr;      // the pending Python error's text
};
Implementation state;

PyObject *store(PyObject **slot, const std::string &text) {
    *slot = fake_python::new_str(text);
    state.stored.push_back(*slot);
    return *slot;
}

// An owned handle taken over, as the module's wrapper takes it.
std::string take_over(void *handle) {
    std::string text = handle != nullptr ? text_of(*state.f, handle) : "None";
    if (handle != nullptr) {
        free_handles(*state.f, {handle});
    }
    return text;
}

int32_t supported_format(PyObject *, uint64_t *out, PyObject **slots) {
    store(&slots[0], "format");
    *out = 4;
    return 1;
}

int32_t can_load(PyObject *, void *container, void *options, int32_t *out, PyObject **slots) {
    state.calls.push_back("can_load " + take_over(container) + " " + take_over(options));
    store(&slots[0], "container wrapper");
    if (state.fail_can_load) {
        state.error = "ValueError: no such format";
        return 0;
    }
    store(&slots[2], "True");
    *out = 1;
    return 1;
}

int32_t create_instance(PyObject *implementation, VariantArg *out, PyObject **slots) {
    state.calls.push_back("create_instance");
    store(&slots[0], "loader");
    *out = VariantArg{2, implementation};
    return 1;
}

int32_t load(PyObject *, void *container, void *options, void **image, PyObject **slots) {
    state.calls.push_back("load " + take_over(container) + " " + take_over(options));
    store(&slots[2], "image wrapper");
    *image = state.image;
    return 1;
}

int32_t process(PyObject *, void *rectangle, PyObject *data, void *start, void *end, PyObject **slots) {
    slots[1] = data;
    state.stored.push_back(data);
    state.calls.push_back("process " + take_over(rectangle) + " " + fake_python::text_of(data) + " " +
                          take_over(start) + " " + take_over(end));
    return 1;
}

template <typename T> void *as_entry(T *fn) { return reinterpret_cast<void *>(fn); }

void *reverse_table[ZORVIK_REVERSE_ENTRY_COUNT] = {};

PyObject *hex_bytes(const uint8_t *data, int32_t count) {
    std::string hex;
    for (int32_t i = 0; i < count; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", data[i]);
        hex += digits;
    }
    return fake_python::new_str(hex);
}

int32_t catch_and_clear(PyObject **text, PyStringArg *view) {
    if (state.error == nullptr) {
        return -1;
    }
    *text = fake_python::new_str(state.error);
    *view = PyStringArg{static_cast<int32_t>(std::string(state.error).size()), 1, state.error};
    state.error = nullptr;
    return 0;
}

void register_reverse_table(Fixture &f) {
    state = Implementation{};
    state.f = &f;
    reverse_table[29] = as_entry(&load);
    reverse_table[30] = as_entry(&can_load);
    reverse_table[31] = as_entry(&create_instance);
    reverse_table[32] = as_entry(&supported_format);
    reverse_table[57] = as_entry(&process);
    f.exchange<exh_set_table_fn>("SetPyToCsReglTpFx")(reverse_table);
    f.exchange<exh_set_bytes_builder_fn>("SetPyBytesBuilderCallback")(&hex_bytes);
    f.exchange<exh_set_catch_and_clear_fn>("SetCatchAndClearErrorCallback")(&catch_and_clear);
}

void expect_slots_released(Checks &c) {
    for (PyObject *obj : state.stored) {
        c.expect_eq(fake_python::ref_count(obj), 0, "slot object released: " + fake_python::text_of(obj));
    }
    state.stored.clear();
}

void *new_image(const Fixture &f) {
    using CreateFn = void *(*)(int32_t, int32_t);
    return managed_entry<CreateFn>(f, kRasterImage, "call_000_Create")(2, 2);
}

void python_loader_descriptor(Fixture &f, Checks &c) {
    register_reverse_table(f);
    int64_t live = CONTROL(f, zstandin_live_handles)();
    PyObject *descriptor = fake_python::new_str("descriptor");
    const VariantArg python{2, descriptor};
    managed_entry<RegisterFn>(f, kLoaders, "call_000_RegisterLoader")(&python);
    managed_entry<RegisterFn>(f, kLoaders, "call_000_Register")(&python);
    c.expect_eq(fake_python::ref_count(descriptor), 2, "one reference kept, however often registered");
    c.expect_eq(managed_entry<uint64_t (*)()>(f, kLoaders, "getsa_RegisteredFormats")(), 5u,
                "formats: the Python descriptor's and CUSTOM");

    const char name[] = "Zorvik.Standin.PythonProxy";
    PyStringArg type_name{static_cast<int32_t>(sizeof name - 1), 1, name};
    VariantArg found{};
    managed_entry<ByTypeNameFn>(f, kLoaders, "call_000_GetFirstSupportedDescriptorByTypeName")(&type_name, &found);
    c.expect(found.kind == 6 && found.value == descriptor, "found by the proxy's type name: the Python object");
    c.expect_eq(fake_python::ref_count(descriptor), 3, "its reference passed with the answer");
    fake_python::drop(descriptor); // as the receiver does

    state.image = new_image(f);
    const uint8_t data[] = {'C', 'U', 'S', 'T'};
    void *stream = CONTROL(f, zstandin_new_memory_stream)(data, sizeof data);
    const VariantArg from{0, stream};
    void *loaded = managed_entry<LoadStreamFn>(f, kImage, "call_002_Load")(&from, nullptr);
    c.expect(fake_python::raised().empty(), "nothing raised");
    c.expect_eq(text_of(f, loaded), text_of(f, state.image), "the loader's image");
    const std::vector<std::string> calls = {"can_load Zorvik.Imaging.StreamContainer None", "create_instance",
                                            "load Zorvik.Imaging.StreamContainer None"};
    c.expect(state.calls == calls, "can_load, create_instance, load in order");
    expect_slots_released(c);

    state.fail_can_load = true;
    c.expect(managed_entry<LoadStreamFn>(f, kImage, "call_002_Load")(&from, nullptr) == nullptr, "no image");
    expect_raised(c, "Zorvik.Tiblor.Interop.PythonException", "ValueError: no such format", "a failed can_load");
    expect_slots_released(c);

    reverse_table[30] = nullptr;
    managed_entry<LoadStreamFn>(f, kImage, "call_002_Load")(&from, nullptr);
    expect_raised(c, "System.InvalidOperationException", "no reverse entry at position 30", "a missing entry");

    managed_entry<RegisterFn>(f, kLoaders, "call_000_UnregisterLoader")(&python);
    c.expect_eq(fake_python::ref_count(descriptor), 1, "the reference dropped on unregistering");
    free_handles(f, {loaded, state.image, stream});
    c.expect_eq(CONTROL(f, zstandin_live_handles)(), live, "no handle left");
    fake_python::drop(descriptor);
}

void raw_data_rows(Fixture &f, Checks &c) {
    register_reverse_table(f);
    using CreateFn = void *(*)(int32_t, int32_t);
    void *image = managed_entry<CreateFn>(f, kRasterImage, "call_000_Create")(3, 2);
    using SetPixel = void (*)(void *, int32_t, int32_t, int32_t);
    managed_entry<SetPixel>(f, kRasterImage, "call_000_SetArgb32Pixel")(image, 1, 1, 0x11223344);
    using NewRectangle = void *(*)(int32_t, int32_t, int32_t, int32_t);
    void *box = managed_entry<NewRectangle>(f, "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Rectangl_2C7C4A35",
                                            "ctor_000_Rectangle")(1, 0, 2, 2);
    const VariantArg rectangle = boxed(box);
    PyObject *loader = fake_python::new_str("loader");
    const VariantArg python{2, loader};
    managed_entry<RawDataFn>(f, kRasterImage, "call_000_LoadRawData")(image, &rectangle, nullptr, &python);
    const std::vector<std::string> calls = {
        "process {X=1,Y=0,Width=2,Height=1} 0000000000000000 {X=1,Y=0} {X=3,Y=1}",
        "process {X=1,Y=1,Width=2,Height=1} 4433221100000000 {X=1,Y=1} {X=3,Y=2}"};
    c.expect(state.calls == calls, "a part a row, in the image's layout");
    expect_slots_released(c);
    c.expect_eq(fake_python::ref_count(loader), 1, "the loader is not kept");
    free_handles(f, {image, box});
    fake_python::drop(loader);
}

} // namespace

std::vector<NamedCase> plugin_cases() {
    return {
        {"a Python loader descriptor is asked through the reverse entries", python_loader_descriptor},
        {"raw data reaches a Python loader row by row", raw_data_rows},
    };
}
