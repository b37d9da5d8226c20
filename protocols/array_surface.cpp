/*
 * Emits the code of the array surface that the header declares extern.
 */
#include "protocols/array_surface.h"

#include "protocols/list_surface_impl.h"

template struct SequenceSurface<ArrayOps>;
