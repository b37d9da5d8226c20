// The stand-in's serialised form of an EXIF block: the block's byte order,
// whether it is a JPEG block, and its tags with their values, in tag order
// (little-endian throughout):
//
//     "ZEXF", u8 flags (1: big-endian, 2: JPEG block), u16 tag count, then per
//     tag: u16 tag, u8 kind, and a number (kind 0: u64, the value's bits) or a
//     text (kind 1: u32 length, then that many UTF-16 units).
//
// A block keeps a tag's value in the field of the property standing for the
// tag (model_object.h); a number or text property no tag stands for
// (ISOSpeedValue) is written under a number of the form's own (0xFFFF);
// other fields (objects) are not written.
#ifndef ZORVIK_STANDIN_RUNTIME_EXIF_BLOCK_H
#define ZORVIK_STANDIN_RUNTIME_EXIF_BLOCK_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "standin/runtime/model_object.h"

namespace zstandin {

// The field of the block's byte order, a flag.
inline constexpr char kBigEndianField[] = "IsBigEndian";

std::vector<uint8_t> serialized_exif(const ModelObject &block, bool jpeg);

struct ParsedExif {
    bool jpeg = false;
    std::map<std::string, ModelField> fields;
};
// Throws ManagedFault (System.ArgumentException) for data not in the form
// above, or a tag no property stands for.
ParsedExif parsed_exif(const uint8_t *data, size_t size);

} // namespace zstandin

#endif
