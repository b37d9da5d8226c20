// A colour as the drawing entries take it.  The managed Color structure is
// not built yet; until it is, a colour argument is a box of the stand-in's
// own, Zorvik.Standin.ArgbColor, holding an ARGB value, which tests make with
// zstandin_new_argb_color.
#ifndef ZORVIK_STANDIN_RUNTIME_ARGB_COLOR_H
#define ZORVIK_STANDIN_RUNTIME_ARGB_COLOR_H

#include <cstdint>
#include <memory>

#include "host/managed_abi.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/runtime_type.h"

namespace zstandin {

class ArgbColor : public ManagedObject {
  public:
    explicit ArgbColor(uint32_t argb) : argb(argb) {}

    std::shared_ptr<RuntimeType> runtime_type() const override {
        return runtime_type_named("Zorvik.Standin.ArgbColor", "System.ValueType");
    }
    std::shared_ptr<ManagedObject> boxed_copy() const override { return std::make_shared<ArgbColor>(argb); }

    uint32_t argb;
};

// The value of a colour argument; throws as instance_of does (a null
// unboxes to System.NullReferenceException).
uint32_t color_argument(const ManagedCall &call, const VariantArg *color);

} // namespace zstandin

#endif
