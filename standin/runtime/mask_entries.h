// The entries the mask classes share, as members of templates over the
// class whose entries they are (so that the call log names it) and the
// class of the masks they make: ImageMask's make bit masks, and so do the
// overrides of its derived classes; ImageGrayscaleMask's make grayscale
// masks.
#ifndef ZORVIK_STANDIN_RUNTIME_MASK_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_MASK_ENTRIES_H

#include "standin/runtime/byte_result.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/mask_objects.h"
#include "standin/runtime/protocol_items.h"

namespace zstandin {

// operation(mask object) on the mask of class `owner` behind `self`, guarded.
template <typename Operation>
auto on_mask(const ManagedCall &call, const void *self, const ManagedClass &owner, Operation operation) {
    return guarded([&] { return operation(*class_instance<MaskObject>(call, self, owner)); });
}

// A mask argument of that class (null: System.ArgumentNullException).
inline const OpacityMask &mask_argument(const ManagedCall &call, const void *handle, const ManagedClass &owner) {
    return class_instance<MaskObject>(call, required_handle(handle, "mask"), owner)->mask;
}

// The members of every mask class whose objects keep an opacity per pixel
// (ImageMask, ImageGrayscaleMask).
template <const ManagedClass &C, const ManagedClass &Made> struct MaskMembers {
    template <typename Operation> static void *new_mask(const ManagedCall &call, void *self, Operation operation) {
        return new_mask_handle(on_mask(call, self, C, operation), Made);
    }
    static void *crop(const ManagedCall &call, void *self, const VariantArg *size, bool at_origin) {
        return new_mask(call, self, [&](MaskObject &mask) {
            if (!at_origin) {
                return mask.mask.cropped(structure_argument<Rectangle>(call, size));
            }
            const Size to = structure_argument<Size>(call, size);
            return mask.mask.cropped({0, 0, to.width, to.height});
        });
    }
    static void *call_000_Crop(void *self, const VariantArg *size) {
        ManagedCall call(C.name, __func__);
        return crop(call, self, size, true);
    }
    static void *call_001_Crop(void *self, int32_t width, int32_t height) {
        ManagedCall call(C.name, __func__);
        return new_mask(call, self, [=](MaskObject &mask) { return mask.mask.cropped({0, 0, width, height}); });
    }
    static void *call_002_Crop(void *self, const VariantArg *rectangle) {
        ManagedCall call(C.name, __func__);
        return crop(call, self, rectangle, false);
    }
    static int32_t call_000_IsOpaque(void *self, int32_t x, int32_t y) {
        ManagedCall call(C.name, __func__);
        return truth(on_mask(call, self, C, [=](MaskObject &mask) { return mask.mask.opacity(x, y) == kOpaque; }));
    }
    static int32_t call_000_IsTransparent(void *self, int32_t x, int32_t y) {
        ManagedCall call(C.name, __func__);
        return truth(on_mask(call, self, C, [=](MaskObject &mask) { return mask.mask.opacity(x, y) == 0; }));
    }
    static ByteResult call_000_GetByteOpacity(void *self, int32_t x, int32_t y) {
        ManagedCall call(C.name, __func__);
        return byte_result(on_mask(call, self, C, [=](MaskObject &mask) { return mask.mask.opacity(x, y); }));
    }
    static void call_000_Apply(void *self) {
        ManagedCall call(C.name, __func__);
        on_mask(call, self, C, [](MaskObject &mask) {
            if (!mask.source) {
                throw ManagedFault{"System.InvalidOperationException", "The mask has no source image."};
            }
            apply_mask(mask.mask, *mask.source);
        });
    }
    static void call_000_ApplyTo(void *self, void *image) {
        ManagedCall call(C.name, __func__);
        on_mask(call, self, C, [&](MaskObject &mask) {
            apply_mask(mask.mask, *required_argument<RasterImage>(call, image, kRasterImageClass, "image"));
        });
    }
    static void *call_000_Invert(void *self) {
        ManagedCall call(C.name, __func__);
        return new_mask(call, self, [](MaskObject &mask) { return mask.mask.inverted(); });
    }
    template <MaskOperation Op, const char *Entry> static void *with_mask(void *self, void *other) {
        ManagedCall call(C.name, Entry);
        return new_mask(call, self,
                        [&](MaskObject &mask) { return mask.mask.combined(mask_argument(call, other, C), Op); });
    }
    static void *get_Source(void *self) {
        ManagedCall call(C.name, __func__);
        return new_handle(on_mask(call, self, C, [](MaskObject &mask) { return mask.source; }));
    }
    static int32_t get_Width(void *self) {
        ManagedCall call(C.name, __func__);
        return or_default(on_mask(call, self, C, [](MaskObject &mask) { return mask.mask.width(); }));
    }
    static int32_t get_Height(void *self) {
        ManagedCall call(C.name, __func__);
        return or_default(on_mask(call, self, C, [](MaskObject &mask) { return mask.mask.height(); }));
    }
    static void *get_Bounds(void *self) {
        ManagedCall call(C.name, __func__);
        return new_value_handle<Rectangle>(on_mask(call, self, C, [](MaskObject &mask) {
            return Rectangle{0, 0, mask.mask.width(), mask.mask.height()};
        }));
    }
};

// The members every mask class has: a copy of its own class, handed out
// as the managed side's finished object, and the bounds of its selection.
template <const ManagedClass &C> struct CopiedMaskMembers {
    static PyObject *call_000_Clone(void *self) {
        ManagedCall call(C.name, __func__);
        auto copy = on_mask(call, self, C, [](MaskObject &mask) {
            return std::make_shared<MaskObject>(mask.mask, mask.owner(), mask.source);
        });
        return copy ? python_object_of(*copy) : nullptr;
    }
    static void *get_SelectionBounds(void *self) {
        ManagedCall call(C.name, __func__);
        return new_value_handle<Rectangle>(
            on_mask(call, self, C, [](MaskObject &mask) { return mask.mask.selection_bounds(); }));
    }
};

// What ImageMask's derived classes declare again: a crop to a rectangle and
// an inflation, both making bit masks.
template <const ManagedClass &C> struct DerivedMaskMembers : CopiedMaskMembers<C> {
    static void *call_000_Crop(void *self, const VariantArg *rectangle) {
        ManagedCall call(C.name, __func__);
        return MaskMembers<C, kImageBitMaskClass>::crop(call, self, rectangle, false);
    }
    static void *call_000_Inflate(void *self, int32_t size) {
        ManagedCall call(C.name, __func__);
        return MaskMembers<C, kImageBitMaskClass>::new_mask(call, self,
                                                            [=](MaskObject &mask) { return mask.mask.inflated(size); });
    }
};

} // namespace zstandin

#define ZSTANDIN_MASK_MEMBER(owner, members, fn)                                                                       \
    ::zstandin::MethodEntry { owner.name, #fn, ::zstandin::entry_address<&members::fn> }
// The rows of a class's copies and selection bounds, and of a derived
// class's overrides.
#define ZSTANDIN_COPIED_MASK_MEMBERS(owner)                                                                            \
    ZSTANDIN_MASK_MEMBER(owner, ::zstandin::CopiedMaskMembers<owner>, call_000_Clone),                                 \
        ZSTANDIN_MASK_MEMBER(owner, ::zstandin::CopiedMaskMembers<owner>, get_SelectionBounds)
#define ZSTANDIN_DERIVED_MASK_MEMBERS(owner)                                                                           \
    ZSTANDIN_COPIED_MASK_MEMBERS(owner),                                                                               \
        ZSTANDIN_MASK_MEMBER(owner, ::zstandin::DerivedMaskMembers<owner>, call_000_Crop),                             \
        ZSTANDIN_MASK_MEMBER(owner, ::zstandin::DerivedMaskMembers<owner>, call_000_Inflate)

#endif
