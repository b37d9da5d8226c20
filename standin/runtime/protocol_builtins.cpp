// The builtin entries of the nine protocol classes: the protocol's managed
// type, and assignability and casts by the run-time type of the object.  The
// interface classes take the object as a VariantArg in btp_IsAssignable and
// btp_CastAs, the class classes its bare handle.
#include "standin/runtime/class_builtins.h"
#include "standin/runtime/protocol_classes.h"

namespace zstandin {

std::shared_ptr<RuntimeType> class_type(const ProtocolClass &owner) { return protocol_type(owner.protocol); }

bool accepts(const ProtocolClass &owner, const RuntimeType &type) { return is_assignable_to(type, owner.protocol); }

constexpr bool takes_variants(const ProtocolClass &owner) { return is_interface(owner.protocol); }

namespace {

const MethodEntry kMethods[] = {
    ZSTANDIN_INTERFACE_BUILTINS(kDisposableClass),
    ZSTANDIN_INTERFACE_BUILTINS(kEnumeratorClass),
    ZSTANDIN_INTERFACE_BUILTINS(kEnumerableClass),
    ZSTANDIN_INTERFACE_BUILTINS(kCollectionClass),
    ZSTANDIN_INTERFACE_BUILTINS(kListClass),
    ZSTANDIN_CLASS_BUILTINS(kArrayClass),
    ZSTANDIN_CLASS_BUILTINS(kArrayListClass),
    ZSTANDIN_CLASS_BUILTINS(kCollectionBaseClass),
    ZSTANDIN_CLASS_BUILTINS(kReadOnlyCollectionBaseClass),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
