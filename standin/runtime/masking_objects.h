// The objects of masking: a decomposition of a raster image into two layers,
// the pixels of the colour of its top-left corner and the rest, each with
// its own image (the source's pixels, transparent outside the layer) and
// mask (opaque white inside, opaque black outside); the masking result that
// holds them as an enumerable of layers (so that the generic enumerable's
// entries iterate it); and the sessions and tasks that decompose again.
#ifndef ZORVIK_STANDIN_RUNTIME_MASKING_OBJECTS_H
#define ZORVIK_STANDIN_RUNTIME_MASKING_OBJECTS_H

#include <cstdint>
#include <memory>
#include <utility>

#include "standin/runtime/async_task.h"
#include "standin/runtime/class_builtins.h"
#include "standin/runtime/generic_collection.h"
#include "standin/runtime/image_classes.h"
#include "standin/runtime/raster_image.h"
#include "standin_managed_classes.h"

namespace zstandin {

inline constexpr ManagedClass kImageMaskingClass = kManaged_46988475;
inline constexpr ManagedClass kMaskingSessionClass = kManaged_FECB3BA1;
inline constexpr ManagedClass kMaskingTaskClass = kManaged_BB5CF3D0;
inline constexpr ManagedClass kMaskingResultClass = kManaged_C09117DD;
inline constexpr ManagedClass kMaskingLayerClass = kManaged_63E88C98;

class MaskingLayer : public ManagedObject {
  public:
    MaskingLayer(std::shared_ptr<RasterImage> image, std::shared_ptr<RasterImage> mask, int32_t object_number)
        : image(std::move(image)), mask(std::move(mask)), object_number(object_number) {}
    std::shared_ptr<RuntimeType> runtime_type() const override;

    const std::shared_ptr<RasterImage> image, mask;
    const int32_t object_number;
};

// Disposing of it drops its layers and options.
class MaskingResult : public GenericCollection {
  public:
    explicit MaskingResult(std::shared_ptr<ManagedObject> options);
    void dispose() override;
    bool is_disposed() const override { return disposed_; }

    std::shared_ptr<ManagedObject> options; // null: decomposed with none

  private:
    bool disposed_ = false;
};

// What a decomposition works on.  The image is read when it runs.
struct Decomposition {
    std::shared_ptr<RasterImage> source;
    std::shared_ptr<ManagedObject> options;

    std::shared_ptr<MaskingResult> run() const;
};

class MaskingSession : public DisposableObject {
  public:
    explicit MaskingSession(Decomposition decomposition);

    Decomposition decomposition;

  protected:
    void free_resources() override { decomposition = {}; }
};

// Its result is null until it has run, and stays null when it was canceled
// first.
class MaskingTask : public AsyncTask {
  public:
    explicit MaskingTask(Decomposition decomposition);

    std::shared_ptr<MaskingResult> result;

  protected:
    void body() override;
    void free_resources() override;

  private:
    Decomposition decomposition_;
};

} // namespace zstandin

#endif
