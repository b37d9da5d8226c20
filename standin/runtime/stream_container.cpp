#include "standin/runtime/stream_container.h"

#include <limits>

#include "standin/runtime/image_classes.h"

namespace zstandin {

StreamContainer::StreamContainer(std::shared_ptr<StreamObject> stream, bool disposes_stream)
    : DisposableObject(class_type(kStreamContainerClass)), stream_(std::move(stream)),
      disposes_stream_(disposes_stream) {
    fields["Stream"].object = stream_;
}

const std::shared_ptr<StreamObject> &StreamContainer::stream() const {
    if (is_disposed()) {
        throw ManagedFault{"System.ObjectDisposedException",
                           "Cannot access a disposed object.\nObject name: 'Zorvik.Imaging.StreamContainer'."};
    }
    return stream_;
}

std::vector<uint8_t> StreamContainer::bytes(int64_t position, int64_t count) const {
    StreamObject &s = *stream();
    if (position < 0 || count < 0 || count > std::numeric_limits<int32_t>::max()) {
        throw ManagedFault{"System.ArgumentOutOfRangeException",
                           "Specified argument was out of the range of valid values."};
    }
    const int64_t was = s.position();
    std::vector<uint8_t> data;
    try {
        s.seek(position, 0);
        // Read by bounded counts: a count far past the end costs only what
        // is there.
        StreamReader reader(s);
        while (data.size() < static_cast<size_t>(count)) {
            const size_t at = data.size();
            data.resize(at + reader.asking(static_cast<size_t>(count) - at));
            const size_t read = reader.read_some(data.data() + at, data.size() - at);
            data.resize(at + read);
            if (read == 0) {
                break;
            }
        }
    } catch (...) {
        // A failed read leaves the position where it was too; a seek that
        // fails here is what the caller is told.  A thread being ended
        // touches nothing.
        pass_on_thread_end();
        s.seek(was, 0);
        throw;
    }
    s.seek(was, 0);
    return data;
}

std::vector<uint8_t> StreamContainer::all_bytes() const { return bytes(0, stream()->length()); }

void StreamContainer::free_resources() {
    if (disposes_stream_) {
        stream_->dispose();
    }
}

} // namespace zstandin
