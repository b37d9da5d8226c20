// Frame alignment and HDR merging over a series of images, answered by what
// a test can check: FrameAligner one offset per image, none for the
// standard image of the options and (0, 0) for the others; HdrProcessor the
// images' widths.  The images arrive as a RasterImage[] array, or as a
// Python list or sequence whose items are read through the module's typed
// tables of the array's code; what the last call was handed is kept for the
// control API (its kind and value word, no reference).
#include <cstdint>
#include <memory>
#include <vector>

#include "standin/control_api.h"
#include "standin/runtime/boxed_value.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_array_codecs.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/generic_list_classes.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/python_typed_items.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kAlignerClass = kManaged_9A8426CF;
constexpr ManagedClass kHdrClass = kManaged_E58304F9;
constexpr const char *kImagesCode = "FB027BCC";
constexpr const char *kImagesType = "Zorvik.Imaging.RasterImage[]";
// The argument kinds that images_read sends through the typed Python tables; other kinds are
// treated as a managed array.
constexpr uint32_t kPythonList = 2, kPythonSequence = 3;

// A kind of -1 means that no call has handed over images yet. The value is kept as an integer
// because the object may be gone by the time it is read; it serves for comparison, not for access.
struct Handed {
    int32_t kind = -1;
    uint64_t value = 0;
};
// One record for both processors, so a later call of either replaces it.
Handed g_last_images;

// Builds the fault without throwing it; the callers write the throw.
ManagedFault null_argument(const char *parameter) {
    return {"System.ArgumentNullException", std::string("Value cannot be null. (Parameter '") + parameter + "')"};
}

// The images, null ones included.
std::vector<std::shared_ptr<ManagedObject>> images_read(const ManagedCall &call, const VariantArg *images) {
    // Recorded before any check, so even an argument that is then refused can be seen through the
    // control API.
    g_last_images = {static_cast<int32_t>(images->kind), reinterpret_cast<uintptr_t>(images->value)};
    if (images->kind != kPythonList && images->kind != kPythonSequence) {
        if (images->value == nullptr) {
            throw null_argument("images");
        }
        auto elements = array_elements(call, images, kImagesType);
        // An empty optional means that the error was raised during reading, so AlreadyRaised just
        // unwinds and adds no second fault.
        if (!elements) {
            throw AlreadyRaised{};
        }
        return *elements;
    }
    const GenericCode *code = find_input_only_code(kImagesCode);
    if (code == nullptr) {
        throw ManagedFault{"System.NotSupportedException", "The stand-in reads no Python sequence of RasterImage."};
    }
    std::optional<std::vector<GenericItem>> items = typed_python_items(call, *code, *images);
    if (!items) {
        throw AlreadyRaised{};
    }
    std::vector<std::shared_ptr<ManagedObject>> found;
    for (const GenericItem &item : *items) {
        // An item that holds something other than an object becomes null instead of being skipped,
        // which keeps the positions equal to those of the input.
        const auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&item.value);
        found.push_back(object != nullptr ? *object : nullptr);
    }
    return found;
}

// The images, null ones included; none disposed, once all are read.
std::vector<std::shared_ptr<ManagedObject>> images_of(const ManagedCall &call, const VariantArg *images) {
    std::vector<std::shared_ptr<ManagedObject>> found = images_read(call, images);
    for (const std::shared_ptr<ManagedObject> &image : found) {
        // Nulls pass here because the callers differ: aligner_process counts them as images, while
        // hdr_process refuses them.
        if (image) {
            require_live(*image);
        }
    }
    return found;
}

// Both processors call this after images_of, so when both arguments are bad the fault about the
// images is the one reported.
std::shared_ptr<ManagedObject> options_of(const ManagedCall &call, const void *options) {
    if (options == nullptr) {
        throw null_argument("options");
    }
    std::shared_ptr<ManagedObject> object = call.instance(options);
    if (!object) {
        throw AlreadyRaised{};
    }
    return object;
}

void *aligner_process(const VariantArg *images, void *options) {
    // The method name is written out because the function's own name differs from it, and __func__
    // would report the wrong one.
    ManagedCall call(kAlignerClass.name, "call_000_Process");
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::vector<std::shared_ptr<ManagedObject>> found = images_of(call, images);
               const int32_t standard =
                   number_of<int32_t>(property_field(*options_of(call, options), "get_StandardImageIndex", false));
               std::shared_ptr<GenericList> offsets = new_generic_list("78C1ECB3");
               if (!offsets) {
                   throw ManagedFault{"System.InvalidOperationException", "no list of nullable points"};
               }
               for (size_t i = 0; i < found.size(); ++i) {
                   // Compared as int64_t, so a negative index matches no image. Three images with
                   // a standard index of 1 give (0, 0), null, (0, 0); an index of -1 or 3 gives
                   // (0, 0) three times.
                   offsets->items.push_back(static_cast<int64_t>(i) == standard
                                                ? GenericItem{}
                                                : GenericItem{std::make_shared<BoxedValue<Point>>(Point{0, 0})});
               }
               return handles().add(offsets);
           })
        .value_or(nullptr);
}

void *hdr_process(const VariantArg *images, void *options) {
    ManagedCall call(kHdrClass.name, "call_000_Process");
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::vector<std::shared_ptr<ManagedObject>> found = images_of(call, images);
               // Called for its checks alone; the options do not influence the widths.
               options_of(call, options);
               std::shared_ptr<GenericArray> widths = new_generic_array("1C150A13", found.size());
               if (!widths) {
                   throw ManagedFault{"System.InvalidOperationException", "no Int32 array"};
               }
               for (size_t i = 0; i < found.size(); ++i) {
                   // Refused only here, after the options were checked, so null options are
                   // reported ahead of a null image.
                   if (!found[i]) {
                       throw null_argument("images");
                   }
                   // The pointer form of dynamic_cast gives null for another type, which lets the
                   // fault name the actual type in the managed wording.
                   auto *image = dynamic_cast<RasterImage *>(found[i].get());
                   if (image == nullptr) {
                       throw ManagedFault{"System.InvalidCastException",
                                          "Unable to cast object of type '" + found[i]->runtime_type()->full_name() +
                                              "' to type 'Zorvik.Imaging.RasterImage'."};
                   }
                   widths->items[i] = number_item(image->width());
               }
               // Reached only when every width is stored, so a fault midway hands out no partly
               // filled array.
               return handles().add(widths);
           })
        .value_or(nullptr);
}

// Both functions serve a method of the same name on different classes, so the names and addresses
// are listed by hand.
const MethodEntry kMethods[] = {
    {kAlignerClass.name, "call_000_Process", entry_address<&aligner_process>},
    {kHdrClass.name, "call_000_Process", entry_address<&hdr_process>},
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin

// Writes through `value` unconditionally, so it must not be null. Before the first call it gives 0
// and returns -1.
int32_t zstandin_last_photo_images(uint64_t *value) {
    *value = zstandin::g_last_images.value;
    return zstandin::g_last_images.kind;
}
