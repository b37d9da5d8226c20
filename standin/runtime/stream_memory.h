// A managed memory stream: growable bytes with a position, whose reading,
// seeking and writing can each be switched off, and which stores at most a
// chunk of bytes per Read call when a chunk size is set, so that readers
// must come back for the rest.
#ifndef ZORVIK_STANDIN_RUNTIME_STREAM_MEMORY_H
#define ZORVIK_STANDIN_RUNTIME_STREAM_MEMORY_H

#include <limits>
#include <vector>

#include "standin/runtime/stream_object.h"

namespace zstandin {

// A managed memory stream holds at most this many bytes.
constexpr int64_t kMemoryStreamMaxLength = std::numeric_limits<int32_t>::max();

class MemoryStream : public StreamObject {
  public:
    explicit MemoryStream(std::vector<uint8_t> contents) : contents_(std::move(contents)) {}

    // chunk <= 0: no limit per Read.
    void configure(bool can_read, bool can_seek, bool can_write, int32_t chunk);
    const std::vector<uint8_t> &contents() const { return contents_; }

    std::shared_ptr<RuntimeType> runtime_type() const override;
    bool can_read() override { return !closed_ && can_read_; }
    bool can_seek() override { return !closed_ && can_seek_; }
    bool can_write() override { return !closed_ && can_write_; }
    int64_t length() override;
    int64_t position() override;
    void close() override { closed_ = true; }
    void flush() override { check_open(); }
    int32_t read(uint8_t *destination, int32_t count) override;
    int64_t seek(int64_t offset, int32_t origin) override;
    int64_t set_length(bool at_position, int64_t size) override;
    void write(const uint8_t *source, int32_t count) override;

  private:
    void check_open() const;
    void check_seekable() const;

    std::vector<uint8_t> contents_;
    int64_t position_ = 0;
    bool can_read_ = true;
    bool can_seek_ = true;
    bool can_write_ = true;
    int32_t chunk_ = 0;
    bool closed_ = false;
};

} // namespace zstandin

#endif
