/*
 * Turns the tagged properties of a model object into a compact byte form and back. The form is a
 * four-byte mark, a flags byte and a 16-bit count, then for each property its tag, a kind byte and
 * either a 64-bit number or a length and UTF-16 units. Writer and reader share the constants and
 * the tag lookup, so a change to one side needs the same change to the other. The reader is
 * strict: malformed data throws and no partial result gets out.
 */
#include "standin/runtime/exif_block.h"

#include <algorithm>
#include <cstring>

#include "standin/runtime/managed_fault.h"

namespace zstandin {

namespace {

constexpr char kMagic[] = {'Z', 'E', 'X', 'F'};
// Flags are bits that combine, while the kinds below are exclusive values. The big-endian flag
// only records a property of the block; the form itself keeps its byte order.
constexpr uint8_t kBigEndianFlag = 1;
constexpr uint8_t kJpegFlag = 2;
constexpr uint8_t kNumberKind = 0;
constexpr uint8_t kTextKind = 1;

// Writes the lowest byte first whatever the host's order: a 16-bit 0x0112 becomes 0x12, 0x01.
template <typename T> void put(std::vector<uint8_t> &out, T value) {
    for (size_t i = 0; i < sizeof value; ++i) {
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
    }
}

// Properties no EXIF tag stands for, kept under numbers of this form's own,
// above every tag.
struct OwnTag {
    const char *field;
    uint16_t tag;
};
constexpr OwnTag kOwnTags[] = {{"ISOSpeedValue", 0xFFFF}};

// The own tags are looked up first, here and in read_field, so both directions agree. A field
// without a tag is left out by the writer.
std::optional<uint16_t> written_tag(const std::string &field) {
    for (const OwnTag &own : kOwnTags) {
        if (field == own.field) {
            return own.tag;
        }
    }
    return field_tag(field);
}

// A null result marks an unknown tag, which the parser refuses.
const char *read_field(uint16_t tag) {
    for (const OwnTag &own : kOwnTags) {
        if (tag == own.tag) {
            return own.field;
        }
    }
    return tag_field(tag);
}

ManagedFault invalid_data() { return {"System.ArgumentException", "The EXIF data is not valid."}; }

// Reads the serialised form front to back; every read past the end throws.
class Reader {
  public:
    Reader(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    template <typename T> T take() {
        // The offset never passes the size, because it advances only after this check, so the
        // subtraction cannot wrap.
        if (size_ - offset_ < sizeof(T)) {
            throw invalid_data();
        }
        uint64_t value = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            value |= static_cast<uint64_t>(data_[offset_ + i]) << (8 * i);
        }
        offset_ += sizeof(T);
        return static_cast<T>(value);
    }
    size_t remaining() const { return size_ - offset_; }

  private:
    const uint8_t *data_;
    size_t size_;
    size_t offset_ = 0;
};

} // namespace

std::vector<uint8_t> serialized_exif(const ModelObject &block, bool jpeg) {
    std::vector<std::pair<uint16_t, const ModelField *>> tags;
    for (const auto &[name, field] : block.fields) {
        std::optional<uint16_t> tag = written_tag(name);
        // Only numbers and texts have a written form; fields holding an object, a Python value or
        // bytes are skipped, and the count written later leaves them out too.
        if (tag && !field.object && !field.python && !field.bytes) {
            tags.emplace_back(*tag, &field);
        }
    }
    // Sorting by tag makes the bytes independent of the order in which the fields are walked.
    std::sort(tags.begin(), tags.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    auto big_endian = block.fields.find(kBigEndianField);
    const bool big = big_endian != block.fields.end() && big_endian->second.bits != 0;
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    put<uint8_t>(out, (big ? kBigEndianFlag : 0) | (jpeg ? kJpegFlag : 0));
    put<uint16_t>(out, static_cast<uint16_t>(tags.size()));
    for (const auto &[tag, field] : tags) {
        put<uint16_t>(out, tag);
        // A text that is present but empty is still written as text, with length 0. The length
        // counts UTF-16 units, so three units take 2 + 1 + 4 + 6 = 13 bytes, against 11 for a
        // number.
        if (field->text) {
            put<uint8_t>(out, kTextKind);
            put<uint32_t>(out, static_cast<uint32_t>(field->text->size()));
            for (char16_t unit : *field->text) {
                put<uint16_t>(out, static_cast<uint16_t>(unit));
            }
        } else {
            put<uint8_t>(out, kNumberKind);
            put<uint64_t>(out, field->bits);
        }
    }
    return out;
}

ParsedExif parsed_exif(const uint8_t *data, size_t size) {
    // The size test comes first, so the comparison never reads past short data.
    if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
        throw invalid_data();
    }
    Reader reader(data + sizeof kMagic, size - sizeof kMagic);
    ParsedExif parsed;
    const auto flags = reader.take<uint8_t>();
    parsed.jpeg = (flags & kJpegFlag) != 0;
    // Set even when the flag is clear, so a parsed block has this field in either case.
    parsed.fields[kBigEndianField].bits = (flags & kBigEndianFlag) != 0 ? 1 : 0;
    for (auto count = reader.take<uint16_t>(); count > 0; --count) {
        const char *name = read_field(reader.take<uint16_t>());
        if (name == nullptr) {
            throw invalid_data();
        }
        ModelField &field = parsed.fields[name];
        const auto kind = reader.take<uint8_t>();
        if (kind == kNumberKind) {
            field.bits = reader.take<uint64_t>();
        } else if (kind == kTextKind) {
            // Dividing the remaining bytes avoids a product that could overflow: with 5 bytes
            // left, 2 units pass and 3 are refused.
            const auto length = reader.take<uint32_t>();
            // Checked first: a length past the data must not size the text.
            if (length > reader.remaining() / sizeof(uint16_t)) {
                throw invalid_data();
            }
            std::u16string text(length, u'\0');
            for (char16_t &unit : text) {
                unit = static_cast<char16_t>(reader.take<uint16_t>());
            }
            field.text = std::move(text);
        } else {
            throw invalid_data();
        }
    }
    // Bytes left over mean that the count and the data disagree, so they are refused too.
    if (reader.remaining() != 0) {
        throw invalid_data();
    }
    return parsed;
}

} // namespace zstandin
