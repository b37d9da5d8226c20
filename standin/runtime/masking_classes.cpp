// The managed wrapper classes of masking over the objects of
// runtime/masking_objects.h: ImageMasking keeps its source image and
// decomposes it at once, as a task, or in a session (whose improvements
// decompose again: the arguments change nothing); a masking result answers
// its length, its options, its items by index and its layers as a new array;
// a layer its image, mask and object number.  The task runs through IAsyncTask's entries.
#include <memory>
#include <optional>
#include <string>

#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/image_plugins.h"
#include "standin/runtime/mask_entries.h"
#include "standin/runtime/masking_objects.h"

namespace zstandin {

namespace {

// The generic code of IMaskingLayer[].
constexpr const char *kLayersCode = "04175F41";

class ImageMaskingObject : public ManagedObject {
  public:
    explicit ImageMaskingObject(std::shared_ptr<RasterImage> source) : source(std::move(source)) {}
    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kImageMaskingClass); }

    const std::shared_ptr<RasterImage> source;
};

// A result, task or session made from a decomposition, as a new handle (null
// after raising).
template <typename Decompose> void *new_result(Decompose decomposition) {
    return guarded([&]() -> void * { return handles().add(decomposition().run()); }).value_or(nullptr);
}
template <typename Object, typename Decompose> void *new_from(Decompose decomposition) {
    return guarded([&]() -> void * { return handles().add(std::make_shared<Object>(decomposition())); })
        .value_or(nullptr);
}

struct ImageMaskingEntries {
    static constexpr const char *kClass = kImageMaskingClass.name;

    // Options of any class will do (or none), and are kept with the result.
    static Decomposition decomposition(const ManagedCall &call, const void *self, const void *options) {
        check_options(call, options);
        return {instance_of<ImageMaskingObject>(call, self, kImageMaskingClass)->source, object_behind(options)};
    }

    static void *ctor_000_ImageMasking(void *source) {
        ManagedCall call(kClass, __func__);
        return guarded([&]() -> void * {
                   return handles().add(std::make_shared<ImageMaskingObject>(
                       required_argument<RasterImage>(call, source, kRasterImageClass, "sourceImage")));
               })
            .value_or(nullptr);
    }
    static void *call_000_Decompose(void *self, void *options) {
        ManagedCall call(kClass, __func__);
        return new_result([&] { return decomposition(call, self, options); });
    }
    static void *call_000_DecomposeAsync(void *self, void *options) {
        ManagedCall call(kClass, __func__);
        return new_from<MaskingTask>([&] { return decomposition(call, self, options); });
    }
    static void *call_000_CreateSession(void *self, void *options) {
        ManagedCall call(kClass, __func__);
        return new_from<MaskingSession>([&] { return decomposition(call, self, options); });
    }
};

struct SessionEntries {
    static constexpr const char *kClass = kMaskingSessionClass.name;

    static Decomposition decomposition(const ManagedCall &call, const void *self) {
        return instance_of<MaskingSession>(call, self, kMaskingSessionClass)->decomposition;
    }

    static void *call_000_Decompose(void *self) {
        ManagedCall call(kClass, __func__);
        return new_result([&] { return decomposition(call, self); });
    }
    static void *call_000_DecomposeAsync(void *self) {
        ManagedCall call(kClass, __func__);
        return new_from<MaskingTask>([&] { return decomposition(call, self); });
    }
    static void *call_000_ImproveDecomposition(void *self, const VariantArg *) {
        ManagedCall call(kClass, __func__);
        return new_result([&] { return decomposition(call, self); });
    }
    static void *call_000_ImproveDecompositionAsync(void *self, const VariantArg *) {
        ManagedCall call(kClass, __func__);
        return new_from<MaskingTask>([&] { return decomposition(call, self); });
    }
};

struct TaskEntries {
    static void *call_000_GetMaskingResult(void *self) {
        ManagedCall call(kMaskingTaskClass.name, __func__);
        return new_handle(guarded([&] { return instance_of<MaskingTask>(call, self, kMaskingTaskClass)->result; }));
    }
};

struct ResultEntries {
    static constexpr const char *kClass = kMaskingResultClass.name;
    static constexpr int32_t kItem = 0, kOutOfRange = 2, kRaised = 1;

    template <typename Operation>
    static auto on_result(const ManagedCall &call, const void *self, Operation operation) {
        return guarded([&] { return operation(*instance_of<MaskingResult>(call, self, kMaskingResultClass)); });
    }

    static int32_t get_Length(void *self) {
        ManagedCall call(kClass, __func__);
        return or_default(
            on_result(call, self, [](MaskingResult &result) { return static_cast<int32_t>(result.items.size()); }));
    }
    // A new IMaskingLayer[] of its layers, in order.
    static void *get_Layers(void *self) {
        ManagedCall call(kClass, __func__);
        return new_handle(on_result(call, self, [](MaskingResult &result) {
            std::shared_ptr<GenericArray> layers = new_generic_array(kLayersCode, result.items.size());
            if (!layers) {
                throw ManagedFault{"System.InvalidOperationException", std::string("no array class of ") + kLayersCode};
            }
            layers->items = copy_generic_items(result.items);
            return layers;
        }));
    }
    static void *get_MaskingOptions(void *self) {
        ManagedCall call(kClass, __func__);
        return new_handle(on_result(call, self, [](MaskingResult &result) { return result.options; }));
    }
    // A misreport armed on the result (zstandin_generic_misreport, method
    // "SqGetItem") answers its status instead, the item written first when
    // it delivers.
    static int32_t btp_SqGetItem(void *self, int32_t index, VariantArg *item) {
        ManagedCall call(kClass, __func__);
        return on_result(call, self, [&](MaskingResult &result) {
                   std::optional<GenericMisreport> armed = result.take_misreport("SqGetItem");
                   const bool in_range = index >= 0 && static_cast<size_t>(index) < result.items.size();
                   if (in_range && (!armed || armed->deliver) &&
                       !write_generic_item(call, result.code, result.items[static_cast<size_t>(index)], item)) {
                       return kRaised;
                   }
                   if (!armed) {
                       return in_range ? kItem : kOutOfRange;
                   }
                   if (armed->raise) {
                       raise_managed_exception("System.InvalidOperationException", "misreported status");
                   }
                   return armed->status;
               })
            .value_or(kRaised);
    }
};

struct LayerEntries {
    static constexpr const char *kClass = kMaskingLayerClass.name;

    template <typename Operation>
    static auto on_layer(const ManagedCall &call, const void *self, Operation operation) {
        return guarded([&] { return operation(*instance_of<MaskingLayer>(call, self, kMaskingLayerClass)); });
    }

    static void *call_000_GetImage(void *self) {
        ManagedCall call(kClass, __func__);
        return new_handle(on_layer(call, self, [](MaskingLayer &layer) { return layer.image; }));
    }
    static void *call_000_GetMask(void *self) {
        ManagedCall call(kClass, __func__);
        return new_handle(on_layer(call, self, [](MaskingLayer &layer) { return layer.mask; }));
    }
    static int32_t get_ObjectNumber(void *self) {
        ManagedCall call(kClass, __func__);
        return or_default(on_layer(call, self, [](MaskingLayer &layer) { return layer.object_number; }));
    }
};

const MethodEntry kMethods[] = {
    ZSTANDIN_MASK_MEMBER(kImageMaskingClass, ImageMaskingEntries, ctor_000_ImageMasking),
    ZSTANDIN_MASK_MEMBER(kImageMaskingClass, ImageMaskingEntries, call_000_Decompose),
    ZSTANDIN_MASK_MEMBER(kImageMaskingClass, ImageMaskingEntries, call_000_DecomposeAsync),
    ZSTANDIN_MASK_MEMBER(kImageMaskingClass, ImageMaskingEntries, call_000_CreateSession),
    ZSTANDIN_MASK_MEMBER(kMaskingSessionClass, SessionEntries, call_000_Decompose),
    ZSTANDIN_MASK_MEMBER(kMaskingSessionClass, SessionEntries, call_000_DecomposeAsync),
    ZSTANDIN_MASK_MEMBER(kMaskingSessionClass, SessionEntries, call_000_ImproveDecomposition),
    ZSTANDIN_MASK_MEMBER(kMaskingSessionClass, SessionEntries, call_000_ImproveDecompositionAsync),
    ZSTANDIN_MASK_MEMBER(kMaskingTaskClass, TaskEntries, call_000_GetMaskingResult),
    ZSTANDIN_MASK_MEMBER(kMaskingResultClass, ResultEntries, get_Length),
    ZSTANDIN_MASK_MEMBER(kMaskingResultClass, ResultEntries, get_Layers),
    ZSTANDIN_MASK_MEMBER(kMaskingResultClass, ResultEntries, get_MaskingOptions),
    ZSTANDIN_MASK_MEMBER(kMaskingResultClass, ResultEntries, btp_SqGetItem),
    ZSTANDIN_MASK_MEMBER(kMaskingLayerClass, LayerEntries, call_000_GetImage),
    ZSTANDIN_MASK_MEMBER(kMaskingLayerClass, LayerEntries, call_000_GetMask),
    ZSTANDIN_MASK_MEMBER(kMaskingLayerClass, LayerEntries, get_ObjectNumber),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
