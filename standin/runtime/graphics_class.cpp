// The managed wrapper class of Graphics: a drawing surface over a raster
// image (runtime/graphics_raster.h) under its world transform, page unit and
// page scale, and clip.  The quality settings are the model's fields.
#include "standin/runtime/argb_color.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/graphics_raster.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kGraphicsClass.name;
constexpr float kDpi = 96;
constexpr int32_t kUnitDisplay = 1;

using Transforms = TransformEntries<kGraphicsClass, GraphicsObject>;

// Pixels per page unit (GraphicsUnit: world, display, pixel, point, inch,
// document, millimetre); the surface is a screen, so display units are pixels.
double pixels_per_unit(int32_t unit) {
    switch (unit) {
    case 3:
        return kDpi / 72.0;
    case 4:
        return kDpi;
    case 5:
        return kDpi / 300.0;
    case 6:
        return kDpi / 25.4;
    default:
        return 1;
    }
}

Affine device_transform(GraphicsObject &graphics) {
    double page = number_of<float>(property_field(graphics, "get_PageScale", false)) *
                  pixels_per_unit(number_of<int32_t>(property_field(graphics, "get_PageUnit", false)));
    return product(graphics.transform, Affine::scaling(page, page));
}

std::shared_ptr<RasterImage> image_argument(const ManagedCall &call, const void *image) {
    return required_argument<RasterImage>(call, image, kImageClass, "image");
}

// draw(surface) on the surface behind `self`, guarded.
template <typename Draw> void on_surface(const ManagedCall &call, void *self, Draw draw) {
    guarded([&] {
        std::shared_ptr<GraphicsObject> graphics = instance_of<GraphicsObject>(call, self, kGraphicsClass);
        ModelField *field = property_field(*graphics, "get_Image", false);
        std::shared_ptr<RasterImage> image = std::dynamic_pointer_cast<RasterImage>(field->object);
        if (!image) {
            throw ManagedFault{"System.InvalidOperationException", "The graphics has no image."};
        }
        if (image->is_disposed()) {
            throw disposed_fault(*image);
        }
        draw(Surface{*image, device_transform(*graphics), graphics->clip});
    });
}

// A structure argument in its Single form.
template <typename V> auto float_form(const ManagedCall &call, const VariantArg *value) {
    V unboxed = structure_argument<V>(call, value);
    if constexpr (std::is_same_v<decltype(unboxed.x), float>) {
        return unboxed;
    } else {
        return widened(unboxed);
    }
}

uint32_t pen_colour(const ManagedCall &call, const void *pen) {
    return pen_argb(*required_argument<PenObject>(call, pen, kPenClass, "pen"));
}

uint32_t brush_colour(const ManagedCall &call, const void *brush) { return brush_argb(*brush_argument(call, brush)); }

void *ctor_000_Graphics(const void *source) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<RasterImage> image = image_argument(call, source);
               auto graphics = std::make_shared<GraphicsObject>();
               property_field(*graphics, "set_Image", true)->object = image;
               store_number(*property_field(*graphics, "set_PageScale", true), 1.0f);
               store_number(*property_field(*graphics, "set_PageUnit", true), kUnitDisplay);
               store_number(*property_field(*graphics, "get_DpiX", true), kDpi);
               store_number(*property_field(*graphics, "get_DpiY", true), kDpi);
               return handles().add(graphics);
           })
        .value_or(nullptr);
}

void update_bracket(const ManagedCall &call, void *self, bool open) {
    guarded([&] {
        auto graphics = instance_of<GraphicsObject>(call, self, kGraphicsClass);
        store_number(*property_field(*graphics, "get_IsInBeginUpdateCall", true), int32_t{open});
    });
}
void call_000_BeginUpdate(void *self) {
    ManagedCall call(kClass, __func__);
    update_bracket(call, self, true);
}
void call_000_EndUpdate(void *self) {
    ManagedCall call(kClass, __func__);
    update_bracket(call, self, false);
}

// The clip is a region of its own: a copy in, a copy out; none is no clip.
void *get_Clip(void *self) {
    ManagedCall call(kClass, __func__);
    return guarded([&] {
               auto graphics = instance_of<GraphicsObject>(call, self, kGraphicsClass);
               return handles().add(std::make_shared<RegionObject>(graphics->clip));
           })
        .value_or(nullptr);
}
void set_Clip(void *self, const void *region) {
    ManagedCall call(kClass, __func__);
    guarded([&] {
        auto graphics = instance_of<GraphicsObject>(call, self, kGraphicsClass);
        graphics->clip = region ? instance_of<RegionObject>(call, region, kRegionClass)->area : RectSet::infinite();
    });
}

void call_000_Clear(void *self, const VariantArg *color) {
    ManagedCall call(kClass, __func__);
    on_surface(call, self, [&](const Surface &surface) { clear_surface(surface, color_argument(call, color)); });
}

// The arguments after the pen or brush are read once the surface is found.
template <typename Ends> void line(const ManagedCall &call, void *self, const void *pen, Ends ends) {
    on_surface(call, self, [&](const Surface &surface) {
        uint32_t argb = pen_colour(call, pen);
        auto [from, to] = ends();
        draw_line(surface, from, to, argb);
    });
}
template <typename Shape> void outline(const ManagedCall &call, void *self, const void *pen, Shape shape) {
    on_surface(call, self, [&](const Surface &surface) {
        uint32_t argb = pen_colour(call, pen);
        draw_rectangle(surface, shape(), argb);
    });
}
template <typename Shape> void fill(const ManagedCall &call, void *self, const void *brush, Shape shape) {
    on_surface(call, self, [&](const Surface &surface) {
        uint32_t argb = brush_colour(call, brush);
        fill_rectangle(surface, shape(), argb);
    });
}
// place(source image) is the rectangle the image is drawn into.
template <typename Place> void image(const ManagedCall &call, void *self, const void *source, Place place) {
    on_surface(call, self, [&](const Surface &surface) {
        std::shared_ptr<RasterImage> drawn = image_argument(call, source);
        draw_image(surface, *drawn, place(*drawn));
    });
}

template <typename N> std::pair<PointF, PointF> ends_of(N x1, N y1, N x2, N y2) {
    return {{float(x1), float(y1)}, {float(x2), float(y2)}};
}
template <typename N> RectangleF rectangle_of(N x, N y, N width, N height) {
    return {float(x), float(y), float(width), float(height)};
}
// At a point, an image keeps its size in pixels.
RectangleF at_point(const PointF &point, const RasterImage &drawn) {
    return {point.x, point.y, float(drawn.width()), float(drawn.height())};
}

void call_000_DrawLine(void *self, const void *pen, const VariantArg *pt1, const VariantArg *pt2) {
    ManagedCall call(kClass, __func__);
    line(call, self, pen, [&] { return std::pair{float_form<Point>(call, pt1), float_form<Point>(call, pt2)}; });
}
void call_001_DrawLine(void *self, const void *pen, const VariantArg *pt1, const VariantArg *pt2) {
    ManagedCall call(kClass, __func__);
    line(call, self, pen, [&] { return std::pair{float_form<PointF>(call, pt1), float_form<PointF>(call, pt2)}; });
}
void call_002_DrawLine(void *self, const void *pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    ManagedCall call(kClass, __func__);
    line(call, self, pen, [=] { return ends_of(x1, y1, x2, y2); });
}
void call_003_DrawLine(void *self, const void *pen, float x1, float y1, float x2, float y2) {
    ManagedCall call(kClass, __func__);
    line(call, self, pen, [=] { return ends_of(x1, y1, x2, y2); });
}

void call_000_FillRectangle(void *self, const void *brush, const VariantArg *rect) {
    ManagedCall call(kClass, __func__);
    fill(call, self, brush, [&] { return float_form<Rectangle>(call, rect); });
}
void call_001_FillRectangle(void *self, const void *brush, const VariantArg *rect) {
    ManagedCall call(kClass, __func__);
    fill(call, self, brush, [&] { return float_form<RectangleF>(call, rect); });
}
void call_002_FillRectangle(void *self, const void *brush, float x, float y, float width, float height) {
    ManagedCall call(kClass, __func__);
    fill(call, self, brush, [=] { return rectangle_of(x, y, width, height); });
}
void call_003_FillRectangle(void *self, const void *brush, int32_t x, int32_t y, int32_t width, int32_t height) {
    ManagedCall call(kClass, __func__);
    fill(call, self, brush, [=] { return rectangle_of(x, y, width, height); });
}

void call_000_DrawRectangle(void *self, const void *pen, const VariantArg *rect) {
    ManagedCall call(kClass, __func__);
    outline(call, self, pen, [&] { return float_form<RectangleF>(call, rect); });
}
void call_001_DrawRectangle(void *self, const void *pen, const VariantArg *rect) {
    ManagedCall call(kClass, __func__);
    outline(call, self, pen, [&] { return float_form<Rectangle>(call, rect); });
}
void call_002_DrawRectangle(void *self, const void *pen, float x, float y, float width, float height) {
    ManagedCall call(kClass, __func__);
    outline(call, self, pen, [=] { return rectangle_of(x, y, width, height); });
}
void call_003_DrawRectangle(void *self, const void *pen, int32_t x, int32_t y, int32_t width, int32_t height) {
    ManagedCall call(kClass, __func__);
    outline(call, self, pen, [=] { return rectangle_of(x, y, width, height); });
}

void call_000_DrawImage(void *self, const void *source, const VariantArg *point) {
    ManagedCall call(kClass, __func__);
    image(call, self, source, [&](const RasterImage &drawn) { return at_point(float_form<PointF>(call, point), drawn); });
}
void call_001_DrawImage(void *self, const void *source, float x, float y) {
    ManagedCall call(kClass, __func__);
    image(call, self, source, [=](const RasterImage &drawn) { return at_point({x, y}, drawn); });
}
void call_002_DrawImage(void *self, const void *source, const VariantArg *rect) {
    ManagedCall call(kClass, __func__);
    image(call, self, source, [&](const RasterImage &) { return float_form<RectangleF>(call, rect); });
}
void call_019_DrawImage(void *self, const void *source, float x, float y, float width, float height) {
    ManagedCall call(kClass, __func__);
    image(call, self, source, [=](const RasterImage &) { return rectangle_of(x, y, width, height); });
}
void call_020_DrawImage(void *self, const void *source, const VariantArg *point) {
    ManagedCall call(kClass, __func__);
    image(call, self, source, [&](const RasterImage &drawn) { return at_point(float_form<Point>(call, point), drawn); });
}
void call_021_DrawImage(void *self, const void *source, int32_t x, int32_t y) {
    ManagedCall call(kClass, __func__);
    image(call, self, source, [=](const RasterImage &drawn) { return at_point({float(x), float(y)}, drawn); });
}
void call_022_DrawImage(void *self, const void *source, const VariantArg *rect) {
    ManagedCall call(kClass, __func__);
    image(call, self, source, [&](const RasterImage &) { return float_form<Rectangle>(call, rect); });
}
void call_023_DrawImage(void *self, const void *source, int32_t x, int32_t y, int32_t width, int32_t height) {
    ManagedCall call(kClass, __func__);
    image(call, self, source, [=](const RasterImage &) { return rectangle_of(x, y, width, height); });
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Graphics),      ZSTANDIN_TRANSFORM_ENTRIES(Transforms),
    ZSTANDIN_METHOD(kClass, call_000_BeginUpdate),   ZSTANDIN_METHOD(kClass, call_000_EndUpdate),
    ZSTANDIN_METHOD(kClass, get_Clip),               ZSTANDIN_METHOD(kClass, set_Clip),
    ZSTANDIN_METHOD(kClass, call_000_Clear),         ZSTANDIN_METHOD(kClass, call_000_DrawLine),
    ZSTANDIN_METHOD(kClass, call_001_DrawLine),      ZSTANDIN_METHOD(kClass, call_002_DrawLine),
    ZSTANDIN_METHOD(kClass, call_003_DrawLine),      ZSTANDIN_METHOD(kClass, call_000_FillRectangle),
    ZSTANDIN_METHOD(kClass, call_001_FillRectangle), ZSTANDIN_METHOD(kClass, call_002_FillRectangle),
    ZSTANDIN_METHOD(kClass, call_003_FillRectangle), ZSTANDIN_METHOD(kClass, call_000_DrawRectangle),
    ZSTANDIN_METHOD(kClass, call_001_DrawRectangle), ZSTANDIN_METHOD(kClass, call_002_DrawRectangle),
    ZSTANDIN_METHOD(kClass, call_003_DrawRectangle), ZSTANDIN_METHOD(kClass, call_000_DrawImage),
    ZSTANDIN_METHOD(kClass, call_001_DrawImage),     ZSTANDIN_METHOD(kClass, call_002_DrawImage),
    ZSTANDIN_METHOD(kClass, call_019_DrawImage),     ZSTANDIN_METHOD(kClass, call_020_DrawImage),
    ZSTANDIN_METHOD(kClass, call_021_DrawImage),     ZSTANDIN_METHOD(kClass, call_022_DrawImage),
    ZSTANDIN_METHOD(kClass, call_023_DrawImage),
};

const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, kMethods,
                                       sizeof kMethods / sizeof kMethods[0]});

} // namespace

} // namespace zstandin
