// The magic wand and the bit masks: MagicWandSettings keeps its seed point
// where the model's property reads it, MagicWandTool.Select and
// RasterImageExtension.SelectMask flood a mask from it
// (runtime/opacity_mask.h), and ImageMask's entries answer for every mask
// derived from it: queries, crops, the algebra with another mask or with a
// new selection, feathering and applying.
#include "standin/runtime/mask_entries.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/reverse_driver.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

// clang-format off
constexpr ManagedClass kSettingsClass = kManaged_85775462;
constexpr ManagedClass kToolClass = kManaged_00EF232A;
constexpr ManagedClass kExtensionClass = kManaged_A03B68AD;
// clang-format on

using ImageMaskMembers = MaskMembers<kImageMaskClass, kImageBitMaskClass>;

// ---- the settings ----

void *new_settings(const ManagedCall &call, const std::optional<Point> &seed) {
    const ModelClass *owner = model_class_named(kSettingsClass.name);
    if (call.intercepted() || owner == nullptr || !seed) {
        return nullptr;
    }
    std::shared_ptr<ModelObject> object = new_model_object(*owner);
    property_field(*object, "get_Point", true)->object = std::make_shared<BoxedValue<Point>>(*seed);
    return handles().add(object);
}

void *ctor_000_MagicWandSettings(const VariantArg *point) {
    ManagedCall call(kSettingsClass.name, __func__);
    return new_settings(call, call.intercepted() ? std::nullopt : argument_value<Point>(call, point));
}

void *ctor_001_MagicWandSettings(int32_t x, int32_t y) {
    ManagedCall call(kSettingsClass.name, __func__);
    return new_settings(call, Point{x, y});
}

template <typename V> V boxed_field(ModelObject &settings, const char *entry) {
    ModelField *field = property_field(settings, entry, false);
    auto box = field != nullptr ? std::dynamic_pointer_cast<BoxedValue<V>>(field->object) : nullptr;
    return box ? box->value : V{};
}

int32_t number_field(ModelObject &settings, const char *entry) {
    ModelField *field = property_field(settings, entry, false);
    return field != nullptr ? static_cast<int32_t>(field->bits) : 0;
}

// The wand's selection on the image with the settings (null:
// System.ArgumentNullException).
OpacityMask selected(const ManagedCall &call, RasterImage &image, const void *settings) {
    std::shared_ptr<ModelObject> model =
        class_instance<ModelObject>(call, required_handle(settings, "settings"), kSettingsClass);
    const WandSettings wand{boxed_field<Point>(*model, "get_Point"), number_field(*model, "get_Threshold"),
                            number_field(*model, "get_DirectionalMode") == 1,
                            boxed_field<Rectangle>(*model, "get_AreaOfInterest")};
    return magic_wand(image, wand);
}

// The image argument (null: System.ArgumentNullException naming it).
std::shared_ptr<RasterImage> image_argument(const ManagedCall &call, const void *image, const char *parameter) {
    return required_argument<RasterImage>(call, image, kRasterImageClass, parameter);
}

// A selection of the wand keeps the image it was made over.
template <const ManagedClass &C> void *select(const char *entry, void *source, void *settings) {
    ManagedCall call(C.name, entry);
    return guarded([&] {
               std::shared_ptr<RasterImage> image = image_argument(call, source, "source");
               return new_mask_handle(selected(call, *image, settings), kImageBitMaskClass, image);
           })
        .value_or(nullptr);
}

void *call_000_Select(void *source, void *settings) { return select<kToolClass>(__func__, source, settings); }
void *call_000_SelectMask(void *source, void *settings) { return select<kExtensionClass>(__func__, source, settings); }

// ---- the masks ----

void *ctor_000_ImageBitMask(int32_t width, int32_t height) {
    ManagedCall call(kImageBitMaskClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return new_mask_handle(guarded([&] { return OpacityMask(width, height); }), kImageBitMaskClass);
}

// A mask of the image's size, nothing selected, over the image.
void *ctor_001_ImageBitMask(void *image) {
    ManagedCall call(kImageBitMaskClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<RasterImage> source = image_argument(call, image, "image");
               return new_mask_handle(OpacityMask(source->width(), source->height()), kImageBitMaskClass, source);
           })
        .value_or(nullptr);
}

int32_t call_000_Get(void *self, int32_t x, int32_t y) {
    ManagedCall call(kImageMaskClass.name, __func__);
    return truth(on_mask(call, self, kImageMaskClass, [=](MaskObject &mask) { return mask.mask.selected(x, y); }));
}

void call_000_SetMaskPixel(void *self, int32_t x, int32_t y, int32_t value) {
    ManagedCall call(kImageBitMaskClass.name, __func__);
    on_mask(call, self, kImageBitMaskClass, [=](MaskObject &mask) { mask.mask.set(x, y, value != 0 ? kOpaque : 0); });
}

// A grayscale mask of the selection's opacities, each the mean of the
// square of the settings' size about it; FeatheringMode NONE (0) keeps them.
void *call_000_GetFeathered(void *self, void *settings) {
    ManagedCall call(kImageMaskClass.name, __func__);
    return guarded([&] {
               MaskObject &mask = *class_instance<MaskObject>(call, self, kImageMaskClass);
               ModelObject &chosen =
                   *class_instance<ModelObject>(call, required_handle(settings, "settings"), kFeatheringSettingsClass);
               const int32_t size = number_field(chosen, "get_Size");
               if (size < 0) {
                   throw ManagedFault{"System.ArgumentOutOfRangeException",
                                      "The feathering size must not be negative. (Parameter 'Size')"};
               }
               const bool none = number_field(chosen, "get_Mode") == 0;
               return new_mask_handle(none ? mask.mask : mask.mask.feathered(size), kGrayscaleMaskClass, mask.source);
           })
        .value_or(nullptr);
}

constexpr char kUnion0[] = "call_000_Union", kSubtract0[] = "call_000_Subtract", kIntersect0[] = "call_000_Intersect",
               kExclusive0[] = "call_000_ExclusiveDisjunction";
constexpr char kUnion1[] = "call_001_Union", kSubtract1[] = "call_001_Subtract", kIntersect1[] = "call_001_Intersect",
               kExclusive1[] = "call_001_ExclusiveDisjunction";
constexpr char kUnion2[] = "call_002_Union", kSubtract2[] = "call_002_Subtract", kIntersect2[] = "call_002_Intersect",
               kExclusive2[] = "call_002_ExclusiveDisjunction";

// With a new selection of the wand on the mask's own image.
template <MaskOperation Op, const char *Entry> void *with_selection(void *self, void *settings) {
    ManagedCall call(kImageMaskClass.name, Entry);
    return ImageMaskMembers::new_mask(call, self, [&](MaskObject &mask) {
        if (!mask.source) {
            throw ManagedFault{"System.InvalidOperationException", "The mask has no source image."};
        }
        return mask.mask.combined(selected(call, *mask.source, settings), Op);
    });
}

// With a new selection of the wand on the image given.
template <MaskOperation Op, const char *Entry> void *with_image_selection(void *self, void *image, void *settings) {
    ManagedCall call(kImageMaskClass.name, Entry);
    return ImageMaskMembers::new_mask(call, self, [&](MaskObject &mask) {
        return mask.mask.combined(selected(call, *image_argument(call, image, "image"), settings), Op);
    });
}

// ---- masks applied to an image ----

// The managed side reads a Python mask through its reverse entry, one pixel
// at a time; a failed reading raises its Python error.
uint8_t python_opacity(PyObject *mask, int32_t x, int32_t y) {
    static const int32_t position = reverse_position_named("rwpPy_mtfn_3717FD8A_IImageMask_000_get_byte_opacity");
    uint64_t words[2] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
    uint8_t opacity = 0;
    std::string failure;
    if (call_reverse_position(position, mask, words, kReverseSignatures[position].words, &opacity, sizeof opacity,
                              &failure) != 1) {
        throw ManagedFault{"Zorvik.Tiblor.Interop.PythonException", failure};
    }
    return opacity;
}

// Every pixel's alpha becomes the mask's opacity there: a managed mask's
// (bit or grayscale), or a Python implementation's.  A Python mask's code
// may change or dispose of the image: the pixels of the bounds it had are
// visited, each access checked.
void call_000_ApplyMask(void *image, const VariantArg *mask) {
    ManagedCall call(kExtensionClass.name, __func__);
    guarded([&] {
        std::shared_ptr<RasterImage> target = image_argument(call, image, "image");
        if (mask == nullptr || mask->value == nullptr) {
            throw null_argument("mask");
        }
        std::shared_ptr<MaskObject> managed;
        if (mask->kind <= 1) {
            managed = instance_of<MaskObject>(call, mask->value, kImageMaskClass);
        }
        const Rectangle bounds = target->bounds();
        for (int32_t y = 0; y < bounds.height; ++y) {
            for (int32_t x = 0; x < bounds.width; ++x) {
                const uint32_t opacity =
                    managed ? managed->mask.opacity(x, y) : python_opacity(static_cast<PyObject *>(mask->value), x, y);
                target->set_pixel(x, y, (target->pixel(x, y) & 0x00FFFFFFu) | opacity << 24);
            }
        }
    });
}

#define ZSTANDIN_IMAGE_MASK(fn) ZSTANDIN_MASK_MEMBER(kImageMaskClass, ImageMaskMembers, fn)
#define ZSTANDIN_MASK_OPERATION(form, Op, entry)                                                                       \
    { kImageMaskClass.name, entry, entry_address<&form<Op, entry>> }
#define ZSTANDIN_MASK_OPERATIONS(Op, entry0, entry1, entry2)                                                           \
    ZSTANDIN_MASK_OPERATION(ImageMaskMembers::with_mask, Op, entry0),                                                  \
        ZSTANDIN_MASK_OPERATION(with_selection, Op, entry1), ZSTANDIN_MASK_OPERATION(with_image_selection, Op, entry2)

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kSettingsClass.name, ctor_000_MagicWandSettings),
    ZSTANDIN_METHOD(kSettingsClass.name, ctor_001_MagicWandSettings),
    ZSTANDIN_METHOD(kToolClass.name, call_000_Select),
    ZSTANDIN_METHOD(kExtensionClass.name, call_000_SelectMask),
    ZSTANDIN_METHOD(kExtensionClass.name, call_000_ApplyMask),
    ZSTANDIN_METHOD(kImageBitMaskClass.name, ctor_000_ImageBitMask),
    ZSTANDIN_METHOD(kImageBitMaskClass.name, ctor_001_ImageBitMask),
    ZSTANDIN_METHOD(kImageBitMaskClass.name, call_000_SetMaskPixel),
    ZSTANDIN_DERIVED_MASK_MEMBERS(kImageBitMaskClass),
    ZSTANDIN_METHOD(kImageMaskClass.name, call_000_Get),
    ZSTANDIN_METHOD(kImageMaskClass.name, call_000_GetFeathered),
    ZSTANDIN_MASK_MEMBER(kImageMaskClass, DerivedMaskMembers<kImageMaskClass>, call_000_Inflate),
    ZSTANDIN_COPIED_MASK_MEMBERS(kImageMaskClass),
    ZSTANDIN_IMAGE_MASK(call_000_Crop),
    ZSTANDIN_IMAGE_MASK(call_001_Crop),
    ZSTANDIN_IMAGE_MASK(call_002_Crop),
    ZSTANDIN_IMAGE_MASK(call_000_IsOpaque),
    ZSTANDIN_IMAGE_MASK(call_000_IsTransparent),
    ZSTANDIN_IMAGE_MASK(call_000_GetByteOpacity),
    ZSTANDIN_IMAGE_MASK(call_000_Apply),
    ZSTANDIN_IMAGE_MASK(call_000_ApplyTo),
    ZSTANDIN_IMAGE_MASK(call_000_Invert),
    ZSTANDIN_IMAGE_MASK(get_Source),
    ZSTANDIN_IMAGE_MASK(get_Width),
    ZSTANDIN_IMAGE_MASK(get_Height),
    ZSTANDIN_IMAGE_MASK(get_Bounds),
    ZSTANDIN_MASK_OPERATIONS(MaskOperation::union_of, kUnion0, kUnion1, kUnion2),
    ZSTANDIN_MASK_OPERATIONS(MaskOperation::subtract, kSubtract0, kSubtract1, kSubtract2),
    ZSTANDIN_MASK_OPERATIONS(MaskOperation::intersect, kIntersect0, kIntersect1, kIntersect2),
    ZSTANDIN_MASK_OPERATIONS(MaskOperation::exclusive_disjunction, kExclusive0, kExclusive1, kExclusive2),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
