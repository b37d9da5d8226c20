// What every generated source includes: the wrapper runtime, the core
// converters it names, and the declarations of every generated type.
#ifndef ZORVIK_WRAPPERS_GENERATED_SUPPORT_H
#define ZORVIK_WRAPPERS_GENERATED_SUPPORT_H

#include "core/base_slots.h"
#include "core/conv_byref.h"
#include "core/conv_datetime.h"
#include "core/conv_guid.h"
#include "core/conv_numbers.h"
#include "core/handles.h"
#include "core/host_state.h"
#include "core/host_table.h"
#include "core/sibling_bridges.h"
#include "core/strings.h"
#include "core/variant_arg.h"
#include "generated_declarations.h"
#include "generated_nullables.h"
#include "generated_thunks.h"
#include "generated_iteration.h"
#include "generated_lists.h"
#include "protocols/collection_surface.h"
#include "protocols/converters.h"
#include "protocols/ilist_surface.h"
#include "protocols/iteration.h"
#include "protocols/method_tables.h"
#include "protocols/stream.h"
#include "protocols/validity.h"
#include "wrappers/array_type.h"
#include "wrappers/dispatch.h"
#include "wrappers/enum_type.h"
#include "wrappers/interface_type.h"
#include "wrappers/reverse_entry.h"
#include "wrappers/sequence_item.h"
#include "wrappers/value_type.h"

#endif
