// The wrapper classes of the image model whose objects the stand-in never
// makes: their builtins answer by the run-time type all the same.
#include "standin/runtime/image_classes.h"

namespace zstandin {

namespace {

const MethodEntry kMethods[] = {
    ZSTANDIN_CLASS_BUILTINS(kVectorImageClass),
    ZSTANDIN_CLASS_BUILTINS(kEmbeddedImageClass),
};

const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, kMethods,
                                       sizeof kMethods / sizeof kMethods[0]});

} // namespace

} // namespace zstandin
