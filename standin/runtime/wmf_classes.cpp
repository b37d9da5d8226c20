// The WMF pitch-and-family value: one byte, the family in its high four bits
// and the pitch in its low four.  The constructors compose it and the readers
// take it apart; `ByteData` is the model's field, so its accessors stay the
// generated ones.
#include <cstdint>

#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

constexpr ManagedClass kPitchAndFamily = kManaged_22AF1ED9;
constexpr const char *kByteEntry = "get_ByteData";

void *new_pitch_and_family(const char *entry, uint8_t byte) {
    ManagedCall call(kPitchAndFamily.name, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<ModelObject> made = new_model_object(kPitchAndFamily.name);
               store_number(*property_field(*made, kByteEntry, true), byte);
               return handles().add(made);
           })
        .value_or(nullptr);
}

// The byte of the value behind `self` (0 after raising).
uint8_t byte_of(const char *entry, void *self) {
    ManagedCall call(kPitchAndFamily.name, entry);
    return guarded([&] {
               return number_of<uint8_t>(property_field(*model_instance(call, self, kPitchAndFamily), kByteEntry,
                                                        false));
           })
        .value_or(0);
}

void *ctor_000_WmfPitchAndFamily(uint8_t byte) { return new_pitch_and_family(__func__, byte); }

void *ctor_001_WmfPitchAndFamily(uint8_t pitch, uint8_t family) {
    return new_pitch_and_family(__func__, static_cast<uint8_t>((family & 0x0F) << 4 | (pitch & 0x0F)));
}

uint8_t call_000_ToByte(void *self) { return byte_of(__func__, self); }
uint8_t get_Family(void *self) { return static_cast<uint8_t>(byte_of(__func__, self) >> 4); }
uint8_t get_Pitch(void *self) { return static_cast<uint8_t>(byte_of(__func__, self) & 0x0F); }

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kPitchAndFamily.name, ctor_000_WmfPitchAndFamily),
    ZSTANDIN_METHOD(kPitchAndFamily.name, ctor_001_WmfPitchAndFamily),
    ZSTANDIN_METHOD(kPitchAndFamily.name, call_000_ToByte),
    ZSTANDIN_METHOD(kPitchAndFamily.name, get_Family),
    ZSTANDIN_METHOD(kPitchAndFamily.name, get_Pitch),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
