// The managed wrapper class of Brushes.SolidBrush: the model keeps its colour
// and its opacity (Brush's); its constructors start them, the empty colour
// unless one is given and full opacity.  Graphics paints with both.  A
// brush's DeepClone is a brush of its own run-time class with its fields.
#include "standin/runtime/boxed_value.h"
#include "standin/runtime/colour.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kSolidBrushClass.name;
constexpr ManagedClass kBrushClass = kManaged_7B6438D3;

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

void *call_000_DeepClone(void *self) {
    ManagedCall call(kBrushClass.name, __func__);
    return guarded([&] {
               std::shared_ptr<ModelObject> brush = model_instance(call, self, kBrushClass);
               auto copy = std::make_shared<ModelObject>(brush->runtime_type(), false);
               copy->copy_fields(*brush);
               return handles().add(copy);
           })
        .value_or(nullptr);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kBrushClass.name, call_000_DeepClone),
    ZSTANDIN_METHOD(kClass, ctor_000_SolidBrush),
    ZSTANDIN_METHOD(kClass, ctor_001_SolidBrush),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
