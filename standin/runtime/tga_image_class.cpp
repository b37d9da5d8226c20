// The TGA image beyond the model's properties: its UInt16 fields (origins,
// software version number, gamma and pixel aspect ratio) answer in a whole
// register whose upper bits are set, as a managed UInt16 result may.
#include "standin/runtime/word_getter.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kTgaImageClass = kManaged_00CD6BAF;

constexpr EntryName kXOrigin{kTgaImageClass.name, "get_XOrigin"};
constexpr EntryName kYOrigin{kTgaImageClass.name, "get_YOrigin"};
constexpr EntryName kVersionNumber{kTgaImageClass.name, "get_SoftwareVersionNumber"};
constexpr EntryName kGammaNumerator{kTgaImageClass.name, "get_GammaValueNumerator"};
constexpr EntryName kGammaDenominator{kTgaImageClass.name, "get_GammaValueDenominator"};
constexpr EntryName kAspectNumerator{kTgaImageClass.name, "get_PixelAspectRatioNumerator"};
constexpr EntryName kAspectDenominator{kTgaImageClass.name, "get_PixelAspectRatioDenominator"};

const MethodEntry kMethods[] = {
    word_entry<kXOrigin>(),        word_entry<kYOrigin>(),          word_entry<kVersionNumber>(),
    word_entry<kGammaNumerator>(), word_entry<kGammaDenominator>(), word_entry<kAspectNumerator>(),
    word_entry<kAspectDenominator>(),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
