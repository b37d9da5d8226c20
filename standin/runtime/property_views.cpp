// Read-only properties whose value another property of the same object
// keeps: an animation frame's FrameLeft and FrameTop are its Left and Top, a
// WebP frame's FrameTime its Duration, a GIF frame's IsInterlaced its
// Interlaced, whichever setter or constructor stored them.
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_entries.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kGifFrameClass = kManaged_D1975122;
constexpr ManagedClass kWebPFrameClass = kManaged_D197D1C6;

constexpr EntryName kGifFrameLeft{kGifFrameClass.name, "get_FrameLeft"};
constexpr EntryName kGifFrameTop{kGifFrameClass.name, "get_FrameTop"};
constexpr EntryName kGifIsInterlaced{kGifFrameClass.name, "get_IsInterlaced"};
constexpr EntryName kWebPFrameLeft{kWebPFrameClass.name, "get_FrameLeft"};
constexpr EntryName kWebPFrameTop{kWebPFrameClass.name, "get_FrameTop"};
constexpr EntryName kWebPFrameTime{kWebPFrameClass.name, "get_FrameTime"};

constexpr char kLeft[] = "get_Left", kTop[] = "get_Top", kInterlaced[] = "get_Interlaced",
               kDuration[] = "get_Duration";

const MethodEntry kMethods[] = {
    {kGifFrameLeft.class_name, kGifFrameLeft.method, entry_address<&kept_view_getter<kGifFrameLeft, kLeft, uint16_t, int32_t>>},
    {kGifFrameTop.class_name, kGifFrameTop.method, entry_address<&kept_view_getter<kGifFrameTop, kTop, uint16_t, int32_t>>},
    {kGifIsInterlaced.class_name, kGifIsInterlaced.method,
     entry_address<&kept_view_getter<kGifIsInterlaced, kInterlaced, int32_t, int32_t>>},
    {kWebPFrameLeft.class_name, kWebPFrameLeft.method, entry_address<&kept_view_getter<kWebPFrameLeft, kLeft, int16_t, int32_t>>},
    {kWebPFrameTop.class_name, kWebPFrameTop.method, entry_address<&kept_view_getter<kWebPFrameTop, kTop, int16_t, int32_t>>},
    {kWebPFrameTime.class_name, kWebPFrameTime.method,
     entry_address<&kept_view_getter<kWebPFrameTime, kDuration, int16_t, int32_t>>},
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
