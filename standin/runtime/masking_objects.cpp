#include "standin/runtime/masking_objects.h"

#include <initializer_list>
#include <utility>

#include "standin/runtime/image_entries.h"

namespace zstandin {

namespace {

constexpr uint32_t kInside = 0xFFFFFFFFu, kOutside = 0xFF000000u, kColour = 0x00FFFFFFu;
constexpr int32_t kBackgroundNumber = 0, kObjectNumber = 1;

// The stand-in's type implementing the interfaces, derived from `base`.
std::shared_ptr<RuntimeType> implementing(const char *type_name, std::initializer_list<const char *> interfaces,
                                          const char *base) {
    for (const char *implemented : interfaces) {
        add_implemented_interface(type_name, implemented);
    }
    return runtime_type_named(type_name, base);
}

const GenericCode &layers_code() {
    const GenericCode *code = find_generic_code("04175F41");
    if (code == nullptr) {
        throw ManagedFault{"System.TypeLoadException", "The enumerable of masking layers is not served."};
    }
    return *code;
}

// The layer of the pixels that are (or, unless `background`, are not) of
// the colour `corner`.
std::shared_ptr<MaskingLayer> layer(RasterImage &source, uint32_t corner, bool background) {
    Pixels image = source.pixels(), mask(image.width, image.height);
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const bool inside = (image.at(x, y) == corner) == background;
            mask.at(x, y) = inside ? kInside : kOutside;
            if (!inside) {
                image.at(x, y) &= kColour;
            }
        }
    }
    return std::make_shared<MaskingLayer>(std::make_shared<RasterImage>(std::move(image), source.layout()),
                                          std::make_shared<RasterImage>(std::move(mask), source.layout()),
                                          background ? kBackgroundNumber : kObjectNumber);
}

} // namespace

std::shared_ptr<RuntimeType> MaskingLayer::runtime_type() const {
    return implementing("Zorvik.Standin.MaskingLayer", {kMaskingLayerClass.type_name}, "System.Object");
}

MaskingResult::MaskingResult(std::shared_ptr<ManagedObject> options)
    : GenericCollection(layers_code(), class_type(kMaskingResultClass)),
      options(std::move(options)) {}

void MaskingResult::dispose() {
    disposed_ = true;
    items.clear();
    ++version;
    options.reset();
}

std::shared_ptr<MaskingResult> Decomposition::run() const {
    if (source->is_disposed()) {
        throw disposed_fault(*source);
    }
    const uint32_t corner = source->required_pixels().at(0, 0);
    auto result = std::make_shared<MaskingResult>(options);
    for (bool background : {true, false}) {
        result->items.emplace_back().value = std::shared_ptr<ManagedObject>(layer(*source, corner, background));
    }
    return result;
}

MaskingSession::MaskingSession(Decomposition decomposition)
    : DisposableObject(implementing("Zorvik.Standin.MaskingSession", {kMaskingSessionClass.type_name},
                                    kDisposableObjectClass.type_name)),
      decomposition(std::move(decomposition)) {}

MaskingTask::MaskingTask(Decomposition decomposition)
    : AsyncTask(implementing("Zorvik.Standin.MaskingTask",
                             {kMaskingTaskClass.type_name, "Zorvik.Imaging.AsyncTask.IAsyncTask"},
                             kDisposableObjectClass.type_name)),
      decomposition_(std::move(decomposition)) {}

void MaskingTask::body() {
    if (!canceled) {
        result = decomposition_.run();
    }
}

void MaskingTask::free_resources() {
    result.reset();
    decomposition_ = {};
}

} // namespace zstandin
