#include "standin/runtime/drawing_entries.h"

#include "standin/runtime/argb_color.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

} // namespace

ManagedFault null_argument(const char *parameter) {
    return {"System.ArgumentNullException", std::string("Value cannot be null. (Parameter '") + parameter + "')"};
}

uint32_t color_argument(const ManagedCall &call, const VariantArg *color) {
    if (color != nullptr && color->kind > 1) {
        throw ManagedFault{"System.InvalidCastException", "Specified cast is not valid."};
    }
    std::shared_ptr<ManagedObject> object = call.instance(color != nullptr ? color->value : nullptr);
    if (!object) {
        throw AlreadyRaised{};
    }
    auto box = std::dynamic_pointer_cast<ArgbColor>(object);
    if (!box) {
        raise_invalid_cast(object->runtime_type()->full_name(), "Zorvik.Standin.ArgbColor");
        throw AlreadyRaised{};
    }
    return box->argb;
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
    auto *box = color != nullptr ? dynamic_cast<ArgbColor *>(color->object.get()) : nullptr;
    return box != nullptr ? box->argb : kBlack;
}

} // namespace zstandin

