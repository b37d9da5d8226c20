// What drives one generic list, list-interface or collection-interface
// instance: its element, its kind and its tables (wrappers/generic_list.h).
#ifndef ZORVIK_WRAPPERS_GENERIC_LIST_DESCRIPTION_H
#define ZORVIK_WRAPPERS_GENERIC_LIST_DESCRIPTION_H

#include <cstddef>
#include <cstdint>

#include "core/host_state.h"
#include "core/host_table.h"
#include "core/python.h"
#include "protocols/list_surface.h"
#include "wrappers/generic_element.h"

namespace zorvik {

// Where the entry a list operation calls stands: in the instance's own
// table, or in the collection-interface table of its code (a list
// interface's length, adding, removing, clearing and membership).
struct ListEntryRoute {
    bool collection;
    uint8_t position; // kNoListEntry: the kind has no such entry
};
inline constexpr uint8_t kNoListEntry = 0xFF;

struct GenericListSurface;

// What sets the kinds apart: a list binds every entry in one table and
// removes a run of a slice from its lowest index; a list interface shares
// its table with the collection interface's, removes a slice from its
// highest index, reserves no capacity and reinterprets nothing; a
// collection interface has no positions at all.
struct GenericListKind {
    const ListEntryRoute *routes; // by list entry (generated_lists.h)
    SliceRemoval removal;
    bool variant_casts; // `_cast_as`/`_is_assignable` pass a VariantArg
    const GenericListSurface &surface;
    const char *value_name; // in "can't build <name> value from '%s'"
};

struct GenericList {
    const GenericElement &element;
    const GenericListKind &kind;
    LazyHostTable &table;
    LazyHostTable *collection; // the list interfaces' collection-interface table
    LazyHostState &state;      // the table, then the tables the type relies on
    PyTypeObject *type;        // null for a code's slots alone

    // The entry at list position `index`, or null where the kind has none.
    void *slot(size_t index) const {
        const ListEntryRoute &route = kind.routes[index];
        if (route.position == kNoListEntry) {
            return nullptr;
        }
        return (route.collection ? *collection : table).get().slot(route.position);
    }
};

} // namespace zorvik

#endif
