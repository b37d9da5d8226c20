/*
 * Emits the code of both array-list surfaces the header declares extern.
 */
#include "protocols/arrlist_surface.h"

#include "protocols/growable_surface_impl.h"
#include "protocols/list_surface_impl.h"

template struct SequenceSurface<ArrListOps>;
template struct GrowableSurface<ArrListOps>;
