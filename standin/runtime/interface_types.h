// Managed interfaces of the root image model and the stand-in's types that
// implement them, so that the builtins of an interface's wrapper class answer
// by the run-time type of the object, as the class builtins do
// (runtime/class_builtins.h).  An interface names the interface it derives
// from; a type implementing it implements that one too.
#ifndef ZORVIK_STANDIN_RUNTIME_INTERFACE_TYPES_H
#define ZORVIK_STANDIN_RUNTIME_INTERFACE_TYPES_H

#include <initializer_list>
#include <memory>

#include "standin/runtime/class_builtins.h"

namespace zstandin {

struct ManagedInterface {
    const char *name;                       // the wrapper class
    const char *type_name;                  // the managed interface
    const ManagedInterface *base = nullptr; // the interface it derives from
};

// clang-format off
inline constexpr ManagedInterface kImageDescriptorInterface{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IImageDe_78FF1DD1", "Zorvik.Imaging.IImageDescriptor"};
inline constexpr ManagedInterface kLoaderDescriptorInterface{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IImageLo_6121702E", "Zorvik.Imaging.IImageLoaderDescriptor", &kImageDescriptorInterface};
inline constexpr ManagedInterface kLoaderInterface{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IImageLo_0A801E26", "Zorvik.Imaging.IImageLoader"};
inline constexpr ManagedInterface kExporterDescriptorInterface{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IImageEx_F381270B", "Zorvik.Imaging.IImageExporterDescriptor", &kImageDescriptorInterface};
inline constexpr ManagedInterface kExporterInterface{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IImageEx_18AD660C", "Zorvik.Imaging.IImageExporter"};
inline constexpr ManagedInterface kCreatorDescriptorInterface{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IImageCr_ACDC37EA", "Zorvik.Imaging.IImageCreatorDescriptor", &kImageDescriptorInterface};
inline constexpr ManagedInterface kCreatorInterface{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IImageCr_C74FBE79", "Zorvik.Imaging.IImageCreator"};
inline constexpr ManagedInterface kPartialRawDataLoaderInterface{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IPartial_1ACC3487", "Zorvik.Imaging.IPartialRawDataLoader"};
// clang-format on

// What btp_TypeOf and btp_GetTpExtraBind hand out.
std::shared_ptr<RuntimeType> class_type(const ManagedInterface &owner);
bool accepts(const ManagedInterface &owner, const RuntimeType &type);
constexpr bool takes_variants(const ManagedInterface &) { return true; }

// The type of that name (derived from System.Object), recorded on first
// request as implementing the interfaces.
std::shared_ptr<RuntimeType> implementing_type(const char *type_name,
                                               std::initializer_list<const ManagedInterface *> interfaces);

// The builtins an interface's wrapper class has beyond the class ones: the
// run-time type of the object behind `self`, and the interface's own type.
template <const ManagedInterface &I> int32_t btp_GetType(void *self, void **type) {
    ManagedCall call(I.name, __func__);
    if (call.intercepted()) {
        return failure_status(0);
    }
    std::shared_ptr<ManagedObject> object = call.instance(self);
    if (!object) {
        return 0;
    }
    *type = handles().add(object->runtime_type());
    return 1;
}

template <const ManagedInterface &I> void *btp_GetTpExtraBind() {
    ManagedCall call(I.name, __func__);
    return call.intercepted() ? nullptr : handles().add(class_type(I));
}

} // namespace zstandin

#define ZSTANDIN_INTERFACE_WRAPPER_BUILTINS(owner)                                                                     \
    ZSTANDIN_INTERFACE_BUILTINS(owner), ZSTANDIN_CLASS_BUILTIN(owner, btp_GetType),                                    \
        ZSTANDIN_CLASS_BUILTIN(owner, btp_GetTpExtraBind)

#endif
