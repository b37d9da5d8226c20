// WatermarkRemover.PaintOver: a new raster image, a copy of the source whose
// region the options name is painted over with the mean colour of the
// pixels that border it.  Both options classes paint alike; the region is
// the bounds of their graphics path (the point mask is the model's), for a
// content-aware fill cut to its interest area when one is set.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "standin/runtime/bounded_parts.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/method_registry.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kRemoverClass = kManaged_1168E326;
constexpr ManagedClass kOptionsClass = kManaged_B5259616;
constexpr ManagedClass kContentAwareFillClass = kManaged_4BC513D4;

// The pixels whose centres lie in the bounds, cut to the image: the edges
// round as the centres fall (left and top inside, right and bottom outside).
Rectangle covered_pixels(const RectangleF &bounds, const Rectangle &image) {
    const auto edge = [](float at, int32_t low, int32_t high) {
        return static_cast<int32_t>(std::clamp<double>(std::ceil(double{at} - 0.5), low, high));
    };
    const int32_t left = edge(bounds.x, 0, image.width), right = edge(bounds.x + bounds.width, 0, image.width);
    const int32_t top = edge(bounds.y, 0, image.height), bottom = edge(bounds.y + bounds.height, 0, image.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The region of the options on the image: System.ArgumentException when
// they name none.
Rectangle painted_region(ModelObject &options, const Rectangle &image) {
    ModelField *path = property_field(options, "get_GraphicsPathMask", false);
    if (path == nullptr || !path->object) {
        throw ManagedFault{"System.ArgumentException", "The watermark options name no region to paint over."};
    }
    const Rectangle region = covered_pixels(bounds_of(*path->object), image);
    ModelField *interest = property_field(options, "get_InterestArea", false);
    auto area = interest != nullptr ? std::dynamic_pointer_cast<BoxedValue<Rectangle>>(interest->object) : nullptr;
    return area && accepts(kContentAwareFillClass, *options.runtime_type()) ? intersection(region, area->value)
                                                                            : region;
}

// Every pixel of the region becomes the mean, channel by channel (rounded
// to nearest), of the pixels outside it that touch it, sideways or
// diagonally; a region without such pixels keeps its own.
void paint_over(Pixels &pixels, const Rectangle &region) {
    if (region.width == 0 || region.height == 0) {
        return;
    }
    const Rectangle ring = intersection(Rectangle{region.x - 1, region.y - 1, region.width + 2, region.height + 2},
                                        Rectangle{0, 0, pixels.width, pixels.height});
    uint64_t sums[4] = {0, 0, 0, 0}, count = 0;
    for (int32_t y = ring.y; y < ring.y + ring.height; ++y) {
        for (int32_t x = ring.x; x < ring.x + ring.width; ++x) {
            if (contains(region, x, y)) {
                continue;
            }
            for (int channel = 0; channel < 4; ++channel) {
                sums[channel] += (pixels.at(x, y) >> (8 * channel)) & 0xFF;
            }
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    uint32_t mean = 0;
    for (int channel = 0; channel < 4; ++channel) {
        mean |= static_cast<uint32_t>((sums[channel] * 2 + count) / (count * 2)) << (8 * channel);
    }
    for (int32_t y = region.y; y < region.y + region.height; ++y) {
        for (int32_t x = region.x; x < region.x + region.width; ++x) {
            pixels.at(x, y) = mean;
        }
    }
}

void *call_000_PaintOver(void *source, void *options) {
    ManagedCall call(kRemoverClass.name, __func__);
    return guarded([&] {
               std::shared_ptr<RasterImage> image =
                   required_argument<RasterImage>(call, source, kRasterImageClass, "source");
               std::shared_ptr<ModelObject> chosen =
                   model_instance(call, required_handle(options, "options"), kOptionsClass);
               Pixels pixels = image->required_pixels();
               paint_over(pixels, painted_region(*chosen, image->bounds()));
               return handles().add(std::make_shared<RasterImage>(std::move(pixels), image->layout()));
           })
        .value_or(nullptr);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kRemoverClass.name, call_000_PaintOver),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
