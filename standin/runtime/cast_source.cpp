/*
 * Turns a cast entry's argument into a CastSource; the VariantArg form answers at once for kinds
 * above 1 and otherwise passes its value on as a handle.
 */
#include "standin/runtime/cast_source.h"

namespace zstandin {

CastSource cast_source(const ManagedCall &call, const void *handle) {
    CastSource source;
    if (handle != nullptr) {
        source.object = call.instance(handle);
        source.failed = !source.object;
    }
    return source;
}

CastSource cast_source(const ManagedCall &call, const VariantArg *value) {
    if (value->kind > 1) {
        CastSource source;
        source.python = true;
        return source;
    }
    return cast_source(call, static_cast<const void *>(value->value));
}

} // namespace zstandin
