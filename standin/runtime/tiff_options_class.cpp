// The TIFF export options beyond the model's properties: RemoveTags reads the
// tags it is given (a Python list or sequence, each item through the
// module's typed tables of TiffTags[], converted as the TiffTags converter
// converts), and, keeping no tag entries of its own, removes none: false.
#include <cstdint>
#include <optional>
#include <vector>

#include "standin/runtime/image_entries.h"
#include "standin/runtime/python_typed_items.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kTiffOptionsClass = kManaged_082C74F0;
constexpr const char *kTagsCode = "BED0CDEB";
constexpr uint32_t kPythonList = 2, kPythonSequence = 3;

int32_t call_000_RemoveTags(void *self, const VariantArg *tags) {
    ManagedCall call(kTiffOptionsClass.name, __func__);
    if (call.intercepted()) {
        return 0;
    }
    guarded([&] {
        instance_of<ManagedObject>(call, self, kTiffOptionsClass);
        if (tags->kind != kPythonList && tags->kind != kPythonSequence) {
            if (tags->value == nullptr) {
                throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'tags')"};
            }
            throw ManagedFault{"System.NotSupportedException", "The stand-in reads tags from a Python sequence only."};
        }
        const GenericCode *code = find_input_only_code(kTagsCode);
        if (code == nullptr) {
            throw ManagedFault{"System.NotSupportedException", "The stand-in reads no Python sequence of TiffTags."};
        }
        if (!typed_python_items(call, *code, *tags)) {
            throw AlreadyRaised{};
        }
    });
    return 0;
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_RemoveTags),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
