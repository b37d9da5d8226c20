// ImageGrayscaleMask: an opacity a pixel (runtime/opacity_mask.h), read and
// written as bytes, combined with other grayscale masks (the larger, this
// one less the other, the smaller, the difference) into grayscale masks.
#include "standin/runtime/mask_entries.h"
#include "standin/runtime/method_registry.h"

namespace zstandin {

namespace {

// A reference, not a copy, so kClass is the same object as the one named in the Members template
// arguments below.
constexpr const ManagedClass &kClass = kGrayscaleMaskClass;
using Members = MaskMembers<kGrayscaleMaskClass, kGrayscaleMaskClass>;

// The call object comes first, and an intercepted call returns null before any mask is built.
// Otherwise the mask is made inside guarded and its result goes straight to new_mask_handle, with
// no source image.
void *ctor_000_ImageGrayscaleMask(int32_t width, int32_t height) {
    ManagedCall call(kClass.name, __func__);
    return call.intercepted() ? nullptr : new_mask_handle(guarded([&] { return OpacityMask(width, height); }), kClass);
}

// A transparent mask of the image's size, over the image.
void *ctor_001_ImageGrayscaleMask(void *image) {
    ManagedCall call(kClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<RasterImage> source =
                   required_argument<RasterImage>(call, image, kRasterImageClass, "image");
               // Width and height are read from the resolved image, and the shared pointer is
               // handed on with the mask. When guarded yields no result, the entry returns null.
               return new_mask_handle(OpacityMask(source->width(), source->height()), kClass, source);
           })
        .value_or(nullptr);
}

// The coordinates are captured by value and used only once on_mask has found the mask behind self;
// byte_result turns what comes back, a value or none, into the returned form.
ByteResult call_000_Get(void *self, int32_t x, int32_t y) {
    ManagedCall call(kClass.name, __func__);
    return byte_result(on_mask(call, self, kClass, [=](MaskObject &mask) { return mask.mask.opacity(x, y); }));
}

void call_000_Set(void *self, int32_t x, int32_t y, uint8_t value) {
    ManagedCall call(kClass.name, __func__);
    on_mask(call, self, kClass, [=](MaskObject &mask) { mask.mask.set(x, y, value); });
}

// Named arrays, because a string literal cannot be a template argument while an array with static
// storage can.
constexpr char kUnion[] = "call_000_Union", kSubtract[] = "call_000_Subtract", kIntersect[] = "call_000_Intersect",
               kExclusiveDisjunction[] = "call_000_ExclusiveDisjunction";

#define ZSTANDIN_GRAYSCALE(fn) ZSTANDIN_MASK_MEMBER(kClass, Members, fn)
// The entry name is used twice, for the table row and for the with_mask instantiation, so the
// registered name and the template's name cannot differ.
#define ZSTANDIN_GRAYSCALE_OPERATION(Op, entry)                                                                        \
    { kClass.name, entry, entry_address<&Members::with_mask<Op, entry>> }

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass.name, ctor_000_ImageGrayscaleMask),
    ZSTANDIN_METHOD(kClass.name, ctor_001_ImageGrayscaleMask),
    ZSTANDIN_METHOD(kClass.name, call_000_Get),
    ZSTANDIN_METHOD(kClass.name, call_000_Set),
    ZSTANDIN_COPIED_MASK_MEMBERS(kGrayscaleMaskClass),
    ZSTANDIN_GRAYSCALE(call_000_Crop),
    ZSTANDIN_GRAYSCALE(call_001_Crop),
    ZSTANDIN_GRAYSCALE(call_002_Crop),
    ZSTANDIN_GRAYSCALE(call_000_IsOpaque),
    ZSTANDIN_GRAYSCALE(call_000_IsTransparent),
    ZSTANDIN_GRAYSCALE(call_000_GetByteOpacity),
    ZSTANDIN_GRAYSCALE(call_000_Apply),
    ZSTANDIN_GRAYSCALE(call_000_ApplyTo),
    ZSTANDIN_GRAYSCALE(call_000_Invert),
    ZSTANDIN_GRAYSCALE(get_Source),
    ZSTANDIN_GRAYSCALE(get_Width),
    ZSTANDIN_GRAYSCALE(get_Height),
    ZSTANDIN_GRAYSCALE(get_Bounds),
    ZSTANDIN_GRAYSCALE_OPERATION(MaskOperation::union_of, kUnion),
    ZSTANDIN_GRAYSCALE_OPERATION(MaskOperation::subtract, kSubtract),
    ZSTANDIN_GRAYSCALE_OPERATION(MaskOperation::intersect, kIntersect),
    ZSTANDIN_GRAYSCALE_OPERATION(MaskOperation::exclusive_disjunction, kExclusiveDisjunction),
};

// Defined after kMethods, since objects in one source file are initialised in the order of their
// definitions.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
