// The BMP image's information header, and the CIE coordinates made from the
// bytes of the managed structures.
//
// A BMP image holds a version-5 header (made at the first reading, kept by
// the image): its size, planes and bit depth are the image's.  The CIE bytes
// are read during the call (the module lends the buffer for the call only):
// a CieCoordinates is three little-endian Int32 values X, Y, Z (12 bytes, the
// missing ones read 0), a triple three of them, red, green and blue.
#include <cstring>

#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/format_image.h"
#include "standin/runtime/image_entries.h"

namespace zstandin {

namespace {

constexpr ManagedClass kBmpImageClass = kManaged_9D4A0538;
constexpr const char *kV5HeaderClass = kManaged_8A0AB7C8.name;
constexpr const char *kCieClass = kManaged_7B02C72F.name;
constexpr const char *kCieTripleClass = kManaged_35CE8A2E.name;
constexpr uint32_t kV5HeaderSize = 124;
constexpr size_t kCieSize = 12;

std::shared_ptr<ModelObject> new_v5_header(RasterImage &image) {
    std::shared_ptr<ModelObject> header = new_model_object(kV5HeaderClass);
    store_number(header->fields["HeaderSize"], kV5HeaderSize);
    store_number(header->fields["BitmapWidth"], image.width());
    store_number(header->fields["BitmapHeight"], image.height());
    store_number(header->fields["BitmapPlanes"], static_cast<uint16_t>(1));
    store_number(header->fields["BitsPerPixel"], static_cast<uint16_t>(bits_per_pixel(image.layout())));
    return header;
}

void *get_BitmapInfoHeader(void *self) {
    ManagedCall call(kBmpImageClass.name, __func__);
    return guarded([&] {
               std::shared_ptr<FormatImage> image = instance_of<FormatImage>(call, self, kBmpImageClass);
               ModelField &kept = image->fields["BitmapInfoHeader"];
               if (!kept.object) {
                   kept.object = new_v5_header(*image);
               }
               return handles().add(kept.object);
           })
        .value_or(nullptr);
}

// The Int32 at `offset` of the bytes (0 past their end).
int32_t int32_at(const BytesArg *bytes, size_t offset) {
    uint8_t word[4] = {};
    const size_t length = bytes != nullptr && bytes->data != nullptr ? static_cast<size_t>(bytes->length) : 0;
    for (size_t i = 0; i < sizeof word && offset + i < length; ++i) {
        word[i] = static_cast<const uint8_t *>(bytes->data)[offset + i];
    }
    int32_t value;
    std::memcpy(&value, word, sizeof value);
    return value; // little-endian, as the stand-in's hosts are
}

std::shared_ptr<ModelObject> new_coordinates(const BytesArg *bytes, size_t offset) {
    std::shared_ptr<ModelObject> made = new_model_object(kCieClass);
    const char *fields[] = {"CieCoordinatesX", "CieCoordinatesY", "CieCoordinatesZ"};
    for (size_t i = 0; i < 3; ++i) {
        store_number(made->fields[fields[i]], static_cast<int64_t>(int32_at(bytes, offset + 4 * i)));
    }
    return made;
}

void *cie_ctor_000_CieCoordinates(void *bytes) {
    ManagedCall call(kCieClass, "ctor_000_CieCoordinates");
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] { return handles().add(new_coordinates(static_cast<const BytesArg *>(bytes), 0)); })
        .value_or(nullptr);
}

void *cie_ctor_000_CieCoordinatesTriple(void *bytes) {
    ManagedCall call(kCieTripleClass, "ctor_000_CieCoordinatesTriple");
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               const auto *arg = static_cast<const BytesArg *>(bytes);
               std::shared_ptr<ModelObject> triple = new_model_object(kCieTripleClass);
               const char *fields[] = {"CieXyzRed", "CieXyzGreen", "CieXyzBlue"};
               for (size_t i = 0; i < 3; ++i) {
                   triple->fields[fields[i]].object = new_coordinates(arg, i * kCieSize);
               }
               return handles().add(triple);
           })
        .value_or(nullptr);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kBmpImageClass.name, get_BitmapInfoHeader),
    {kCieClass, "ctor_000_CieCoordinates", entry_address<&cie_ctor_000_CieCoordinates>},
    {kCieTripleClass, "ctor_000_CieCoordinatesTriple", entry_address<&cie_ctor_000_CieCoordinatesTriple>},
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
