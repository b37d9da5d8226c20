// The EMF records and objects, where a test must see meaning.  The blend
// function keeps its word: its four fields are the word's bytes, the blend
// operation lowest, and `ToInt` answers the word again.  A record made from a record type is of the class that type names for the
// header, the bit-block transfer and the end of file, else a plain record,
// and keeps the type.
#include <cstdint>
#include <memory>

#include "standin/runtime/image_entries.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/model_entries.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kBlendClass = kManaged_B0355A24;
constexpr const char *kRecordClass = kManaged_86426FA1.name;
// The blend function's fields, lowest byte first.
constexpr const char *kBlendFields[] = {"get_BlendOperation", "get_BlendFlags", "get_SrcConstantAlpha",
                                        "get_AlphaFormat"};
constexpr int32_t kHeaderType = 1, kEofType = 14, kBitBltType = 76;

void *ctor_000_EmfBlendFunction(int32_t word) {
    ManagedCall call(kBlendClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<ModelObject> made = new_model_object(kBlendClass.name);
               uint32_t bytes = static_cast<uint32_t>(word);
               for (const char *field : kBlendFields) {
                   store_number<uint32_t>(*property_field(*made, field, true), bytes & 0xFFu);
                   bytes >>= 8;
               }
               return handles().add(made);
           })
        .value_or(nullptr);
}

int32_t call_000_ToInt(void *self) {
    ManagedCall call(kBlendClass.name, __func__);
    if (call.intercepted()) {
        return 0;
    }
    return guarded([&] {
               std::shared_ptr<ManagedObject> blend = instance_of<ManagedObject>(call, self, kBlendClass);
               uint32_t word = 0;
               for (int byte = 3; byte >= 0; --byte) {
                   word = word << 8 | (number_of<uint32_t>(property_field(*blend, kBlendFields[byte], false)) & 0xFFu);
               }
               return static_cast<int32_t>(word);
           })
        .value_or(0);
}

void *call_000_CreateFromType(int32_t type) {
    ManagedCall call(kRecordClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    const char *made_class = type == kHeaderType   ? kManaged_87487EB1.name
                             : type == kBitBltType ? kManaged_8606797D.name
                             : type == kEofType    ? kManaged_B76E610B.name
                                                   : kRecordClass;
    return guarded([&] {
               std::shared_ptr<ModelObject> made = new_model_object(made_class);
               store_number<int32_t>(*property_field(*made, "get_Type", true), type);
               return handles().add(made);
           })
        .value_or(nullptr);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kBlendClass.name, ctor_000_EmfBlendFunction),
    ZSTANDIN_METHOD(kBlendClass.name, call_000_ToInt),
    ZSTANDIN_METHOD(kRecordClass, call_000_CreateFromType),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
