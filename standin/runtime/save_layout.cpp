#include "standin/runtime/save_layout.h"

#include "standin/control_api.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/runtime_type.h"
#include "standin/runtime/text_out.h"

namespace zstandin {

namespace {

constexpr const char *kBmpOptions = "Zorvik.Imaging.ImageOptions.BmpOptions";

std::string &last_options() {
    static std::string &name = never_destroyed<std::string>();
    return name;
}

} // namespace

const PixelLayout *save_layout(const std::shared_ptr<ManagedObject> &options) {
    if (!options) {
        return nullptr;
    }
    last_options() = options->runtime_type()->full_name();
    auto model = std::dynamic_pointer_cast<ModelObject>(options);
    if (!model || last_options() != kBmpOptions) {
        return nullptr;
    }
    auto field = model->fields.find("BitsPerPixel");
    const int32_t bits = field != model->fields.end() ? static_cast<int32_t>(field->second.bits) : 0;
    if (bits == 0) {
        return nullptr;
    }
    const PixelLayout *layout = layout_of_bits(bits);
    if (layout == nullptr) {
        throw ManagedFault{"System.NotSupportedException",
                           "Bits per pixel " + std::to_string(bits) + " is not supported."};
    }
    return layout;
}

const std::string &last_save_options() { return last_options(); }

} // namespace zstandin

int64_t zstandin_last_save_options(char *buffer, int64_t size) {
    return zstandin::copy_text_out(zstandin::last_save_options(), buffer, size);
}
