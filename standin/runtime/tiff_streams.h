// The TIFF readers and writers: values at their width, in the byte order of
// the object's class (the big-endian classes and those derived from them
// most significant byte first), rationals as their two words, arrays as
// runs of values.  A reader reads a copy of the bytes it was made over (the
// caller's buffer is only lent for the constructor's call), or a stream
// container at each call; a writer writes into its container's stream at
// the stream's position.
#ifndef ZORVIK_STANDIN_RUNTIME_TIFF_STREAMS_H
#define ZORVIK_STANDIN_RUNTIME_TIFF_STREAMS_H

#include <cstdint>
#include <memory>
#include <vector>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/stream_container.h"

namespace zstandin {

class TiffReader : public ManagedObject {
  public:
    TiffReader(const ManagedClass &owner, std::vector<uint8_t> data);
    TiffReader(const ManagedClass &owner, std::shared_ptr<StreamContainer> container);
    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(owner_); }

    bool big_endian() const { return big_endian_; }
    int64_t length() const;
    // Up to `count` bytes from `position` (fewer at the end); a negative
    // position or count raises System.ArgumentOutOfRangeException.
    std::vector<uint8_t> available(int64_t position, int64_t count) const;
    // Exactly `count` bytes: System.ArgumentOutOfRangeException past the end.
    std::vector<uint8_t> exactly(int64_t position, int64_t count) const;

    bool throw_exceptions = false; // kept only: every read past the end raises

  private:
    const ManagedClass &owner_;
    bool big_endian_;
    std::vector<uint8_t> data_;
    std::shared_ptr<StreamContainer> container_;
};

class TiffWriter : public ManagedObject {
  public:
    TiffWriter(const ManagedClass &owner, std::shared_ptr<StreamContainer> container);
    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(owner_); }

    bool big_endian() const { return big_endian_; }
    StreamObject &stream() const { return *container_->stream(); }
    void write(const std::vector<uint8_t> &bytes) const;

  private:
    const ManagedClass &owner_;
    bool big_endian_;
    std::shared_ptr<StreamContainer> container_;
};

// Whether a reader or writer class (or its base) writes big-endian.
bool big_endian_class(const ManagedClass &owner);

} // namespace zstandin

#endif
