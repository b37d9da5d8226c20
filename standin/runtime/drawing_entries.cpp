#include "standin/runtime/drawing_entries.h"

#include "standin/runtime/boxed_value.h"
#include "standin/runtime/colour.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

} // namespace

ManagedFault null_argument(const char *parameter) {
    return {"System.ArgumentNullException", std::string("Value cannot be null. (Parameter '") + parameter + "')"};
}

Color color_argument(const ManagedCall &call, const VariantArg *color) {
    std::optional<Color> value = argument_value<Color>(call, color);
    if (!value) {
        throw AlreadyRaised{};
    }
    return *value;
}

uint32_t brush_argb(const ManagedObject &brush) {
    auto *solid = dynamic_cast<const SolidBrush *>(&brush);
    if (solid == nullptr) {
        throw ManagedFault{"System.NotSupportedException",
                           "The stand-in paints with solid brushes only, not '" + brush.runtime_type()->full_name() +
                               "'."};
    }
    if (solid->is_disposed()) {
        throw disposed_fault(*solid);
    }
    return solid->argb;
}

std::shared_ptr<ManagedObject> brush_argument(const ManagedCall &call, const void *brush) {
    return class_instance<ManagedObject>(call, required_handle(brush, "brush"), kBrushClass);
}

uint32_t pen_argb(ModelObject &pen) {
    ModelField *brush = property_field(pen, "get_Brush", false);
    if (brush != nullptr && brush->object) {
        return brush_argb(*brush->object);
    }
    ModelField *color = property_field(pen, "get_Color", false);
    auto *box = color != nullptr ? dynamic_cast<BoxedValue<Color> *>(color->object.get()) : nullptr;
    return box != nullptr ? box->value.argb : kBlack;
}

} // namespace zstandin

