// The managed StreamContainer: a stream, and whether disposing of the
// container disposes of the stream too.  Loaders and creators receive one
// over the data they are to read or write.
#ifndef ZORVIK_STANDIN_RUNTIME_STREAM_CONTAINER_H
#define ZORVIK_STANDIN_RUNTIME_STREAM_CONTAINER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "standin/runtime/model_object.h"
#include "standin/runtime/raster_image.h"

namespace zstandin {

// It keeps its stream where the model's `Stream` getter reads it (the
// constructor's Python file object itself, by a reference of its own).
class StreamContainer : public DisposableObject, public FieldKeeper {
  public:
    StreamContainer(std::shared_ptr<StreamObject> stream, bool disposes_stream);

    // The stream; System.ObjectDisposedException once the container is
    // disposed.
    const std::shared_ptr<StreamObject> &stream() const;
    bool disposes_stream() const { return disposes_stream_; }
    // `count` bytes from `position` (all of them: from 0 to the length),
    // leaving the position as it was, whether the reading succeeds or not.
    std::vector<uint8_t> bytes(int64_t position, int64_t count) const;
    std::vector<uint8_t> all_bytes() const;

  private:
    void free_resources() override;

    std::shared_ptr<StreamObject> stream_;
    bool disposes_stream_;
};

} // namespace zstandin

#endif
