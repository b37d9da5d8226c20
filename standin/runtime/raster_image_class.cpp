// The managed wrapper class of RasterImage: making raster images, their
// pixels (single, by rows, by areas, as ARGB values or as colours) and their
// pixel format and resolution.
#include "standin/runtime/colour.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/image_plugins.h"
#include "standin/runtime/int32_array.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/raster_file.h"

namespace zstandin {

namespace {

// The name the wrappers below open their calls under, and the one their table entries carry.
constexpr const char *kClass = kRasterImageClass.name;

// The null passed on stands for the pixel argument that this overload does not have; both
// overloads share new_raster_image.
void *call_000_Create(int32_t width, int32_t height) {
    ManagedCall call(kClass, __func__);
    return new_raster_image(call, width, height, nullptr);
}

void *call_001_Create(int32_t width, int32_t height, const VariantArg *argb_32_pixels) {
    ManagedCall call(kClass, __func__);
    return new_raster_image(call, width, height, argb_32_pixels);
}

void call_000_Save(void *self, const VariantArg *stream, void *options_base, const VariantArg *bounds_rectangle) {
    ManagedCall call(kClass, __func__);
    // Lives on this function's stack and is passed by address, so it is valid only until
    // save_to_stream returns.
    const SaveOptions with{options_base, bounds_rectangle};
    save_to_stream(call, self, kRasterImageClass, stream, &with);
}

void call_000_Resize(void *self, int32_t new_width, int32_t new_height, void *settings) {
    ManagedCall call(kClass, __func__);
    resize_image_by_settings(call, self, kRasterImageClass, new_width, new_height, settings);
}

int32_t call_000_GetArgb32Pixel(void *self, int32_t x, int32_t y) {
    ManagedCall call(kClass, __func__);
    // The image holds ARGB unsigned and the managed side takes it as Int32 with the same bits:
    // opaque black, 0xFF000000, is returned as -16777216.
    return or_default(on_image(call, self, kRasterImageClass,
                               [=](RasterImage &image) { return static_cast<int32_t>(image.pixel(x, y)); }));
}

void call_000_SetArgb32Pixel(void *self, int32_t x, int32_t y, int32_t argb_32_color) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kRasterImageClass,
             [=](RasterImage &image) { image.set_pixel(x, y, static_cast<uint32_t>(argb_32_color)); });
}

void *call_000_GetPixel(void *self, int32_t x, int32_t y) {
    ManagedCall call(kClass, __func__);
    return new_value_handle<Color>(
        on_image(call, self, kRasterImageClass, [=](RasterImage &image) { return colour_from_argb(image.pixel(x, y)); }));
}

void call_000_SetPixel(void *self, int32_t x, int32_t y, const VariantArg *color) {
    ManagedCall call(kClass, __func__);
    // The colour is read before the image is entered, and not at all for an intercepted call. An
    // empty result, for either reason, leaves the image alone.
    std::optional<Color> colour = call.intercepted() ? std::nullopt : argument_value<Color>(call, color);
    if (colour) {
        on_image(call, self, kRasterImageClass, [&](RasterImage &image) { image.set_pixel(x, y, colour->argb); });
    }
}

// Every pixel whose channels each differ from `old_argb` by at most `diff`
// becomes `new_argb`.
void replace_colour(RasterImage &image, uint32_t old_argb, uint8_t diff, uint32_t new_argb) {
    // Alpha counts as a channel like the others. With old 0xFF102030 and diff 5, 0xFF15202B
    // matches (red and blue are each 5 away) but 0xFF162030 does not (red is 6 away). A diff of 0
    // asks for the exact value, and 255 matches every pixel. Each pixel is visited once, so a new
    // value is not compared again.
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width(); ++x) {
            uint32_t argb = image.pixel(x, y);
            bool near = true;
            for (int shift = 0; shift < 32; shift += 8) {
                // The channels are made signed before the subtraction: 0x10 - 0x15 has to give -5,
                // whose size is 5, where unsigned arithmetic would wrap to a huge number and miss
                // the match.
                int32_t d = int32_t(argb >> shift & 0xFF) - int32_t(old_argb >> shift & 0xFF);
                near = near && (d < 0 ? -d : d) <= diff;
            }
            if (near) {
                image.set_pixel(x, y, new_argb);
            }
        }
    }
}

void call_000_ReplaceColor(void *self, const VariantArg *old_color, uint8_t old_color_diff,
                           const VariantArg *new_color) {
    ManagedCall call(kClass, __func__);
    // Both colours are read before the image is entered; without the pair nothing is replaced.
    std::optional<std::pair<Color, Color>> colours = with_arguments<Color, Color>(
        call, [](const Color &from, const Color &to) { return std::pair(from, to); }, old_color, new_color);
    if (colours) {
        on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
            replace_colour(image, colours->first.argb, old_color_diff, colours->second.argb);
        });
    }
}

void call_001_ReplaceColor(void *self, int32_t old_color_argb, uint8_t old_color_diff, int32_t new_color_argb) {
    ManagedCall call(kClass, __func__);
    // The same replacement as the colour form, with the signed arguments turned back into unsigned
    // bits so that the channel shifts work on plain values.
    on_image(call, self, kRasterImageClass, [=](RasterImage &image) {
        replace_colour(image, uint32_t(old_color_argb), old_color_diff, uint32_t(new_color_argb));
    });
}

// Every pixel that is not wholly transparent becomes the colour.
void replace_non_transparent(RasterImage &image, uint32_t argb) {
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width(); ++x) {
            // Only the alpha byte decides: 0x01000000 is replaced, 0x00FFFFFF is kept. The new
            // value is stored whole, alpha included, so a half transparent pixel does not keep its
            // own transparency.
            if (image.pixel(x, y) >> 24 != 0) {
                image.set_pixel(x, y, argb);
            }
        }
    }
}

void call_000_ReplaceNonTransparentColors(void *self, const VariantArg *new_color) {
    ManagedCall call(kClass, __func__);
    std::optional<Color> colour = call.intercepted() ? std::nullopt : argument_value<Color>(call, new_color);
    if (colour) {
        on_image(call, self, kRasterImageClass, [&](RasterImage &image) { replace_non_transparent(image, colour->argb); });
    }
}

// The ARGB forms, RasterImage's and those of the classes that have them
// under names of their own (a multipage image's, a GIF frame's).
template <const ManagedClass &C, const char *Method>
void replace_argb(void *self, int32_t old_color_argb, uint8_t old_color_diff, int32_t new_color_argb) {
    // The method name is a template parameter because __func__ would give "replace_argb" for every
    // class that uses this body.
    ManagedCall call(C.name, Method);
    on_image(call, self, C, [=](RasterImage &image) {
        replace_colour(image, uint32_t(old_color_argb), old_color_diff, uint32_t(new_color_argb));
    });
}

// One body for several classes, as above: the class reference picks the type on_image is asked
// for, and the name is the one the call is opened under.
template <const ManagedClass &C, const char *Method> void replace_non_transparent_argb(void *self, int32_t argb) {
    ManagedCall call(C.name, Method);
    on_image(call, self, C, [=](RasterImage &image) { replace_non_transparent(image, uint32_t(argb)); });
}

// Objects with static storage, which the templates' reference parameter needs for its argument.
constexpr ManagedClass kMultipageClass = kManaged_BB35D02A;
constexpr ManagedClass kGifFrameClass = kManaged_D1975122;
// Named arrays, because a string literal cannot be a template argument.
constexpr char kReplaceArgb[] = "call_000_ReplaceArgb";
constexpr char kReplaceColorArgb[] = "call_000_ReplaceColor";
// The ARGB form is number 001 here, as RasterImage has a colour form under 000; the other two
// classes have the ARGB form under 000, hence the second constant below.
constexpr char kReplaceNonTransparentArgb[] = "call_001_ReplaceNonTransparentColors";
constexpr char kOwnReplaceNonTransparent[] = "call_000_ReplaceNonTransparentColors";

// The pixels as colours, in a new Color[].
constexpr const char *kColoursCode = "625B1A7D";

void *new_colour_array(const std::vector<uint32_t> &argb) {
    // The array is made at its full size and then filled by index. A missing array class is thrown
    // as a fault, so this function belongs inside an on_image callback, where both of its callers
    // have it.
    std::shared_ptr<GenericArray> array = new_generic_array(kColoursCode, argb.size());
    if (!array) {
        throw ManagedFault{"System.InvalidOperationException", std::string("no array class of ") + kColoursCode};
    }
    for (size_t i = 0; i < argb.size(); ++i) {
        array->items[i] = GenericItem{std::make_shared<BoxedValue<Color>>(colour_from_argb(argb[i]))};
    }
    // Returns a finished handle, which is why its callers do not wrap the result in new_handle as
    // the Int32 array readers do.
    return handles().add(array);
}

// The ARGB values of a Color[] argument (System.ArgumentNullException for
// none); read before the image is looked at, as its reading may run Python
// code.
std::optional<std::vector<int32_t>> colour_argb_values(const ManagedCall &call, const VariantArg *pixels) {
    // No array is either a null pointer or a variant of kind 0 or 1 with a null value. The
    // exception is raised directly instead of thrown, because this runs before on_image is
    // entered.
    if (pixels == nullptr || (pixels->kind <= 1 && pixels->value == nullptr)) {
        raise_managed_exception("System.ArgumentNullException", "Value cannot be null. (Parameter 'pixels')");
        return std::nullopt;
    }
    std::optional<std::vector<Color>> colours = element_values<Color>(call, pixels, "Zorvik.Imaging.Color[]");
    // No result is not the same as an empty array: the first ends the call without touching the
    // image, the second goes on and is refused by the checks in set_area_pixels.
    if (!colours) {
        return std::nullopt;
    }
    std::vector<int32_t> argb;
    for (const Color &colour : *colours) {
        argb.push_back(static_cast<int32_t>(colour.argb));
    }
    return argb;
}

// The index is not checked here. One of -1, or one equal to the height, makes a rectangle outside
// the bounds, which area_pixels and set_area_pixels refuse with a fault that names "rectangle",
// not the line index.
Rectangle scan_line(const RasterImage &image, int32_t y) { return {0, y, image.width(), 1}; }

void *call_000_ReadArgb32ScanLine(void *self, int32_t scan_line_index) {
    ManagedCall call(kClass, __func__);
    return new_handle(on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        std::vector<uint32_t> argb = image.area_pixels(scan_line(image, scan_line_index));
        // Building from iterators converts value by value from unsigned to signed, keeping the
        // bits.
        return new_int32_array(std::vector<int32_t>(argb.begin(), argb.end()));
    }));
}

void *call_000_ReadScanLine(void *self, int32_t scan_line_index) {
    ManagedCall call(kClass, __func__);
    return or_default(on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        return new_colour_array(image.area_pixels(scan_line(image, scan_line_index)));
    }));
}

void call_000_WriteArgb32ScanLine(void *self, int32_t scan_line_index, const VariantArg *argb_32_pixels) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        // Read into a local first, so that the line is measured with the width the image has after
        // the reading. set_area_pixels then checks again that the image is live and asks for
        // exactly one value per column.
        const std::vector<int32_t> argb = int32_array_values(call, argb_32_pixels, "argb32Pixels");
        image.set_area_pixels(scan_line(image, scan_line_index), argb);
    });
}

void call_000_WriteScanLine(void *self, int32_t scan_line_index, const VariantArg *pixels) {
    ManagedCall call(kClass, __func__);
    // The colours become ARGB values before the image is entered; their number is compared with
    // the width only later, in set_area_pixels.
    std::optional<std::vector<int32_t>> argb = call.intercepted() ? std::nullopt : colour_argb_values(call, pixels);
    if (argb) {
        on_image(call, self, kRasterImageClass,
                 [&](RasterImage &image) { image.set_area_pixels(scan_line(image, scan_line_index), *argb); });
    }
}

void *call_000_LoadPixels(void *self, const VariantArg *rectangle) {
    ManagedCall call(kClass, __func__);
    return or_default(on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        return new_colour_array(image.area_pixels(rectangle_argument(call, rectangle)));
    }));
}

void call_000_SavePixels(void *self, const VariantArg *rectangle, const VariantArg *pixels) {
    ManagedCall call(kClass, __func__);
    // As for a scan line, but the count must equal width times height of the rectangle, with the
    // values in row order.
    std::optional<std::vector<int32_t>> argb = call.intercepted() ? std::nullopt : colour_argb_values(call, pixels);
    if (argb) {
        on_image(call, self, kRasterImageClass,
                 [&](RasterImage &image) { image.set_area_pixels(rectangle_argument(call, rectangle), *argb); });
    }
}

// Both resolutions, kept where their properties keep them: every raster
// image, loaded, made or of a format class, reads them back.
void call_000_SetResolution(void *self, double dpi_x, double dpi_y) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        // Both numbers are put into fields before either is stored. The names are those of the
        // property setters, so the values land where setting the properties one by one would put
        // them.
        ModelField horizontal, vertical;
        store_number(horizontal, dpi_x);
        store_number(vertical, dpi_y);
        store_property_field(image, "set_HorizontalResolution", std::move(horizontal));
        store_property_field(image, "set_VerticalResolution", std::move(vertical));
    });
}

void *call_000_LoadArgb32Pixels(void *self, const VariantArg *rectangle) {
    ManagedCall call(kClass, __func__);
    return new_handle(on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        std::vector<uint32_t> argb = image.area_pixels(rectangle_argument(call, rectangle));
        return new_int32_array(std::vector<int32_t>(argb.begin(), argb.end()));
    }));
}

void call_000_SaveArgb32Pixels(void *self, const VariantArg *rectangle, const VariantArg *pixels) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        image.set_area_pixels(rectangle_argument(call, rectangle), int32_array_values(call, pixels, "pixels"));
    });
}

// The raw data of the part of the image the rectangle covers, row by row in
// the image's own layout, each row a part of its own: its rectangle and
// points are where the row goes, moved by the destination's origin when
// there is one.  A part the loader fails on ends the loading.
void load_raw_data(const ManagedCall &call, void *self, const VariantArg *rectangle, const VariantArg *destination,
                   void *raw_data_settings, const VariantArg *raw_data_loader) {
    on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        // A rectangle that reaches past the image is cut to the part inside, and one that misses
        // it is a fault.
        const Rectangle area = image.covered_area(rectangle_argument(call, rectangle), "rectangle");
        // Only the origin of the destination is used below; its width and height have no effect,
        // so rows are neither scaled nor cut to it. Without a destination the rows keep their own
        // place in the image.
        const Rectangle to = destination != nullptr ? rectangle_argument(call, destination) : area;
        check_options(call, raw_data_settings);
        const Object loader = implementation_of<PartialRawDataLoader>(&call, *raw_data_loader,
                                                                      kPartialRawDataLoaderInterface.type_name);
        if (!loader) {
            throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'rawDataLoader')"};
        }
        // Encoded at once: the loader's code may change the image meanwhile.
        const std::vector<uint8_t> encoded = encoded_raster(region(image.pixels(), area), image.layout());
        const size_t row_size = static_cast<size_t>(area.width) * static_cast<size_t>(image.layout().channel_count);
        for (int32_t row = 0; row < area.height; ++row) {
            // Rows follow the header without gaps: for an area 3 wide with 3 channels a row is 9
            // bytes, and row 2 starts at 16 + 2 * 9 = 34.
            const auto first = encoded.begin() + static_cast<std::ptrdiff_t>(kRasterHeaderSize + row * row_size);
            // Wrapping as the managed structures' unchecked arithmetic does:
            // a destination may lie anywhere.
            const int32_t y = sum(to.y, row);
            // The second point is exclusive, one past the row on both axes. With the destination
            // at (10, 20) and a width of 3, row 2 has the rectangle (10, 22, 3, 1) and the points
            // (10, 22) and (13, 23). The bytes are copied, so each part has data of its own.
            const RawDataPart part{{to.x, y, area.width, 1},
                                   std::vector<uint8_t>(first, first + static_cast<std::ptrdiff_t>(row_size)),
                                   {to.x, y},
                                   {sum(to.x, area.width), sum(y, 1)}};
            // A fault thrown here leaves the loop, so later rows are not handed over, while those
            // already processed stay with the loader.
            dynamic_cast<PartialRawDataLoader &>(*loader).process(part, std::nullopt);
        }
    });
}

void call_000_LoadRawData(void *self, const VariantArg *rectangle, void *raw_data_settings,
                          const VariantArg *raw_data_loader) {
    ManagedCall call(kClass, __func__);
    load_raw_data(call, self, rectangle, nullptr, raw_data_settings, raw_data_loader);
}

void call_001_LoadRawData(void *self, const VariantArg *rectangle, const VariantArg *dest_image_bounds,
                          void *raw_data_settings, const VariantArg *raw_data_loader) {
    ManagedCall call(kClass, __func__);
    load_raw_data(call, self, rectangle, dest_image_bounds, raw_data_settings, raw_data_loader);
}

void *get_RawDataFormat(void *self) {
    ManagedCall call(kClass, __func__);
    return new_handle(on_image(call, self, kRasterImageClass,
                               [](RasterImage &image) { return std::make_shared<PixelDataFormat>(image.layout()); }));
}

// What follows from the pixels and their layout: a row of the layout's
// bytes, the raw data settings of both, whether it has an alpha channel, and
// the mean of the alphas (1 for a layout without alpha, and for an image
// without pixels, in which nothing is transparent).
int32_t raw_line_size(const RasterImage &image) {
    // The bits of a pixel over those of a channel give the channels, a byte each. Rows are not
    // padded: width 5 with 3 channels gives 15, the same row size load_raw_data uses.
    return image.width() * (bits_per_pixel(image.layout()) / kChannelBits);
}

int32_t get_RawLineSize(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_image(call, self, kRasterImageClass, raw_line_size));
}

// New settings at each reading, of the image's layout and line size.
void *get_RawDataSettings(void *self) {
    ManagedCall call(kClass, __func__);
    return new_handle(on_image(call, self, kRasterImageClass, [](RasterImage &image) {
        // A snapshot: settings handed out earlier keep their line size when the image is resized
        // or cropped afterwards.
        std::shared_ptr<ModelObject> settings = new_model_object(kManaged_D4B0C8DD.name);
        settings->fields["PixelDataFormat"].object = std::make_shared<PixelDataFormat>(image.layout());
        store_number(settings->fields["LineSize"], raw_line_size(image));
        return settings;
    }));
}

int32_t get_HasAlpha(void *self) {
    ManagedCall call(kClass, __func__);
    // Answered from the layout alone, so an image with an alpha channel has alpha even when all
    // its pixels are opaque, and nothing is decoded to find out.
    return truth(on_image(call, self, kRasterImageClass, [](RasterImage &image) { return has_alpha(image.layout()); }));
}

float get_ImageOpacity(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_image(call, self, kRasterImageClass, [](RasterImage &image) {
        // Tested first so that an image without alpha is answered without decoding its pixels.
        if (!has_alpha(image.layout())) {
            return 1.0f;
        }
        const std::vector<uint32_t> &argb = image.pixels().argb;
        // Without this the mean would be 0 / 0, which is not a number.
        if (argb.empty()) {
            return 1.0f;
        }
        // Summed as a double, which holds these whole numbers exactly far beyond the point where a
        // float starts to round. Two pixels with alphas 255 and 0 give 255 / (255 * 2) = 0.5.
        double alphas = 0;
        for (uint32_t pixel : argb) {
            alphas += pixel >> 24;
        }
        return static_cast<float>(alphas / (255.0 * static_cast<double>(argb.size())));
    }));
}

// Of the filters only the median one and the normal blending are computed;
// the options are the model's objects, which keep what their constructors or
// setters stored.
constexpr const char *kMedianOptions = "Zorvik.Imaging.ImageFilters.FilterOptions.MedianFilterOptions";
constexpr const char *kBlendingOptions = "Zorvik.Imaging.ImageFilters.FilterOptions.ImageBlendingFilterOptions";
constexpr int32_t kNormalBlending = 0;

ManagedFault unsupported_filter() { return {"System.NotSupportedException", "The filter is not supported."}; }

// The options' image laid over at their position (none: the origin).
void blend(RasterImage &image, const Rectangle &area, ModelObject &options) {
    // The mode is looked at before the image, so options with both an unsupported mode and no
    // image report the filter as unsupported.
    if (number_of<int32_t>(&options.fields["BlendingMode"]) != kNormalBlending) {
        throw unsupported_filter();
    }
    // The cast gives null for a missing image and for an object of another class alike, and both
    // are reported as null. The shared pointer also keeps the overlay alive until the blending is
    // done.
    auto overlay = std::dynamic_pointer_cast<RasterImage>(options.fields["Image"].object);
    if (!overlay) {
        throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'Image')"};
    }
    if (overlay->is_disposed()) {
        throw disposed_fault(*overlay);
    }
    Point position;
    if (auto *box = dynamic_cast<BoxedValue<Point> *>(options.fields["Position"].object.get())) {
        position = box->value;
    }
    // The overlay is passed by reference, and it may be the image itself: its pixels are replaced
    // only after the blended result is complete.
    image.blend(area, overlay->required_pixels(), position.x, position.y, number_of<float>(&options.fields["Opacity"]));
}

void call_000_Filter(void *self, const VariantArg *rectangle, void *options) {
    ManagedCall call(kClass, __func__);
    on_image(call, self, kRasterImageClass, [&](RasterImage &image) {
        if (options == nullptr) {
            throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'options')"};
        }
        std::shared_ptr<ManagedObject> object = call.instance(options);
        // No object means that an exception has been raised already; AlreadyRaised leaves the
        // callback without putting another in its place.
        if (!object) {
            throw AlreadyRaised{};
        }
        auto *model = dynamic_cast<ModelObject *>(object.get());
        // The filter is chosen by the exact type name. An object that is not a model object gets
        // an empty name, matches neither and ends as an unsupported filter.
        const std::string type = model != nullptr ? model->runtime_type()->full_name() : "";
        if (type == kMedianOptions) {
            image.median_filter(rectangle_argument(call, rectangle), static_cast<int32_t>(model->fields["Size"].bits));
        } else if (type == kBlendingOptions) {
            blend(image, rectangle_argument(call, rectangle), *model);
        } else {
            throw unsupported_filter();
        }
    });
}

// As Image's: the EXIF block goes.
void call_000_RemoveMetadata(void *self) {
    ManagedCall call(kClass, __func__);
    // Moved into a local first, so that exif_data is already null when the block's last reference
    // may go and its destructor runs.
    on_image(call, self, kRasterImageClass, [](RasterImage &image) { auto removed = std::move(image.exif_data); });
}

// Ties class and method names to functions. In the rows written out by hand the name constant
// stands twice, once as the key and once as the template argument; the two must agree, or the call
// would be opened under a name other than the one it was found by.
const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_000_Filter),
    ZSTANDIN_METHOD(kClass, call_000_Create),
    ZSTANDIN_METHOD(kClass, call_001_Create),
    ZSTANDIN_METHOD(kClass, call_000_Save),
    ZSTANDIN_METHOD(kClass, call_000_Resize),
    ZSTANDIN_METHOD(kClass, call_000_LoadRawData),
    ZSTANDIN_METHOD(kClass, call_001_LoadRawData),
    ZSTANDIN_METHOD(kClass, call_000_GetArgb32Pixel),
    ZSTANDIN_METHOD(kClass, call_000_SetArgb32Pixel),
    ZSTANDIN_METHOD(kClass, call_000_GetPixel),
    ZSTANDIN_METHOD(kClass, call_000_SetPixel),
    ZSTANDIN_METHOD(kClass, call_000_ReplaceColor),
    ZSTANDIN_METHOD(kClass, call_001_ReplaceColor),
    ZSTANDIN_METHOD(kClass, call_000_ReplaceNonTransparentColors),
    {kClass, kReplaceArgb, entry_address<&replace_argb<kRasterImageClass, kReplaceArgb>>},
    {kClass, kReplaceNonTransparentArgb,
     entry_address<&replace_non_transparent_argb<kRasterImageClass, kReplaceNonTransparentArgb>>},
    {kMultipageClass.name, kReplaceColorArgb, entry_address<&replace_argb<kMultipageClass, kReplaceColorArgb>>},
    {kMultipageClass.name, kOwnReplaceNonTransparent,
     entry_address<&replace_non_transparent_argb<kMultipageClass, kOwnReplaceNonTransparent>>},
    {kGifFrameClass.name, kReplaceColorArgb, entry_address<&replace_argb<kGifFrameClass, kReplaceColorArgb>>},
    {kGifFrameClass.name, kOwnReplaceNonTransparent,
     entry_address<&replace_non_transparent_argb<kGifFrameClass, kOwnReplaceNonTransparent>>},
    ZSTANDIN_METHOD(kClass, call_000_ReadArgb32ScanLine),
    ZSTANDIN_METHOD(kClass, call_000_ReadScanLine),
    ZSTANDIN_METHOD(kClass, call_000_WriteArgb32ScanLine),
    ZSTANDIN_METHOD(kClass, call_000_WriteScanLine),
    ZSTANDIN_METHOD(kClass, call_000_LoadPixels),
    ZSTANDIN_METHOD(kClass, call_000_SavePixels),
    ZSTANDIN_METHOD(kClass, call_000_SetResolution),
    ZSTANDIN_IMAGE_METHOD(kRasterImageClass, call_000_RemoveMetadata),
    ZSTANDIN_METHOD(kClass, call_000_LoadArgb32Pixels),
    ZSTANDIN_METHOD(kClass, call_000_SaveArgb32Pixels),
    ZSTANDIN_METHOD(kClass, get_RawDataFormat),
    ZSTANDIN_IMAGE_METHOD(kRasterImageClass, get_RawLineSize),
    ZSTANDIN_IMAGE_METHOD(kRasterImageClass, get_RawDataSettings),
    ZSTANDIN_IMAGE_METHOD(kRasterImageClass, get_HasAlpha),
    ZSTANDIN_IMAGE_METHOD(kRasterImageClass, get_ImageOpacity),
};

// Built during static initialisation, so no code has to call it. kMethods has to stay above it in
// the same source file, which guarantees that the table is ready first.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
