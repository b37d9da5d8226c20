#include "protocols/ilist_surface.h"

#include "protocols/growable_surface_impl.h"
#include "protocols/list_surface_impl.h"

template struct SequenceSurface<IListOps>;
template struct GrowableSurface<IListOps>;
