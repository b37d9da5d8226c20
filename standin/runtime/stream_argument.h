// What a managed member taking a stream makes of its argument, the
// VariantArg the module's stream converter fills: kind 0 a managed stream by
// handle, kind 2 a Python file object lent for the call, which the member
// drives through a stream of its own (keeping its own reference).
#ifndef ZORVIK_STANDIN_RUNTIME_STREAM_ARGUMENT_H
#define ZORVIK_STANDIN_RUNTIME_STREAM_ARGUMENT_H

#include <memory>

#include "host/managed_abi.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/stream_object.h"

namespace zstandin {

// The stream; throws AlreadyRaised after a bad handle, and ManagedFault for a
// null stream (System.ArgumentNullException naming `parameter`), an object
// that is no stream and any other kind.
std::shared_ptr<StreamObject> stream_argument(const ManagedCall &call, const VariantArg *arg, const char *parameter);

} // namespace zstandin

#endif
