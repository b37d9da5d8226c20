// The managed wrapper class of Graphics: a drawing surface over a raster
// image (runtime/graphics_raster.h) under its world transform, page unit and
// page scale, and clip.  Its state is the model's fields: Image, Transform,
// PageUnit, PageScale, Clip and the quality settings.
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/graphics_raster.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kGraphicsClass.name;
// Serves both as the divisor base in pixels_per_unit and as the value the constructor stores for
// DpiX and DpiY. The unit conversion reads this constant, not those two fields.
constexpr float kDpi = 96;
// The starting PageUnit. It has no case of its own in pixels_per_unit, so it falls to the default
// factor of 1.
constexpr int32_t kUnitDisplay = 1;

using Transforms = TransformEntries<kGraphicsClass>;

// Pixels per page unit (GraphicsUnit: world, display, pixel, point, inch,
// document, millimetre); the surface is a screen, so display units are pixels.
double pixels_per_unit(int32_t unit) {
    // The divisors are units per inch: 72 points, 300 document units or 25.4 millimetres each span
    // 96 pixels, so one point is about 1.33 pixels and one document unit 0.32. World, display,
    // pixel and unlisted numbers share the default of one pixel.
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

// Computed afresh for each draw, so a changed transform, scale or unit shows in the next one.
Affine device_transform(ModelObject &graphics) {
    // The two page settings multiply into one factor: a PageScale of 2 with inches as the unit
    // gives 2 * 96 = 192 pixels per unit, used on both axes.
    double page = number_of<float>(property_field(graphics, "get_PageScale", false)) *
                  pixels_per_unit(number_of<int32_t>(property_field(graphics, "get_PageUnit", false)));
    // The order of the factors matters: swapping them would change whether the page factor also
    // scales the world transform's translation.
    return product(transform_field(graphics), Affine::scaling(page, page));
}

// The constructor's source has to be a raster image, because drawing works on its pixels. The
// image to be drawn, in contrast, is looked up as the wider image class in image().
std::shared_ptr<RasterImage> image_argument(const ManagedCall &call, const void *image) {
    return required_argument<RasterImage>(call, image, kRasterImageClass, "image");
}

// The clip: the area of the region in the Clip field (in pixels), kept by
// identity, so that a change of the region shows; none is no clip.
RectSet clip_of(ModelObject &graphics) {
    ModelField *field = property_field(graphics, "get_Clip", false);
    // A missing field, an empty one and an object that is no region all end up as null here, and
    // so as no clip. A region whose area is empty is still a region and is returned as it is, not
    // as infinite.
    auto region = field != nullptr ? std::dynamic_pointer_cast<RegionObject>(field->object) : nullptr;
    return region ? region->area : RectSet::infinite();
}

// draw(surface) on the surface behind `self`, guarded.
template <typename Draw> void on_surface(const ManagedCall &call, void *self, Draw draw) {
    // The steps run in a fixed order: the graphics, its image, the disposed check, the clip, then
    // draw. The callbacks read their remaining arguments inside draw, so a fault in one of those
    // is raised within the same guard, and only after the surface has proved usable.
    guarded([&] {
        std::shared_ptr<ModelObject> graphics = model_instance(call, self, kGraphicsClass);
        ModelField *field = property_field(*graphics, "get_Image", false);
        // This shared pointer keeps the image alive until draw has returned, since the surface is
        // built from a plain dereference of it. An Image field holding something other than a
        // raster image counts as no image.
        auto image = field != nullptr ? std::dynamic_pointer_cast<RasterImage>(field->object) : nullptr;
        if (!image) {
            throw ManagedFault{"System.InvalidOperationException", "The graphics has no image."};
        }
        // The image is shared with whoever made it and may have been disposed since the
        // constructor ran, so it has to be checked at each draw rather than once.
        if (image->is_disposed()) {
            throw disposed_fault(*image);
        }
        RectSet clip = clip_of(*graphics);
        draw(Surface{*image, device_transform(*graphics), clip});
    });
}

// A structure argument in its Single form.
template <typename V> auto float_form(const ManagedCall &call, const VariantArg *value) {
    // Lets one template serve Point and PointF, or Rectangle and RectangleF: the type of the x
    // member tells whether the value is already in floats.
    V unboxed = structure_argument<V>(call, value);
    // This must stay an if constexpr: the two branches return different types for an integer
    // structure, and an ordinary if would leave the auto return type with conflicting deductions.
    if constexpr (std::is_same_v<decltype(unboxed.x), float>) {
        return unboxed;
    } else {
        return widened(unboxed);
    }
}

// The pen is reduced to a single ARGB value, read anew at each call; nothing else of it is passed
// on to the drawing functions in this class.
uint32_t pen_colour(const ManagedCall &call, const void *pen) {
    return pen_argb(*model_instance(call, required_handle(pen, "pen"), kPenClass));
}

// One colour stands for the whole brush, so a fill passes the same ARGB value for its entire
// shape.
uint32_t brush_colour(const ManagedCall &call, const void *brush) { return brush_argb(*brush_argument(call, brush)); }

// An intercepted call answers null before the source is looked at. Otherwise the object is filled
// in completely first and gets its handle last, so a fault on the way leaves no half-made graphics
// behind a handle.
void *ctor_000_Graphics(const void *source) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<RasterImage> image = image_argument(call, source);
               auto graphics = std::make_shared<ModelObject>(class_type(kGraphicsClass), false);
               transform_field(*graphics);
               // The image is stored by shared pointer, not copied: drawing changes the source
               // image itself, and the graphics keeps it alive. It is stored under the setter's
               // name and read in on_surface under the getter's, so both names have to lead to the
               // same field.
               property_field(*graphics, "set_Image", true)->object = image;
               // Scale 1 with display units gives a page factor of 1 * 1 = 1, so a new graphics
               // maps one page unit to one pixel. The number types stored here, float and int32_t,
               // are the ones device_transform reads back.
               store_number(*property_field(*graphics, "set_PageScale", true), 1.0f);
               store_number(*property_field(*graphics, "set_PageUnit", true), kUnitDisplay);
               store_number(*property_field(*graphics, "get_DpiX", true), kDpi);
               store_number(*property_field(*graphics, "get_DpiY", true), kDpi);
               return handles().add(graphics);
           })
        .value_or(nullptr);
}

// The state is a flag, not a counter: after two BeginUpdate calls a single EndUpdate sets it back
// to 0. The drawing path in on_surface does not consult it.
void update_bracket(const ManagedCall &call, void *self, bool open) {
    guarded([&] {
        auto graphics = model_instance(call, self, kGraphicsClass);
        store_number(*property_field(*graphics, "get_IsInBeginUpdateCall", true), int32_t{open});
    });
}
void call_000_BeginUpdate(void *self) {
    // The call is made in the entry rather than in update_bracket, where __func__ would give the
    // helper's name instead of the entry's.
    ManagedCall call(kClass, __func__);
    update_bracket(call, self, true);
}
void call_000_EndUpdate(void *self) {
    ManagedCall call(kClass, __func__);
    update_bracket(call, self, false);
}

void call_000_Clear(void *self, const VariantArg *color) {
    ManagedCall call(kClass, __func__);
    // The colour is unboxed inside the callback, so a missing or disposed image is reported before
    // a bad colour argument.
    on_surface(call, self, [&](const Surface &surface) { clear_surface(surface, color_argument(call, color).argb); });
}

// The arguments after the pen or brush are read once the surface is found.
template <typename Ends> void line(const ManagedCall &call, void *self, const void *pen, Ends ends) {
    // The ends arrive as a callable so that reading them can wait: surface first, then pen, then
    // coordinates. With several bad arguments, that order decides which fault the caller sees.
    on_surface(call, self, [&](const Surface &surface) {
        uint32_t argb = pen_colour(call, pen);
        auto [from, to] = ends();
        draw_line(surface, from, to, argb);
    });
}
template <typename Shape> void outline(const ManagedCall &call, void *self, const void *pen, Shape shape) {
    on_surface(call, self, [&](const Surface &surface) {
        // The pen is read in a statement of its own because C++ does not fix the order in which
        // function arguments are evaluated; folded into the call below, it could be read after the
        // shape.
        uint32_t argb = pen_colour(call, pen);
        draw_rectangle(surface, shape(), argb);
    });
}
template <typename Shape> void fill(const ManagedCall &call, void *self, const void *brush, Shape shape) {
    on_surface(call, self, [&](const Surface &surface) {
        // The brush takes the pen's place in the order of reading, again ahead of the shape.
        uint32_t argb = brush_colour(call, brush);
        fill_rectangle(surface, shape(), argb);
    });
}
// place(size of the source image) is the rectangle the image is drawn into.
// The source is any Image; one that is no raster image of the stand-in has
// no pixels it keeps, so nothing is drawn.
template <typename Place> void image(const ManagedCall &call, void *self, const void *source, Place place) {
    on_surface(call, self, [&](const Surface &surface) {
        // Two steps, as two outcomes differ: an argument that is not an image at all is left to
        // class_instance to reject, while a valid image that is no raster image merely gives null
        // from the cast.
        auto drawn = std::dynamic_pointer_cast<RasterImage>(
            class_instance<ManagedObject>(call, required_handle(source, "image"), kImageClass));
        // The destination is worked out even when there is nothing to draw, so that a bad point or
        // rectangle argument still raises its fault. The zero size then stands in for the image's
        // own and is not used further.
        const RectangleF destination = place(drawn ? Size{drawn->width(), drawn->height()} : Size{});
        if (drawn) {
            draw_image(surface, *drawn, destination);
        }
    });
}

// Integer coordinates become floats here, exact up to 2^24 in magnitude; beyond that they may
// round, as 16777217 becomes 16777216.
template <typename N> std::pair<PointF, PointF> ends_of(N x1, N y1, N x2, N y2) {
    return {{float(x1), float(y1)}, {float(x2), float(y2)}};
}
// The four numbers pass through as given; a negative width or height is neither rejected nor
// turned round here.
template <typename N> RectangleF rectangle_of(N x, N y, N width, N height) {
    return {float(x), float(y), float(width), float(height)};
}
// At a point, an image keeps its size in pixels.
RectangleF at_point(const PointF &point, const Size &drawn) {
    // A 40 by 30 image at (10, 5) gets the rectangle 10, 5, 40, 30.
    return {point.x, point.y, float(drawn.width), float(drawn.height)};
}

template <typename P>
void line_between(const ManagedCall &call, void *self, const void *pen, const VariantArg *pt1, const VariantArg *pt2) {
    // The braces make the first point be read before the second. Capturing by reference is fine
    // because line runs the callable before it returns.
    line(call, self, pen, [&] { return std::pair{float_form<P>(call, pt1), float_form<P>(call, pt2)}; });
}
template <typename N> void line_by_xy(const ManagedCall &call, void *self, const void *pen, N x1, N y1, N x2, N y2) {
    line(call, self, pen, [=] { return ends_of(x1, y1, x2, y2); });
}
template <typename R> void fill_rect(const ManagedCall &call, void *self, const void *brush, const VariantArg *rect) {
    fill(call, self, brush, [&] { return float_form<R>(call, rect); });
}
template <typename N> void fill_xywh(const ManagedCall &call, void *self, const void *brush, N x, N y, N width, N height) {
    fill(call, self, brush, [=] { return rectangle_of(x, y, width, height); });
}
template <typename R> void outline_rect(const ManagedCall &call, void *self, const void *pen, const VariantArg *rect) {
    outline(call, self, pen, [&] { return float_form<R>(call, rect); });
}
template <typename N> void outline_xywh(const ManagedCall &call, void *self, const void *pen, N x, N y, N width, N height) {
    outline(call, self, pen, [=] { return rectangle_of(x, y, width, height); });
}
template <typename P> void image_at(const ManagedCall &call, void *self, const void *source, const VariantArg *point) {
    // The point is unboxed only once the source image has been found, since its size is needed to
    // complete the rectangle.
    image(call, self, source, [&](const Size &drawn) { return at_point(float_form<P>(call, point), drawn); });
}
template <typename N> void image_at_xy(const ManagedCall &call, void *self, const void *source, N x, N y) {
    image(call, self, source, [=](const Size &drawn) { return at_point({float(x), float(y)}, drawn); });
}
template <typename R> void image_in(const ManagedCall &call, void *self, const void *source, const VariantArg *rect) {
    // The image's size is ignored: the rectangle argument alone sets the destination, so a 40 by
    // 30 image given an 80 by 60 rectangle is passed on with 80 by 60.
    image(call, self, source, [&](const Size &) { return float_form<R>(call, rect); });
}
template <typename N>
void image_in_xywh(const ManagedCall &call, void *self, const void *source, N x, N y, N width, N height) {
    image(call, self, source, [=](const Size &) { return rectangle_of(x, y, width, height); });
}

// The corners of a Point[] or PointF[] argument: an array, or a Python list
// or sequence of points.
template <typename P> void polygon(const ManagedCall &call, void *self, const void *pen, const VariantArg *points) {
    on_surface(call, self, [&](const Surface &surface) {
        uint32_t argb = pen_colour(call, pen);
        draw_polygon(surface, corners_of<P>(call, points), argb);
    });
}
// The lines joining each point of a Point[] or PointF[] argument to the
// next, each as DrawLine draws it.
template <typename P> void lines(const ManagedCall &call, void *self, const void *pen, const VariantArg *points) {
    on_surface(call, self, [&](const Surface &surface) {
        uint32_t argb = pen_colour(call, pen);
        // Read once into a local, as each inner corner is used twice: as the end of one line and
        // the start of the next.
        const std::vector<PointF> corners = corners_of<P>(call, points);
        // Starting at 1 and looking back gives n - 1 lines for n corners: A, B, C yield A-B and
        // B-C, with no closing line from C to A. An empty array or a single corner draws nothing,
        // and no size() - 1 is needed that would wrap round at zero.
        for (size_t i = 1; i < corners.size(); ++i) {
            draw_line(surface, corners[i - 1], corners[i], argb);
        }
    });
}
// The rectangles of a Rectangle[] or RectangleF[] argument, in order.
template <typename R> std::vector<RectangleF> rectangles_of(const ManagedCall &call, const VariantArg *rects) {
    std::vector<RectangleF> rectangles;
    for (const R &rect : structure_values<R>(call, rects)) {
        // The float form needs no conversion. The choice is made per element type here because
        // float_form unboxes a single argument, not the elements of an array.
        if constexpr (std::is_same_v<R, RectangleF>) {
            rectangles.push_back(rect);
        } else {
            rectangles.push_back(widened(rect));
        }
    }
    return rectangles;
}
// Each rectangle of the array drawn as DrawRectangle or FillRectangle draws it.
template <typename R> void outlines(const ManagedCall &call, void *self, const void *pen, const VariantArg *rects) {
    on_surface(call, self, [&](const Surface &surface) {
        uint32_t argb = pen_colour(call, pen);
        // The whole array is converted before the first rectangle is drawn, so an element that
        // fails to convert leaves the surface untouched. An empty array draws nothing, though the
        // pen is still read.
        for (const RectangleF &rect : rectangles_of<R>(call, rects)) {
            draw_rectangle(surface, rect, argb);
        }
    });
}
template <typename R> void fills(const ManagedCall &call, void *self, const void *brush, const VariantArg *rects) {
    on_surface(call, self, [&](const Surface &surface) {
        uint32_t argb = brush_colour(call, brush);
        // The rectangles are filled in array order, so where two overlap the later one is painted
        // after the earlier.
        for (const RectangleF &rect : rectangles_of<R>(call, rects)) {
            fill_rectangle(surface, rect, argb);
        }
    });
}

// Both fill modes paint by the even-odd rule.
template <typename P>
void filled_polygon(const ManagedCall &call, void *self, const void *brush, const VariantArg *points) {
    on_surface(call, self, [&](const Surface &surface) {
        uint32_t argb = brush_colour(call, brush);
        fill_polygon(surface, corners_of<P>(call, points), argb);
    });
}
template <typename P>
void filled_polygon_in_mode(const ManagedCall &call, void *self, const void *brush, const VariantArg *points, int32_t) {
    // The fill mode is left unnamed and unread: it is there to match the overload's parameters,
    // and whatever its value the result is that of the overload without it.
    filled_polygon<P>(call, self, brush, points);
}

// Each overload and its named twin.
// clang-format off
#define ZSTANDIN_GRAPHICS_ENTRIES(X)                                                                  \
    X(call_000_DrawLine, &line_between<Point>)            X(call_001_DrawLine, &line_between<PointF>) \
    X(call_002_DrawLine, &line_by_xy<int32_t>)            X(call_003_DrawLine, &line_by_xy<float>)    \
    X(call_000_DrawLinePointF, &line_between<PointF>)     X(call_000_DrawLineByXY, &line_by_xy<int32_t>) \
    X(call_000_DrawLineFByXY, &line_by_xy<float>)                                                     \
    X(call_000_FillRectangle, &fill_rect<Rectangle>)      X(call_001_FillRectangle, &fill_rect<RectangleF>) \
    X(call_002_FillRectangle, &fill_xywh<float>)          X(call_003_FillRectangle, &fill_xywh<int32_t>) \
    X(call_000_FillRectangleF, &fill_rect<RectangleF>)    X(call_000_FillRectangleFWithBrush, &fill_xywh<float>) \
    X(call_000_FillRectangleWithBrush, &fill_xywh<int32_t>)                                           \
    X(call_000_DrawRectangle, &outline_rect<RectangleF>)  X(call_001_DrawRectangle, &outline_rect<Rectangle>) \
    X(call_002_DrawRectangle, &outline_xywh<float>)       X(call_003_DrawRectangle, &outline_xywh<int32_t>) \
    X(call_000_DrawRectangleF, &outline_rect<RectangleF>) X(call_000_DrawRectF, &outline_xywh<float>) \
    X(call_000_DrawRect, &outline_xywh<int32_t>)                                                      \
    X(call_000_DrawImage, &image_at<PointF>)              X(call_001_DrawImage, &image_at_xy<float>)  \
    X(call_002_DrawImage, &image_in<RectangleF>)          X(call_019_DrawImage, &image_in_xywh<float>) \
    X(call_020_DrawImage, &image_at<Point>)               X(call_021_DrawImage, &image_at_xy<int32_t>) \
    X(call_022_DrawImage, &image_in<Rectangle>)           X(call_023_DrawImage, &image_in_xywh<int32_t>) \
    X(call_000_DrawImageAtPointF, &image_at<PointF>)      X(call_000_DrawImageAtXYF, &image_at_xy<float>) \
    X(call_000_DrawImageRectangleF, &image_in<RectangleF>) X(call_000_DrawImageInRectF, &image_in_xywh<float>) \
    X(call_000_DrawImageAtPoint, &image_at<Point>)        X(call_000_DrawImageAtXY, &image_at_xy<int32_t>) \
    X(call_000_DrawImageInRectangle, &image_in<Rectangle>) X(call_000_DrawImageInRect, &image_in_xywh<int32_t>) \
    X(call_000_DrawPolygon, &polygon<PointF>)             X(call_001_DrawPolygon, &polygon<Point>)    \
    X(call_000_DrawPolygonF, &polygon<PointF>)                                                        \
    X(call_000_FillPolygon, &filled_polygon<PointF>)      X(call_001_FillPolygon, &filled_polygon_in_mode<PointF>) \
    X(call_002_FillPolygon, &filled_polygon<Point>)       X(call_003_FillPolygon, &filled_polygon_in_mode<Point>) \
    X(call_000_FillPolygonByPointF, &filled_polygon<PointF>)                                          \
    X(call_000_FillPolygonByPointFFillMode, &filled_polygon_in_mode<PointF>)                          \
    X(call_000_FillPolygonByPoint, &filled_polygon<Point>)                                            \
    X(call_000_FillPolygonByPointFillMode, &filled_polygon_in_mode<Point>)                            \
    X(call_000_DrawLines, &lines<Point>)                  X(call_001_DrawLines, &lines<PointF>)       \
    X(call_000_DrawLinesF, &lines<PointF>)                                                            \
    X(call_000_DrawRectangles, &outlines<RectangleF>)     X(call_001_DrawRectangles, &outlines<Rectangle>) \
    X(call_000_DrawRectanglesF, &outlines<RectangleF>)                                                \
    X(call_000_FillRectangles, &fills<Rectangle>)         X(call_001_FillRectangles, &fills<RectangleF>) \
    X(call_000_FillRectanglesF, &fills<RectangleF>)
// clang-format on

ZSTANDIN_GRAPHICS_ENTRIES(ZSTANDIN_ENTRY_NAME)

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Graphics),      ZSTANDIN_TRANSFORM_ENTRIES(Transforms),
    ZSTANDIN_METHOD(kClass, call_000_BeginUpdate),   ZSTANDIN_METHOD(kClass, call_000_EndUpdate),
    ZSTANDIN_METHOD(kClass, call_000_Clear),
    ZSTANDIN_GRAPHICS_ENTRIES(ZSTANDIN_NAMED_ENTRY)
};

// Constructing this object during static initialisation is what hands the table over. It has to
// stay below kMethods, since objects in one source file are initialised in the order of their
// definitions.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
