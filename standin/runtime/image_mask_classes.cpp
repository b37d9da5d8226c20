// The magic wand and the bit masks it makes: MagicWandSettings keeps its
// seed point where the model's property reads it, MagicWandTool.Select and
// RasterImageExtension.SelectMask flood a mask from it (runtime/bit_mask.h),
// and the masks answer the ImageMask entries and combine with each other.
#include "standin/runtime/bit_mask.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/reverse_driver.h"

namespace zstandin {

namespace {

#define ZSTANDIN_WAND_NS "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_MagicWand."
// clang-format off
constexpr ManagedClass kImageMaskClass{ZSTANDIN_WAND_NS "WrpNs_ImageMasks.WrpCs_ImageMas_A6357EED", "Zorvik.Imaging.MagicWand.ImageMasks.ImageMask"};
constexpr ManagedClass kImageBitMaskClass{ZSTANDIN_WAND_NS "WrpNs_ImageMasks.WrpCs_ImageBit_990B3B39", "Zorvik.Imaging.MagicWand.ImageMasks.ImageBitMask", &kImageMaskClass};
constexpr ManagedClass kSettingsClass{ZSTANDIN_WAND_NS "WrpCs_MagicWan_85775462", "Zorvik.Imaging.MagicWand.MagicWandSettings"};
constexpr ManagedClass kToolClass{ZSTANDIN_WAND_NS "WrpCs_MagicWan_00EF232A", "Zorvik.Imaging.MagicWand.MagicWandTool"};
constexpr ManagedClass kExtensionClass{ZSTANDIN_WAND_NS "WrpCs_RasterIm_A03B68AD", "Zorvik.Imaging.MagicWand.RasterImageExtension"};
// clang-format on
#undef ZSTANDIN_WAND_NS

class BitMaskObject : public ManagedObject {
  public:
    explicit BitMaskObject(BitMask mask) : mask(std::move(mask)) {}

    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kImageBitMaskClass); }

    BitMask mask;
};

void *new_mask_handle(const std::optional<BitMask> &mask) {
    return mask ? handles().add(std::make_shared<BitMaskObject>(*mask)) : nullptr;
}

// operation(mask) on the bit mask behind `self`, guarded.
template <typename Operation> auto on_mask(const ManagedCall &call, const void *self, Operation operation) {
    return guarded([&] { return operation(instance_of<BitMaskObject>(call, self, kImageMaskClass)->mask); });
}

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

BitMask selected(const ManagedCall &call, const void *source, const void *settings) {
    std::shared_ptr<RasterImage> image = required_argument<RasterImage>(call, source, kRasterImageClass, "source");
    std::shared_ptr<ModelObject> model = class_instance<ModelObject>(call, required_handle(settings, "settings"),
                                                                     kSettingsClass);
    const WandSettings wand{boxed_field<Point>(*model, "get_Point"), number_field(*model, "get_Threshold"),
                            number_field(*model, "get_DirectionalMode") == 1,
                            boxed_field<Rectangle>(*model, "get_AreaOfInterest")};
    return magic_wand(*image, wand);
}

void *call_000_Select(void *source, void *settings) {
    ManagedCall call(kToolClass.name, __func__);
    return new_mask_handle(guarded([&] { return selected(call, source, settings); }));
}

void *call_000_SelectMask(void *source, void *settings) {
    ManagedCall call(kExtensionClass.name, __func__);
    return new_mask_handle(guarded([&] { return selected(call, source, settings); }));
}

// ---- the masks ----

void *ctor_000_ImageBitMask(int32_t width, int32_t height) {
    ManagedCall call(kImageBitMaskClass.name, __func__);
    return new_mask_handle(guarded([&] {
        check_image_size(width, height);
        return BitMask(width, height);
    }));
}

int32_t call_000_Get(void *self, int32_t x, int32_t y) {
    ManagedCall call(kImageMaskClass.name, __func__);
    return truth(on_mask(call, self, [=](BitMask &mask) { return mask.get(x, y); }));
}

int32_t call_000_IsOpaque(void *self, int32_t x, int32_t y) {
    ManagedCall call(kImageMaskClass.name, __func__);
    return truth(on_mask(call, self, [=](BitMask &mask) { return mask.get(x, y); }));
}

int32_t call_000_IsTransparent(void *self, int32_t x, int32_t y) {
    ManagedCall call(kImageMaskClass.name, __func__);
    return truth(on_mask(call, self, [=](BitMask &mask) { return !mask.get(x, y); }));
}

uint8_t call_000_GetByteOpacity(void *self, int32_t x, int32_t y) {
    ManagedCall call(kImageMaskClass.name, __func__);
    return or_default(on_mask(call, self, [=](BitMask &mask) { return uint8_t(mask.get(x, y) ? 255 : 0); }));
}

void call_000_SetMaskPixel(void *self, int32_t x, int32_t y, int32_t value) {
    ManagedCall call(kImageBitMaskClass.name, __func__);
    on_mask(call, self, [=](BitMask &mask) { mask.set(x, y, value != 0); });
}

int32_t get_Width(void *self) {
    ManagedCall call(kImageMaskClass.name, __func__);
    return or_default(on_mask(call, self, [](BitMask &mask) { return mask.width(); }));
}

int32_t get_Height(void *self) {
    ManagedCall call(kImageMaskClass.name, __func__);
    return or_default(on_mask(call, self, [](BitMask &mask) { return mask.height(); }));
}

template <const ManagedClass &C> void *get_SelectionBounds(void *self) {
    ManagedCall call(C.name, "get_SelectionBounds");
    return new_value_handle<Rectangle>(on_mask(call, self, [](BitMask &mask) { return mask.selection_bounds(); }));
}

// Pixels outside the selection become fully transparent.
void call_000_ApplyTo(void *self, void *image) {
    ManagedCall call(kImageMaskClass.name, __func__);
    on_mask(call, self, [&](BitMask &mask) {
        std::shared_ptr<RasterImage> target = required_argument<RasterImage>(call, image, kRasterImageClass, "image");
        for (int32_t y = 0; y < target->height(); ++y) {
            for (int32_t x = 0; x < target->width(); ++x) {
                if (!mask.get(x, y)) {
                    target->set_pixel(x, y, target->pixel(x, y) & 0x00FFFFFFu);
                }
            }
        }
    });
}

constexpr char kUnion[] = "call_000_Union", kSubtract[] = "call_000_Subtract", kIntersect[] = "call_000_Intersect",
               kExclusiveDisjunction[] = "call_000_ExclusiveDisjunction";

template <MaskOperation Op, const char *Entry> void *with_mask(void *self, void *other) {
    ManagedCall call(kImageMaskClass.name, Entry);
    return new_mask_handle(on_mask(call, self, [&](BitMask &mask) {
        return mask.combined(required_argument<BitMaskObject>(call, other, kImageMaskClass, "mask")->mask, Op);
    }));
}

void *call_000_Invert(void *self) {
    ManagedCall call(kImageMaskClass.name, __func__);
    return new_mask_handle(on_mask(call, self, [](BitMask &mask) { return mask.inverted(); }));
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

// Every pixel's alpha becomes the mask's opacity there: a bit mask's, or a
// Python implementation's.
void call_000_ApplyMask(void *image, const VariantArg *mask) {
    ManagedCall call(kExtensionClass.name, __func__);
    guarded([&] {
        std::shared_ptr<RasterImage> target = required_argument<RasterImage>(call, image, kRasterImageClass, "image");
        if (mask == nullptr || mask->value == nullptr) {
            throw null_argument("mask");
        }
        std::shared_ptr<BitMaskObject> bits;
        if (mask->kind <= 1) {
            bits = instance_of<BitMaskObject>(call, mask->value, kImageMaskClass);
        }
        for (int32_t y = 0; y < target->height(); ++y) {
            for (int32_t x = 0; x < target->width(); ++x) {
                const uint32_t opacity = bits ? (bits->mask.get(x, y) ? 255u : 0u)
                                              : python_opacity(static_cast<PyObject *>(mask->value), x, y);
                target->set_pixel(x, y, (target->pixel(x, y) & 0x00FFFFFFu) | opacity << 24);
            }
        }
    });
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kSettingsClass.name, ctor_000_MagicWandSettings),
    ZSTANDIN_METHOD(kSettingsClass.name, ctor_001_MagicWandSettings),
    ZSTANDIN_METHOD(kToolClass.name, call_000_Select),
    ZSTANDIN_METHOD(kExtensionClass.name, call_000_SelectMask),
    ZSTANDIN_METHOD(kExtensionClass.name, call_000_ApplyMask),
    ZSTANDIN_METHOD(kImageBitMaskClass.name, ctor_000_ImageBitMask),
    ZSTANDIN_METHOD(kImageBitMaskClass.name, call_000_SetMaskPixel),
    ZSTANDIN_METHOD(kImageMaskClass.name, call_000_Get),
    ZSTANDIN_METHOD(kImageMaskClass.name, call_000_IsOpaque),
    ZSTANDIN_METHOD(kImageMaskClass.name, call_000_IsTransparent),
    ZSTANDIN_METHOD(kImageMaskClass.name, call_000_GetByteOpacity),
    ZSTANDIN_METHOD(kImageMaskClass.name, get_Width),
    ZSTANDIN_METHOD(kImageMaskClass.name, get_Height),
    ZSTANDIN_METHOD(kImageMaskClass.name, call_000_ApplyTo),
    ZSTANDIN_METHOD(kImageMaskClass.name, call_000_Invert),
    {kImageMaskClass.name, "get_SelectionBounds", reinterpret_cast<void *>(&get_SelectionBounds<kImageMaskClass>)},
    {kImageBitMaskClass.name, "get_SelectionBounds", reinterpret_cast<void *>(&get_SelectionBounds<kImageBitMaskClass>)},
    {kImageMaskClass.name, kUnion, reinterpret_cast<void *>(&with_mask<MaskOperation::union_of, kUnion>)},
    {kImageMaskClass.name, kSubtract, reinterpret_cast<void *>(&with_mask<MaskOperation::subtract, kSubtract>)},
    {kImageMaskClass.name, kIntersect, reinterpret_cast<void *>(&with_mask<MaskOperation::intersect, kIntersect>)},
    {kImageMaskClass.name, kExclusiveDisjunction,
     reinterpret_cast<void *>(&with_mask<MaskOperation::exclusive_disjunction, kExclusiveDisjunction>)},
};

const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, kMethods,
                                       sizeof kMethods / sizeof kMethods[0]});

} // namespace

} // namespace zstandin
