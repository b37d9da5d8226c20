// What a builtin cast entry looks at: the object behind the handle or
// VariantArg it was given.
#ifndef ZORVIK_STANDIN_RUNTIME_CAST_SOURCE_H
#define ZORVIK_STANDIN_RUNTIME_CAST_SOURCE_H

#include <memory>

#include "host/managed_abi.h"
#include "standin/runtime/managed_call.h"

namespace zstandin {

// None (a null reference), a Python object (a VariantArg of kind 2 or more),
// a managed object, or a bad handle, whose exception has been raised.
struct CastSource {
    bool python = false;
    bool failed = false;
    std::shared_ptr<ManagedObject> object;

    bool null() const { return !python && !failed && !object; }
};

CastSource cast_source(const ManagedCall &call, const void *handle);
CastSource cast_source(const ManagedCall &call, const VariantArg *value);

} // namespace zstandin

#endif
