#include "standin/runtime/tiff_streams.h"

#include <algorithm>
#include <limits>

#include "standin_managed_classes.h"

namespace zstandin {

namespace {

ManagedFault out_of_range() {
    return {"System.ArgumentOutOfRangeException", "Specified argument was out of the range of valid values."};
}

} // namespace

bool big_endian_class(const ManagedClass &owner) {
    for (const ManagedClass *c = &owner; c != nullptr; c = c->base) {
        if (c == &kManaged_44049037 || c == &kManaged_E650208C) {
            return true;
        }
    }
    return false;
}

TiffReader::TiffReader(const ManagedClass &owner, std::vector<uint8_t> data)
    : owner_(owner), big_endian_(big_endian_class(owner)), data_(std::move(data)) {}

TiffReader::TiffReader(const ManagedClass &owner, std::shared_ptr<StreamContainer> container)
    : owner_(owner), big_endian_(big_endian_class(owner)), container_(std::move(container)) {}

int64_t TiffReader::length() const {
    return container_ ? container_->stream()->length() : static_cast<int64_t>(data_.size());
}

std::vector<uint8_t> TiffReader::available(int64_t position, int64_t count) const {
    if (position < 0 || count < 0 || count > std::numeric_limits<int32_t>::max()) {
        throw out_of_range();
    }
    if (container_) {
        return container_->bytes(position, count);
    }
    const int64_t size = static_cast<int64_t>(data_.size());
    const int64_t from = std::min(position, size);
    const int64_t to = std::min(size, from + count);
    return {data_.begin() + from, data_.begin() + to};
}

std::vector<uint8_t> TiffReader::exactly(int64_t position, int64_t count) const {
    std::vector<uint8_t> bytes = available(position, count);
    if (static_cast<int64_t>(bytes.size()) != count) {
        throw out_of_range();
    }
    return bytes;
}

TiffWriter::TiffWriter(const ManagedClass &owner, std::shared_ptr<StreamContainer> container)
    : owner_(owner), big_endian_(big_endian_class(owner)), container_(std::move(container)) {}

void TiffWriter::write(const std::vector<uint8_t> &bytes) const {
    if (!bytes.empty()) {
        stream().write(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
}

} // namespace zstandin
