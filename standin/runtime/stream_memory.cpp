#include "standin/runtime/stream_memory.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "standin/runtime/runtime_type.h"

namespace zstandin {

namespace {

[[noreturn]] void throw_out_of_range(const char *parameter) {
    throw StreamFault{"System.ArgumentOutOfRangeException",
                      std::string("Non-negative number required. (Parameter '") + parameter + "')"};
}

} // namespace

void MemoryStream::configure(bool can_read, bool can_seek, bool can_write, int32_t chunk) {
    can_read_ = can_read;
    can_seek_ = can_seek;
    can_write_ = can_write;
    chunk_ = chunk;
}

std::shared_ptr<RuntimeType> MemoryStream::runtime_type() const {
    return runtime_type_named("System.IO.MemoryStream", "System.IO.Stream");
}

void MemoryStream::check_open() const {
    if (closed_) {
        throw_closed();
    }
}

void MemoryStream::check_seekable() const {
    check_open();
    if (!can_seek_) {
        throw_not_supported("seeking");
    }
}

int64_t MemoryStream::length() {
    check_seekable();
    return static_cast<int64_t>(contents_.size());
}

int64_t MemoryStream::position() {
    check_seekable();
    return position_;
}

int32_t MemoryStream::read(uint8_t *destination, int32_t count) {
    check_open();
    if (!can_read_) {
        throw_not_supported("reading");
    }
    if (count < 0) {
        throw_out_of_range("count");
    }
    const int64_t available = std::max<int64_t>(0, static_cast<int64_t>(contents_.size()) - position_);
    int64_t stored = std::min<int64_t>(count, available);
    if (chunk_ > 0) {
        stored = std::min<int64_t>(stored, chunk_);
    }
    if (stored > 0) {
        std::memcpy(destination, contents_.data() + position_, static_cast<size_t>(stored));
    }
    position_ += stored;
    return static_cast<int32_t>(stored);
}

int64_t MemoryStream::seek(int64_t offset, int32_t origin) {
    check_seekable();
    int64_t base;
    switch (origin) {
    case 0:
        base = 0;
        break;
    case 1:
        base = position_;
        break;
    case 2:
        base = static_cast<int64_t>(contents_.size());
        break;
    default:
        throw StreamFault{"System.ArgumentException", "Invalid seek origin. (Parameter 'loc')"};
    }
    if ((offset > 0 && base > std::numeric_limits<int64_t>::max() - offset) || base + offset > kMemoryStreamMaxLength) {
        throw_io("Stream was too long.");
    }
    if (base + offset < 0) {
        throw_io("An attempt was made to move the position before the beginning of the stream.");
    }
    position_ = base + offset;
    return position_;
}

int64_t MemoryStream::set_length(bool at_position, int64_t size) {
    check_seekable();
    if (!can_write_) {
        throw_not_supported("writing");
    }
    if (at_position) {
        size = position_;
    }
    if (size < 0 || size > kMemoryStreamMaxLength) {
        throw_out_of_range("value");
    }
    contents_.resize(static_cast<size_t>(size));
    // As the managed memory stream does: the position never stays past the end.
    position_ = std::min(position_, size);
    return size;
}

void MemoryStream::write(const uint8_t *source, int32_t count) {
    check_open();
    if (!can_write_) {
        throw_not_supported("writing");
    }
    if (count < 0) {
        throw_out_of_range("count");
    }
    const int64_t end = position_ + count;
    if (end > kMemoryStreamMaxLength) {
        throw_io("Stream was too long.");
    }
    if (end > static_cast<int64_t>(contents_.size())) {
        contents_.resize(static_cast<size_t>(end)); // a gap before the position reads as zeros
    }
    if (count > 0) {
        std::memcpy(contents_.data() + position_, source, static_cast<size_t>(count));
    }
    position_ = end;
}

} // namespace zstandin
