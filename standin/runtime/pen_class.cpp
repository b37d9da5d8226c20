// The managed wrapper class of Pen: the model keeps its settings (width,
// brush or colour, caps, join, dashes, transform); its constructors start
// them.  Lines are drawn with the brush's colour,
// else the pen's.
#include "standin/runtime/boxed_value.h"
#include "standin/runtime/colour.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kPenClass.name;

using Transforms = TransformEntries<kPenClass>;

// A new pen of that width whose fill `start` sets; null after raising.
template <typename Start> void *new_pen(const ManagedCall &call, float width, Start start) {
    // Tested before anything is built, so an intercepted call neither reads its arguments nor
    // creates a handle.
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               // The handle is added last: if `start` throws on a bad colour or brush, the
               // half-built pen is freed with this local and no handle to it exists.
               auto pen = std::make_shared<ModelObject>(class_type(kPenClass), false);
               start(*pen);
               store_number(*property_field(*pen, "set_Width", true), width);
               return handles().add(pen);
           })
        .value_or(nullptr);
}

// The colour is converted inside the lambda, not before new_pen, so that a failure is thrown under
// guarded and an intercepted call does not touch it. It is boxed because the field holds an
// object.
void *with_color(const ManagedCall &call, const VariantArg *color, float width) {
    return new_pen(call, width, [&](ModelObject &pen) {
        property_field(pen, "set_Color", true)->object = std::make_shared<BoxedValue<Color>>(color_argument(call, color));
    });
}

// Fills set_Brush and leaves set_Color untouched, as with_color does the reverse; a pen starts
// with just one of the two.
void *with_brush(const ManagedCall &call, const void *brush, float width) {
    return new_pen(call, width, [&](ModelObject &pen) {
        property_field(pen, "set_Brush", true)->object = brush_argument(call, brush);
    });
}

// Forms without a width use 1. Each entry opens its own ManagedCall, because __func__ has to name
// the entry and not the shared helper.
void *ctor_000_Pen(const VariantArg *color) {
    ManagedCall call(kClass, __func__);
    return with_color(call, color, 1);
}
void *ctor_001_Pen(const VariantArg *color, float width) {
    ManagedCall call(kClass, __func__);
    return with_color(call, color, width);
}
void *ctor_002_Pen(const void *brush) {
    ManagedCall call(kClass, __func__);
    return with_brush(call, brush, 1);
}
void *ctor_003_Pen(const void *brush, float width) {
    ManagedCall call(kClass, __func__);
    return with_brush(call, brush, width);
}
// The factories go through the same helpers as the constructors, so both ways give equal pens and
// differ only in the method name of the call.
void *call_000_CreateWithColor(const VariantArg *color) {
    ManagedCall call(kClass, __func__);
    return with_color(call, color, 1);
}
void *call_000_CreateWithColorWidth(const VariantArg *color, float width) {
    ManagedCall call(kClass, __func__);
    return with_color(call, color, width);
}
void *call_000_CreateWithBrush(const void *brush) {
    ManagedCall call(kClass, __func__);
    return with_brush(call, brush, 1);
}
void *call_000_CreateWithBrushWidth(const void *brush, float width) {
    ManagedCall call(kClass, __func__);
    return with_brush(call, brush, width);
}

void call_000_SetLineCap(void *self, int32_t start_cap, int32_t end_cap, int32_t dash_cap) {
    ManagedCall call(kClass, __func__);
    guarded([&] {
        // `self` is resolved before the first store, so a bad handle changes none of the three
        // caps.
        auto pen = model_instance(call, self, kPenClass);
        // A setting is addressed by the name of its setter, as in new_pen; the name must match the
        // one its other readers and writers use.
        store_number(*property_field(*pen, "set_StartCap", true), start_cap);
        store_number(*property_field(*pen, "set_EndCap", true), end_cap);
        store_number(*property_field(*pen, "set_DashCap", true), dash_cap);
    });
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Pen),
    ZSTANDIN_METHOD(kClass, ctor_001_Pen),
    ZSTANDIN_METHOD(kClass, ctor_002_Pen),
    ZSTANDIN_METHOD(kClass, ctor_003_Pen),
    ZSTANDIN_METHOD(kClass, call_000_CreateWithColor),
    ZSTANDIN_METHOD(kClass, call_000_CreateWithColorWidth),
    ZSTANDIN_METHOD(kClass, call_000_CreateWithBrush),
    ZSTANDIN_METHOD(kClass, call_000_CreateWithBrushWidth),
    ZSTANDIN_METHOD(kClass, call_000_SetLineCap),
    ZSTANDIN_TRANSFORM_ENTRIES(Transforms),
};

// Registers the table during static initialisation and must follow kMethods in the file.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
