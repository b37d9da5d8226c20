// Two enumerations of the stand-in's own, over a signed and an unsigned
// underlying type, so that its self-test reaches the enumeration template
// through a binding as the module reaches the generated ones.
#include "standin/runtime/enum_class.h"

namespace zstandin {

namespace {

constexpr EnumInfo kSampleMode{"WrpNs_Zorvik.WrpNs_Standin.WrpCs_SampleMo_5A5A0001", "Zorvik.Standin.SampleMode"};
constexpr EnumInfo kSampleBits{"WrpNs_Zorvik.WrpNs_Standin.WrpCs_SampleBi_5A5A0002", "Zorvik.Standin.SampleBits"};

const MethodEntry kMethods[] = {
    ZSTANDIN_ENUM_ENTRIES(int16_t, kSampleMode),
    ZSTANDIN_ENUM_ENTRIES(uint8_t, kSampleBits),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
