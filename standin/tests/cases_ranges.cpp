// IntRange and its Int32 arrays, and enumeration values boxed and unboxed by
// the enumeration template (through the stand-in's own sample enumerations).
#include "standin/runtime/generic_list_control.h"
#include "standin/tests/fake_python.h"
#include "standin/tests/managed_entries.h"

namespace {

const std::string kIntRange = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IntRange_E13FB1F9";
const std::string kInt32Enumerable = "Zorvik.Tiblor.Generic.SiApiEnumerable_1C150A13";
const std::string kInt32Enumerator = "Zorvik.Tiblor.Generic.SiApiEnumerator_1C150A13";
const std::string kSampleMode = "WrpNs_Zorvik.WrpNs_Standin.WrpCs_SampleMo_5A5A0001"; // Int16
const std::string kSampleBits = "WrpNs_Zorvik.WrpNs_Standin.WrpCs_SampleBi_5A5A0002"; // Byte

// The elements of an array by their string forms, comma-separated.
std::string items_of(const Fixture &f, void *array) {
    std::string items;
    const std::string lines = control_text(
        [&](char *buffer, int64_t length) { return CONTROL(f, zstandin_generic_list_items)(array, buffer, length); });
    for (const std::string &line : lines_of(lines)) {
        items += (items.empty() ? "" : ",") + line;
    }
    return items;
}

// The integers of an IEnumerable<Int32>, through its generic enumerator.
std::string int32_sequence(const Fixture &f, void *sequence) {
    VariantArg enumerator{0, nullptr};
    managed_entry<int32_t (*)(void *, VariantArg *)>(f, kInt32Enumerable, "GetEnumerator")(sequence, &enumerator);
    auto move_next = managed_entry<int32_t (*)(void *, int32_t *)>(f, kInt32Enumerator, "MoveNext");
    std::string items;
    for (int32_t item = 0; move_next(enumerator.value, &item) == 0;) {
        items += (items.empty() ? "" : ",") + std::to_string(item);
    }
    free_handles(f, {enumerator.value});
    return items;
}

void int_ranges(Fixture &f, Checks &c) {
    void *stepped = managed_entry<void *(*)(int32_t, int32_t, int32_t)>(f, kIntRange, "ctor_001_IntRange")(1, 4, 3);
    auto get_range = managed_entry<void *(*)(void *)>(f, kIntRange, "get_Range");
    void *array = get_range(stepped);
    c.expect_eq(items_of(f, array), std::string("1,4,7,10"), "start + i * delta");
    c.expect_eq(text_of(f, array), std::string("System.Int32[]"), "an Int32 array");

    auto one_item = managed_entry<void *(*)(void *, int32_t)>(f, kIntRange, "call_000_GetArrayOneItemFromIndex");
    void *third = one_item(stepped, 2);
    c.expect_eq(items_of(f, third), std::string("7"), "GetArrayOneItemFromIndex");
    c.expect(one_item(stepped, 4) == nullptr, "past the end");
    expect_raised(c, "System.IndexOutOfRangeException", "Index was outside the bounds of the array.", "past the end");

    VariantArg of_array{0, array};
    void *given = managed_entry<void *(*)(const VariantArg *)>(f, kIntRange, "ctor_002_IntRange")(&of_array);
    void *counted = managed_entry<void *(*)(int32_t, int32_t)>(f, kIntRange, "ctor_000_IntRange")(-1, 3);
    void *counted_array = get_range(counted);
    VariantArg of_counted{0, counted_array};
    managed_entry<void (*)(void *, const VariantArg *)>(f, kIntRange, "set_Range")(given, &of_counted);
    void *given_array = get_range(given);
    c.expect_eq(items_of(f, given_array), std::string("-1,0,1"), "set_Range keeps the array it is given");

    VariantArg sequence{0, nullptr};
    managed_entry<void (*)(int32_t, int32_t, int32_t, VariantArg *)>(f, kIntRange, "call_000_GetRange")(0, 3, -2,
                                                                                                        &sequence);
    c.expect(sequence.kind == 0 && sequence.value != nullptr, "GetRange hands back a managed enumerable");
    c.expect_eq(int32_sequence(f, sequence.value), std::string("0,-2,-4"), "its integers");
    c.expect(managed_entry<void *(*)(int32_t, int32_t)>(f, kIntRange, "ctor_000_IntRange")(0, -1) == nullptr,
             "a negative count");
    expect_raised(c, "System.ArgumentOutOfRangeException", "Non-negative number required. (Parameter 'count')",
                  "a negative count");

    VariantArg of_range{0, stepped};
    auto cast_as = managed_entry<int32_t (*)(void *, void **)>(f, kIntRange, "btp_CastAs");
    void *cast = nullptr;
    c.expect_eq(managed_entry<int32_t (*)(void *)>(f, kIntRange, "btp_IsAssignable")(stepped), 1, "assignable");
    c.expect(cast_as(array, &cast) == 2 && cast == nullptr, "an array is no IntRange");
    c.expect_eq(managed_entry<int32_t (*)(const VariantArg *, void **)>(f, kIntRange, "btp_CastTo")(&of_range, &cast),
                1, "CastTo");
    free_handles(f, {stepped, array, third, given, counted, counted_array, given_array, sequence.value, cast});
}

void enumeration_values(Fixture &f, Checks &c) {
    void *boxed_mode = nullptr;
    c.expect_eq(managed_entry<int32_t (*)(int16_t, void **)>(f, kSampleMode, "btp_AsUniEnum")(-1, &boxed_mode), 1,
                "AsUniEnum");
    c.expect_eq(text_of(f, boxed_mode), std::string("-1"), "a boxed value prints its integer");
    void *type = nullptr;
    f.object<obh_get_type_fn>("GetObjType")(boxed_mode, &type);
    c.expect_eq(text_of(f, type), std::string("Zorvik.Standin.SampleMode"), "of the enumeration's type");

    VariantArg of_mode{0, boxed_mode}, null{0, nullptr};
    int16_t value = 0;
    c.expect(managed_entry<int32_t (*)(const VariantArg *, int16_t *)>(f, kSampleMode, "btp_CastTo")(&of_mode,
                                                                                                     &value) == 1 &&
                 value == -1,
             "CastTo gives the value back");
    c.expect_eq(managed_entry<int32_t (*)(const VariantArg *, int16_t *)>(f, kSampleMode, "btp_CastTo")(&null, &value),
                0, "a null reference has no value");
    value = 0;
    c.expect(managed_entry<int32_t (*)(void *, int16_t *)>(f, kSampleMode, "btp_ReInterpretObj")(boxed_mode, &value) ==
                     1 &&
                 value == -1,
             "ReInterpretObj gives the value back");

    uint8_t bits = 7;
    c.expect_eq(managed_entry<int32_t (*)(void *, uint8_t *)>(f, kSampleBits, "btp_CastAs")(boxed_mode, &bits), 0,
                "a value of another enumeration does not cast");
    c.expect_eq(bits, 7, "and gives nothing");
    c.expect_eq(managed_entry<int32_t (*)(void *)>(f, kSampleBits, "btp_IsAssignable")(boxed_mode), 0,
                "nor is it assignable");
    c.expect_eq(managed_entry<int32_t (*)(void *)>(f, kSampleMode, "btp_IsAssignable")(boxed_mode), 1,
                "to its own enumeration it is");

    void *boxed_bits = nullptr, *bits_type = nullptr;
    managed_entry<int32_t (*)(uint8_t, void **)>(f, kSampleBits, "btp_AsUniEnum")(200, &boxed_bits);
    c.expect_eq(text_of(f, boxed_bits), std::string("200"), "a Byte value");
    managed_entry<int32_t (*)(uint8_t, void **)>(f, kSampleBits, "btp_GetType")(200, &bits_type);
    c.expect_eq(text_of(f, bits_type), std::string("Zorvik.Standin.SampleBits"), "GetType");
    free_handles(f, {boxed_mode, type, boxed_bits, bits_type});
    c.expect(fake_python::raised().empty(), "nothing raised");
}

} // namespace

std::vector<NamedCase> range_cases() {
    return {
        {"IntRange holds Int32 arrays", int_ranges},
        {"enumeration values box and unbox by their enumeration", enumeration_values},
    };
}
