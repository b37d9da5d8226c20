// The nine managed protocol classes of the interop assembly, and how their
// instance entries open: the call (logged, maybe intercepted), the collection
// behind the handle, and the call noted on the collection with its integer
// arguments.  Entry functions are templates over the class, so one
// definition serves every class that has the entry and the call log names
// the class the module bound.
#ifndef ZORVIK_STANDIN_RUNTIME_PROTOCOL_CLASSES_H
#define ZORVIK_STANDIN_RUNTIME_PROTOCOL_CLASSES_H

#include <initializer_list>
#include <memory>

#include "standin/runtime/method_registry.h"
#include "standin/runtime/protocol_objects.h"

namespace zstandin {

struct ProtocolClass {
    const char *name;
    Protocol protocol; // what the instances of its entries must be
};

inline constexpr ProtocolClass kDisposableClass = {"Zorvik.Tiblor.Interop.SiApiDisposable", Protocol::Disposable};
inline constexpr ProtocolClass kEnumeratorClass = {"Zorvik.Tiblor.Interop.SiApiEnumerator", Protocol::Enumerator};
inline constexpr ProtocolClass kEnumerableClass = {"Zorvik.Tiblor.Interop.SiApiEnumerable", Protocol::Enumerable};
inline constexpr ProtocolClass kCollectionClass = {"Zorvik.Tiblor.Interop.SiApiCntCollection", Protocol::Collection};
inline constexpr ProtocolClass kListClass = {"Zorvik.Tiblor.Interop.SiApiCntList", Protocol::List};
inline constexpr ProtocolClass kArrayClass = {"Zorvik.Tiblor.Interop.SiApiArray", Protocol::Array};
inline constexpr ProtocolClass kArrayListClass = {"Zorvik.Tiblor.Interop.SiApiArrayList", Protocol::ArrayList};
inline constexpr ProtocolClass kCollectionBaseClass = {"Zorvik.Tiblor.Interop.SiApiCollectionBase",
                                                       Protocol::CollectionBase};
inline constexpr ProtocolClass kReadOnlyCollectionBaseClass = {"Zorvik.Tiblor.Interop.SiApiReadOnlyCollectionBase",
                                                               Protocol::ReadOnlyCollectionBase};

// Whether an entry only reads the collection (collection_of).
enum class Access { changes, reads };

struct CollectionCall {
    CollectionCall(const ProtocolClass &owner, const char *method, const void *handle,
                   std::initializer_list<int64_t> arguments = {}, Access access = Access::changes)
        : call(owner.name, method), self(collection_of(call, handle, owner.protocol, access == Access::reads)) {
        if (self) {
            self->record(method, arguments);
        }
    }

    ManagedCall call;
    std::shared_ptr<ItemCollection> self; // null: the entry has raised
};

// A table entry for the instantiation of `fn` for class `owner`.
#define ZSTANDIN_PROTOCOL_METHOD(owner, fn) \
    ::zstandin::MethodEntry { owner.name, #fn, ::zstandin::entry_address<&fn<owner>> }

} // namespace zstandin

#endif
