// The managed ImageResizeSettings, an object of the generated model (five
// Int32 settings, enumeration values but the count), of which the resize
// operations read the mode.
#ifndef ZORVIK_STANDIN_RUNTIME_RESIZE_SETTINGS_H
#define ZORVIK_STANDIN_RUNTIME_RESIZE_SETTINGS_H

#include <cstdint>

#include "standin/runtime/managed_call.h"

namespace zstandin {

// The ResizeType value of the settings behind a handle; throws as
// instance_of does (System.InvalidCastException for another object).
int32_t resize_mode(const ManagedCall &call, const void *settings);

} // namespace zstandin

#endif
