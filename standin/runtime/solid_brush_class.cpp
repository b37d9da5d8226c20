// The managed wrapper class of Brushes.SolidBrush: the model keeps its colour
// and its opacity (Brush's); its constructors start them, the empty colour
// unless one is given and full opacity.  Graphics paints with both.
#include "standin/runtime/boxed_value.h"
#include "standin/runtime/colour.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kSolidBrushClass.name;

// A new brush of that colour; null after raising.
template <typename Colour> void *new_brush(const ManagedCall &call, Colour colour) {
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               auto brush = std::make_shared<ModelObject>(class_type(kSolidBrushClass), false);
               property_field(*brush, "set_Color", true)->object = std::make_shared<BoxedValue<Color>>(colour());
               store_number(*property_field(*brush, "set_Opacity", true), 1.0f);
               return handles().add(brush);
           })
        .value_or(nullptr);
}

void *ctor_000_SolidBrush() {
    ManagedCall call(kClass, __func__);
    return new_brush(call, [] { return Color{}; });
}
void *ctor_001_SolidBrush(const VariantArg *color) {
    ManagedCall call(kClass, __func__);
    return new_brush(call, [&] { return color_argument(call, color); });
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_SolidBrush),
    ZSTANDIN_METHOD(kClass, ctor_001_SolidBrush),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
