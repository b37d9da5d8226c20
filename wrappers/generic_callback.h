// The Python-sequence callbacks of the generic instances: the managed side
// reads a Python list, sequence or iterator element by element through them,
// finding each table by its fixed position.
#ifndef ZORVIK_WRAPPERS_GENERIC_CALLBACK_H
#define ZORVIK_WRAPPERS_GENERIC_CALLBACK_H

#include <cstdint>

namespace zorvik {

// What stands in a slot whose callback is not built yet: NotImplementedError
// naming the callback, and the status by which that slot reports a failure.
// It reads no argument, so it serves every signature and no position moves.
int32_t fn_generic_callback_not_built(const char *name, int32_t failure);
template <const char *Name, int32_t Failure> int32_t generic_callback_not_built() {
    return fn_generic_callback_not_built(Name, Failure);
}

} // namespace zorvik

#endif
