/*
 * Reduces brushes, pens and boxed colours to plain ARGB values. A pen that holds a brush is
 * painted through the brush path, so its class check, disposal check and opacity apply to pens
 * too. Faults leave these functions as C++ exceptions, so callers need a guarded body or entry
 * boundary around them.
 */
#include "standin/runtime/drawing_entries.h"

#include <cmath>
#include <optional>

#include "standin/runtime/boxed_value.h"
#include "standin/runtime/colour.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// The ARGB value of the colour box an object keeps in that accessor's field.
std::optional<uint32_t> colour_field(ModelObject &object, const char *entry) {
    ModelField *field = property_field(object, entry, false);
    // A missing field, an empty one and a box of another type all end as no value, which lets each
    // caller choose its own default.
    auto *box = field != nullptr ? dynamic_cast<BoxedValue<Color> *>(field->object.get()) : nullptr;
    return box != nullptr ? std::optional<uint32_t>(box->value.argb) : std::nullopt;
}

// The colour with its alpha scaled by an opacity from 0 to 1 (beyond it:
// clamped; NaN: 0), rounded to nearest.
uint32_t with_opacity(uint32_t argb, float opacity) {
    // NaN fails both comparisons and so lands on 0. The clamp also keeps the alpha within a byte
    // for the shift below.
    float kept = opacity >= 1 ? 1.0f : opacity > 0 ? opacity : 0.0f;
    // Opacity 0.5 on 0xFFFF0000 gives 127.5, rounded to 128, hence 0x80FF0000.
    auto alpha = static_cast<uint32_t>(std::lround((argb >> 24) * kept));
    return (alpha << 24) | (argb & 0x00FFFFFFu);
}

} // namespace

ManagedFault null_argument(const char *parameter) {
    return {"System.ArgumentNullException", std::string("Value cannot be null. (Parameter '") + parameter + "')"};
}

Color color_argument(const ManagedCall &call, const VariantArg *color) {
    std::optional<Color> value = argument_value<Color>(call, color);
    // No value counts as a fault argument_value has raised, so this throw only unwinds.
    if (!value) {
        throw AlreadyRaised{};
    }
    return *value;
}

uint32_t brush_argb(ManagedObject &brush) {
    auto *solid = dynamic_cast<ModelObject *>(&brush);
    if (solid == nullptr || !accepts(kSolidBrushClass, *brush.runtime_type())) {
        throw ManagedFault{"System.NotSupportedException",
                           "The stand-in paints with solid brushes only, not '" + brush.runtime_type()->full_name() +
                               "'."};
    }
    if (solid->is_disposed()) {
        throw disposed_fault(*solid);
    }
    return with_opacity(colour_field(*solid, "get_Color").value_or(0),
                        number_of<float>(property_field(*solid, "get_Opacity", false)));
}

std::shared_ptr<ManagedObject> brush_argument(const ManagedCall &call, const void *brush) {
    return class_instance<ManagedObject>(call, required_handle(brush, "brush"), kBrushClass);
}

uint32_t pen_argb(ModelObject &pen) {
    ModelField *brush = property_field(pen, "get_Brush", false);
    // The brush wins over the pen's own colour, which is read only without one.
    if (brush != nullptr && brush->object) {
        return brush_argb(*brush->object);
    }
    return colour_field(pen, "get_Color").value_or(kBlack);
}

} // namespace zstandin

