// The generic array classes of the stand-in: one per array of a ready
// element kind, each binding the sixteen entries (the input-only ones the
// assignability test alone), and their control functions.
#include <map>
#include <string>

#include "standin/runtime/generic_array_control.h"
#include "standin/runtime/generic_array_entries.h"

namespace zstandin {

std::shared_ptr<RuntimeType> class_type(const GenericArrayClass &owner) {
    return runtime_type_named(owner.type_name, "System.Array");
}
bool accepts(const GenericArrayClass &owner, const RuntimeType &type) { return type.derives_from(*class_type(owner)); }
constexpr bool takes_variants(const GenericArrayClass &) { return false; }

namespace {

#define ZSTANDIN_ARRAY(id, code, element, codec)                                                                     \
    constexpr GenericArrayClass id = {"Zorvik.Tiblor.Generic.SiApiArray_" code, element "[]", element, &codec::blank}

using Int8s = NumberCodec<int8_t>;
using UInt8s = NumberCodec<uint8_t>;
using Int16s = NumberCodec<int16_t>;
using UInt16s = NumberCodec<uint16_t>;
using Int32s = NumberCodec<int32_t>;
using UInt32s = NumberCodec<uint32_t>;
using Int64s = NumberCodec<int64_t>;
using UInt64s = NumberCodec<uint64_t>;
using Singles = NumberCodec<float>;
using Doubles = NumberCodec<double>;
struct Blank {
    static GenericItem blank() { return null_blank(); }
};

ZSTANDIN_ARRAY(kSByteArray, "F74F45EF", "System.SByte", Int8s);
ZSTANDIN_ARRAY(kInt16Array, "FAEE3A42", "System.Int16", Int16s);
ZSTANDIN_ARRAY(kUInt16Array, "4FC011C9", "System.UInt16", UInt16s);
ZSTANDIN_ARRAY(kInt32Array, "1C150A13", "System.Int32", Int32s);
ZSTANDIN_ARRAY(kUInt32Array, "A987E49E", "System.UInt32", UInt32s);
ZSTANDIN_ARRAY(kInt64Array, "BF619653", "System.Int64", Int64s);
ZSTANDIN_ARRAY(kUInt64Array, "AA81E28F", "System.UInt64", UInt64s);
ZSTANDIN_ARRAY(kSingleArray, "A4A4219C", "System.Single", Singles);
ZSTANDIN_ARRAY(kDoubleArray, "23DE84C0", "System.Double", Doubles);
ZSTANDIN_ARRAY(kStringArray, "B3A70401", "System.String", Blank);
ZSTANDIN_ARRAY(kBytesArray, "728689B6", "System.Byte[]", Blank);
ZSTANDIN_ARRAY(kInt32sArray, "E2EB6BB6", "System.Int32[]", Blank);
ZSTANDIN_ARRAY(kSinglesArray, "2A2B9FCC", "System.Single[]", Blank);
ZSTANDIN_ARRAY(kPointsArray, "1D8CC1EB", "Zorvik.Imaging.Point[]", Blank);
ZSTANDIN_ARRAY(kPointArray, "1345708E", "Zorvik.Imaging.Point", Blank);
ZSTANDIN_ARRAY(kPointFArray, "A55370F3", "Zorvik.Imaging.PointF", Blank);
ZSTANDIN_ARRAY(kColorArray, "625B1A7D", "Zorvik.Imaging.Color", Blank);
ZSTANDIN_ARRAY(kRectangleArray, "062F9082", "Zorvik.Imaging.Rectangle", Blank);
ZSTANDIN_ARRAY(kRectangleFArray, "8857538E", "Zorvik.Imaging.RectangleF", Blank);
ZSTANDIN_ARRAY(kCmykColorArray, "FEEEDA53", "Zorvik.Imaging.CmykColor", Blank);
ZSTANDIN_ARRAY(kComplexArray, "5CFF96ED", "Zorvik.Imaging.ImageFilters.ComplexUtils.Complex", Blank);
ZSTANDIN_ARRAY(kImageArray, "98B5B8CE", "Zorvik.Imaging.Image", Blank);
ZSTANDIN_ARRAY(kShapeArray, "A0FB8FA6", "Zorvik.Imaging.Shape", Blank);
ZSTANDIN_ARRAY(kFigureArray, "6555472E", "Zorvik.Imaging.Figure", Blank);
ZSTANDIN_ARRAY(kShapeSegmentArray, "B3444F9C", "Zorvik.Imaging.ShapeSegment", Blank);
ZSTANDIN_ARRAY(kEmbeddedImageArray, "B6DF9EEC", "Zorvik.Imaging.EmbeddedImage", Blank);
ZSTANDIN_ARRAY(kMakerNoteArray, "7BB07EEB", "Zorvik.Imaging.Exif.MakerNote", Blank);
ZSTANDIN_ARRAY(kRasterizationArray, "EAF7F1FF", "Zorvik.Imaging.ImageOptions.VectorRasterizationOptions", Blank);
ZSTANDIN_ARRAY(kMaskingLayerArray, "04175F41", "Zorvik.Imaging.Masking.Result.IMaskingLayer", Blank);
ZSTANDIN_ARRAY(kCreatorArray, "26B86E22", "Zorvik.Imaging.IImageCreatorDescriptor", Blank);
ZSTANDIN_ARRAY(kExporterArray, "0134E954", "Zorvik.Imaging.IImageExporterDescriptor", Blank);
ZSTANDIN_ARRAY(kLoaderArray, "D3B1868C", "Zorvik.Imaging.IImageLoaderDescriptor", Blank);
// Arrays of file-format types; an enumeration element crosses as a number of
// its underlying width.
ZSTANDIN_ARRAY(kTiffFrameArray, "74EA2F28", "Zorvik.Imaging.FileFormats.Tiff.TiffFrame", Blank);
ZSTANDIN_ARRAY(kGifBlockArray, "B9AAA04F", "Zorvik.Imaging.FileFormats.Gif.IGifBlock", Blank);
ZSTANDIN_ARRAY(kEmfPointArray, "C642B541", "Zorvik.Imaging.FileFormats.Emf.Emf.Consts.EmfPointEnum", UInt8s);
ZSTANDIN_ARRAY(kSampleFormatsArray, "49A0DABC", "Zorvik.Imaging.FileFormats.Tiff.Enums.TiffSampleFormats", Int32s);
// Input-only: only btp_IsAssignable is bound.
ZSTANDIN_ARRAY(kObjectArray, "AB001DF4", "System.Object", Blank);
ZSTANDIN_ARRAY(kColorMapArray, "BEA10916", "Zorvik.Imaging.ColorMap", Blank);
ZSTANDIN_ARRAY(kIntRangeArray, "B3E2D7F2", "Zorvik.Imaging.IntRange", Blank);
ZSTANDIN_ARRAY(kRasterImageArray, "FB027BCC", "Zorvik.Imaging.RasterImage", Blank);
ZSTANDIN_ARRAY(kTiffTagsArray, "BED0CDEB", "Zorvik.Imaging.FileFormats.Tiff.Enums.TiffTags", Blank);

const GenericArrayClass *const kClasses[] = {
    &kSByteArray, &kInt16Array, &kUInt16Array, &kInt32Array, &kUInt32Array, &kInt64Array, &kUInt64Array,
    &kSingleArray, &kDoubleArray, &kStringArray, &kBytesArray, &kInt32sArray, &kSinglesArray, &kPointsArray,
    &kPointArray, &kPointFArray, &kColorArray, &kRectangleArray, &kRectangleFArray, &kCmykColorArray,
    &kComplexArray, &kImageArray, &kShapeArray, &kFigureArray, &kShapeSegmentArray, &kEmbeddedImageArray,
    &kMakerNoteArray, &kRasterizationArray, &kMaskingLayerArray, &kCreatorArray, &kExporterArray, &kLoaderArray,
    &kTiffFrameArray, &kGifBlockArray, &kEmfPointArray, &kSampleFormatsArray,
    // Input-only: objects of these types are only ever passed in.
    &kObjectArray, &kColorMapArray, &kIntRangeArray, &kRasterImageArray, &kTiffTagsArray,
};

#define ZSTANDIN_ARRAY_ENTRY(codec, owner, fn, entry)                                                                 \
    MethodEntry { owner.name, entry, reinterpret_cast<void *>(&generic_array::fn<codec, owner>) }
#define ZSTANDIN_ARRAY_ENTRIES_WITH(codec, owner, read_nocheck)                                                      \
    ZSTANDIN_ARRAY_ENTRY(codec, owner, SqLength, "SqLength"),                                                        \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, SqContains, "SqContains"),                                                \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, SqGetItem, "SqGetItem"),                                                  \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, read_nocheck, "SqGetItemNoCheck"),                                        \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, SqSetItem, "SqSetItem"),                                                  \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, SqSetItemNoChek, "SqSetItemNoChek"),                                      \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, MpSetItems, "MpSetItems"),                                                \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, Reverse, "Reverse"), ZSTANDIN_ARRAY_ENTRY(codec, owner, Sort, "Sort"),    \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, IndexBy, "IndexBy"),                                                      \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, CountOf, "CountOf"), ZSTANDIN_CLASS_BUILTINS(owner)
#define ZSTANDIN_ARRAY_ENTRIES(codec, owner) ZSTANDIN_ARRAY_ENTRIES_WITH(codec, owner, SqGetItemNoCheck)

const MethodEntry kMethods[] = {
    ZSTANDIN_ARRAY_ENTRIES(Int8s, kSByteArray),
    ZSTANDIN_ARRAY_ENTRIES(Int16s, kInt16Array),
    ZSTANDIN_ARRAY_ENTRIES(UInt16s, kUInt16Array),
    ZSTANDIN_ARRAY_ENTRIES(Int32s, kInt32Array),
    ZSTANDIN_ARRAY_ENTRIES(UInt32s, kUInt32Array),
    ZSTANDIN_ARRAY_ENTRIES(Int64s, kInt64Array),
    ZSTANDIN_ARRAY_ENTRIES(UInt64s, kUInt64Array),
    ZSTANDIN_ARRAY_ENTRIES(Singles, kSingleArray),
    ZSTANDIN_ARRAY_ENTRIES(Doubles, kDoubleArray),
    ZSTANDIN_ARRAY_ENTRIES(StringCodec, kStringArray),
    ZSTANDIN_ARRAY_ENTRIES(BytesCodec, kBytesArray),
    ZSTANDIN_ARRAY_ENTRIES(NestedCodec, kInt32sArray),
    ZSTANDIN_ARRAY_ENTRIES(NestedCodec, kSinglesArray),
    ZSTANDIN_ARRAY_ENTRIES(NestedCodec, kPointsArray),
    ZSTANDIN_ARRAY_ENTRIES(StructureCodec, kPointArray),
    ZSTANDIN_ARRAY_ENTRIES(StructureCodec, kPointFArray),
    ZSTANDIN_ARRAY_ENTRIES(StructureCodec, kColorArray),
    ZSTANDIN_ARRAY_ENTRIES(StructureCodec, kRectangleArray),
    ZSTANDIN_ARRAY_ENTRIES(StructureCodec, kRectangleFArray),
    ZSTANDIN_ARRAY_ENTRIES(StructureCodec, kCmykColorArray),
    ZSTANDIN_ARRAY_ENTRIES(StructureCodec, kComplexArray),
    ZSTANDIN_ARRAY_ENTRIES(HandleCodec, kImageArray),
    ZSTANDIN_ARRAY_ENTRIES(HandleCodec, kShapeArray),
    ZSTANDIN_ARRAY_ENTRIES(HandleCodec, kFigureArray),
    ZSTANDIN_ARRAY_ENTRIES(HandleCodec, kShapeSegmentArray),
    ZSTANDIN_ARRAY_ENTRIES(HandleCodec, kEmbeddedImageArray),
    ZSTANDIN_ARRAY_ENTRIES(HandleCodec, kMakerNoteArray),
    ZSTANDIN_ARRAY_ENTRIES(HandleCodec, kRasterizationArray),
    ZSTANDIN_ARRAY_ENTRIES_WITH(InterfaceCodec, kMaskingLayerArray, SqGetItemNoCheckInto),
    ZSTANDIN_ARRAY_ENTRIES_WITH(InterfaceCodec, kCreatorArray, SqGetItemNoCheckInto),
    ZSTANDIN_ARRAY_ENTRIES_WITH(InterfaceCodec, kExporterArray, SqGetItemNoCheckInto),
    ZSTANDIN_ARRAY_ENTRIES_WITH(InterfaceCodec, kLoaderArray, SqGetItemNoCheckInto),
    ZSTANDIN_ARRAY_ENTRIES(HandleCodec, kTiffFrameArray),
    ZSTANDIN_ARRAY_ENTRIES_WITH(InterfaceCodec, kGifBlockArray, SqGetItemNoCheckInto),
    ZSTANDIN_ARRAY_ENTRIES(UInt8s, kEmfPointArray),
    ZSTANDIN_ARRAY_ENTRIES(Int32s, kSampleFormatsArray),
    ZSTANDIN_CLASS_BUILTIN(kObjectArray, btp_IsAssignable),
    ZSTANDIN_CLASS_BUILTIN(kColorMapArray, btp_IsAssignable),
    ZSTANDIN_CLASS_BUILTIN(kIntRangeArray, btp_IsAssignable),
    ZSTANDIN_CLASS_BUILTIN(kRasterImageArray, btp_IsAssignable),
    ZSTANDIN_CLASS_BUILTIN(kTiffTagsArray, btp_IsAssignable),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

namespace {

constexpr const char *kArrayPrefix = "Zorvik.Tiblor.Generic.SiApiArray_";

// The generic code an array of `owner` belongs to.  An input-only array's
// code has no enumerable: its arrays, only ever passed in, are never
// enumerated, and get a code of their own.
const GenericCode &code_of(const GenericArrayClass &owner) {
    const char *code = owner.name + std::char_traits<char>::length(kArrayPrefix);
    if (const GenericCode *served = find_generic_code(code)) {
        return *served;
    }
    static std::map<const GenericArrayClass *, GenericCode> input_only;
    return input_only.try_emplace(&owner, GenericCode{code, owner.element_type, GenericForm::Handle, nullptr, nullptr})
        .first->second;
}

} // namespace

std::shared_ptr<GenericArray> new_generic_array(const std::string &code, size_t length) {
    for (const GenericArrayClass *owner : kClasses) {
        if (kArrayPrefix + code == owner->name) {
            return std::make_shared<GenericArray>(*owner, code_of(*owner), length);
        }
    }
    return nullptr;
}

} // namespace zstandin

using zstandin::GenericArray;

void *zstandin_generic_array_new(const char *code, int64_t length) {
    std::shared_ptr<GenericArray> array = length < 0 ? nullptr : zstandin::new_generic_array(code, size_t(length));
    return array ? zstandin::handles().add(array) : nullptr;
}

int32_t zstandin_generic_array_decline_after(const void *array, int32_t count) {
    zstandin::HandleState state;
    auto self = std::dynamic_pointer_cast<GenericArray>(zstandin::handles().find(array, state));
    if (!self) {
        return -1;
    }
    self->decline_after = count;
    return 0;
}
