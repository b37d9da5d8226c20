// The SVG graphics and the resource keeper, where a test must see what the
// managed side made of a call.
//
// SvgGraphics2D.EndRecording hands out a new SvgImage, and an SvgImage's
// GetSvgObjects an array of one node whose SvgName is "svg"; one made for a
// size answers it as its width, height, size and bounds.  The managed
// resource keeper embeds an image exactly when it was given bytes of it: the
// by-reference flag's output is 1 for non-empty image data, and the call
// answers the suggested file name.
#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr const char *kGraphicsClass = kManaged_BC4F6E95.name;
constexpr const char *kSvgImageClass = kManaged_28FC7E3F.name;
constexpr const char *kSvgNodeClass = kManaged_149FBCA3.name;
constexpr const char *kKeeperClass = kManaged_B85D4759.name;
// The array of ZorvikSvgNode.
constexpr const char *kNodeArrayCode = "BAB6C6E4";

// The live object behind `self`; throws after raising.
void require_live_instance(const ManagedCall &call, const void *self) {
    if (!call.live_instance(self)) {
        throw AlreadyRaised{};
    }
}

void *call_000_EndRecording(void *self) {
    ManagedCall call(kGraphicsClass, __func__);
    return guarded([&] {
               require_live_instance(call, self);
               return handles().add(new_model_object(kSvgImageClass));
           })
        .value_or(nullptr);
}

// An image made for a size answers it as its width, height, size and bounds.
void *new_sized_image(const char *entry, int32_t width, int32_t height) {
    ManagedCall call(kSvgImageClass, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<ModelObject> image = new_model_object(kSvgImageClass);
               keep_model_image_size(*image, width, height);
               return handles().add(image);
           })
        .value_or(nullptr);
}
void *ctor_002_SvgImage(int32_t width, int32_t height) { return new_sized_image(__func__, width, height); }
void *ctor_003_SvgImage(void *, int32_t width, int32_t height) { return new_sized_image(__func__, width, height); }

void *call_000_GetSvgObjects(void *self) {
    ManagedCall call(kSvgImageClass, __func__);
    return guarded([&] {
               require_live_instance(call, self);
               std::shared_ptr<GenericArray> array = new_generic_array(kNodeArrayCode, 1);
               if (!array) {
                   throw ManagedFault{"System.InvalidOperationException",
                                      std::string("no array class of ") + kNodeArrayCode};
               }
               std::shared_ptr<ModelObject> node = new_model_object(kSvgNodeClass);
               node->fields["SvgName"].text = u"svg";
               array->items[0] = GenericItem{node};
               return handles().add(array);
           })
        .value_or(nullptr);
}

PyObject *keeper_OnImageResourceReady(void *self, void *image_data, int32_t, PyStringArg *suggested_file_name,
                                      int32_t, int32_t *use_embedded_image) {
    ManagedCall call(kKeeperClass, "call_000_OnImageResourceReady");
    return guarded([&] {
               require_live_instance(call, self);
               const auto *data = static_cast<const BytesArg *>(image_data);
               *use_embedded_image = data != nullptr && data->data != nullptr && data->length > 0 ? 1 : 0;
               ModelField name;
               if (suggested_file_name != nullptr && suggested_file_name->length >= 0) {
                   name.text = utf16_of_view(*suggested_file_name);
               }
               return text_of(&name);
           })
        .value_or(nullptr);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kGraphicsClass, call_000_EndRecording),
    ZSTANDIN_METHOD(kSvgImageClass, ctor_002_SvgImage),
    ZSTANDIN_METHOD(kSvgImageClass, ctor_003_SvgImage),
    ZSTANDIN_METHOD(kSvgImageClass, call_000_GetSvgObjects),
    {kKeeperClass, "call_000_OnImageResourceReady", entry_address<&keeper_OnImageResourceReady>},
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
