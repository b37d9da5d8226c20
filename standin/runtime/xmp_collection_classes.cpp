// The XMP collections: an XmpCollection or XmpArray is a list of IXmpType
// items of its own run-time type, which the list-interface and
// collection-interface classes of IXmpType serve (generic_list_classes.cpp);
// the module takes its sequence slots from those.  The items an XmpArray is
// made with are not kept; its other entries are the catalogue's defaults.
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "host/managed_abi.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

namespace {

constexpr const char *kCollection = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpColle_0680570F";
constexpr const char *kArray = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpArray_A133B6FB";
constexpr const char *kItemCode = "4559CA34";

// A new, empty collection of the class, as a handle; null after raising.
void *new_collection(const char *class_name, const char *method) {
    ManagedCall call(class_name, method);
    if (call.intercepted()) {
        return nullptr;
    }
    std::optional<void *> made = guarded([&] {
        const ModelClass *owner = model_class_named(class_name);
        const GenericCode *code = find_generic_code(kItemCode);
        if (owner == nullptr || code == nullptr) {
            throw ManagedFault{"System.TypeLoadException", std::string("no collection class ") + class_name};
        }
        return handles().add(std::make_shared<GenericList>(*code, class_type(*owner)));
    });
    return made ? *made : nullptr;
}

void *ctor_000_XmpCollection() { return new_collection(kCollection, __func__); }

void *ctor_000_XmpArray(int32_t, const VariantArg *) { return new_collection(kArray, __func__); }

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kCollection, ctor_000_XmpCollection),
    ZSTANDIN_METHOD(kArray, ctor_000_XmpArray),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
