// The managed wrapper class of ImageResizeSettings: a settings object whose
// mode the resize entries taking settings follow.
#include "standin/runtime/image_entries.h"
#include "standin/runtime/resize_settings.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kImageResizeSettingsClass.name;
using Setting = int32_t ImageResizeSettings::*;

int32_t read_setting(const char *method, const void *self, Setting setting) {
    ManagedCall call(kClass, method);
    return or_default(guarded(
        [&] { return instance_of<ImageResizeSettings>(call, self, kImageResizeSettingsClass).get()->*setting; }));
}

void write_setting(const char *method, const void *self, Setting setting, int32_t value) {
    ManagedCall call(kClass, method);
    guarded([&] { instance_of<ImageResizeSettings>(call, self, kImageResizeSettingsClass).get()->*setting = value; });
}

void *ctor_000_ImageResizeSettings() {
    ManagedCall call(kClass, __func__);
    return call.intercepted() ? nullptr : handles().add(std::make_shared<ImageResizeSettings>());
}

// clang-format off
int32_t get_EntriesCount(void *self) { return read_setting(__func__, self, &ImageResizeSettings::entries_count); }
void set_EntriesCount(void *self, int32_t value) { write_setting(__func__, self, &ImageResizeSettings::entries_count, value); }
int32_t get_Mode(void *self) { return read_setting(__func__, self, &ImageResizeSettings::mode); }
void set_Mode(void *self, int32_t value) { write_setting(__func__, self, &ImageResizeSettings::mode, value); }
int32_t get_FilterType(void *self) { return read_setting(__func__, self, &ImageResizeSettings::filter_type); }
void set_FilterType(void *self, int32_t value) { write_setting(__func__, self, &ImageResizeSettings::filter_type, value); }
int32_t get_ColorQuantizationMethod(void *self) { return read_setting(__func__, self, &ImageResizeSettings::color_quantization_method); }
void set_ColorQuantizationMethod(void *self, int32_t value) { write_setting(__func__, self, &ImageResizeSettings::color_quantization_method, value); }
int32_t get_ColorCompareMethod(void *self) { return read_setting(__func__, self, &ImageResizeSettings::color_compare_method); }
void set_ColorCompareMethod(void *self, int32_t value) { write_setting(__func__, self, &ImageResizeSettings::color_compare_method, value); }
// clang-format on

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_ImageResizeSettings),
    ZSTANDIN_METHOD(kClass, get_EntriesCount),
    ZSTANDIN_METHOD(kClass, set_EntriesCount),
    ZSTANDIN_METHOD(kClass, get_Mode),
    ZSTANDIN_METHOD(kClass, set_Mode),
    ZSTANDIN_METHOD(kClass, get_FilterType),
    ZSTANDIN_METHOD(kClass, set_FilterType),
    ZSTANDIN_METHOD(kClass, get_ColorQuantizationMethod),
    ZSTANDIN_METHOD(kClass, set_ColorQuantizationMethod),
    ZSTANDIN_METHOD(kClass, get_ColorCompareMethod),
    ZSTANDIN_METHOD(kClass, set_ColorCompareMethod),
    ZSTANDIN_CLASS_BUILTINS(kImageResizeSettingsClass),
};

const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, kMethods,
                                       sizeof kMethods / sizeof kMethods[0]});

} // namespace

} // namespace zstandin
