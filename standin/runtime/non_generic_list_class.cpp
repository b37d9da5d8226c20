// The wrapper class of the root image model's untyped list: a protocol list
// (the protocol entries do all its work) made from the items of a list
// argument (runtime/list_argument.h).
#include <optional>
#include <vector>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/list_argument.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kNonGenericListClass = kManaged_B9FB7A9E;
constexpr const char *kClass = kNonGenericListClass.name;

void *ctor_000_NonGenericList(const VariantArg *list) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    std::optional<std::vector<ProtocolItem>> items = list_argument_items(call, list);
    if (!items) {
        return nullptr;
    }
    auto created = std::make_shared<ItemCollection>(class_type(kNonGenericListClass), false);
    created->items = std::move(*items);
    return handles().add(created);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_NonGenericList),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
