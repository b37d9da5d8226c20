// The handles running calls took, process-wide, keyed by handle value, so
// that a retirement or a wrapper's deallocation finds the calls that took a
// handle without visiting the others (core/call_scope.h).  The managed side
// hands a released value out again, so a value has lives: from a wrapper's
// getting it to its release.  The life a running call took has one entry,
// with the number of their slots that hold it, until it is over: its
// wrapper goes, or its last taker releases it.  A slot names the life it
// holds, never the value alone, so a value that comes back is never taken
// for its earlier life, and a slot naming a life without an entry holds a
// life that is over.  So a value has one entry at most, whether the managed
// side hands its released values out again at once or never, and no search
// meets a life that is over.  Read and written holding the interpreter lock
// only.
#ifndef ZORVIK_CORE_TAKEN_TABLE_H
#define ZORVIK_CORE_TAKEN_TABLE_H

#include <cstddef>
#include <cstdint>

namespace zorvik {

enum class TakenState : uint16_t {
    Live,    // a wrapper holds the handle
    Retired, // given up by its wrapper: the last taker's end releases it
};

struct TakenEntry {
    void *handle;    // the value
    uint64_t life;   // never repeated in the process
    uint32_t takers; // the slots of running calls that hold this life
    TakenState state;
    uint16_t kind; // a retired handle's kind, for its release
};

// The entry of the value's life running calls took, or null.  Entries move
// when the table changes: a pointer is good until the next change.
TakenEntry *fn_taken_live(void *handle);
// The entry of that life of the value, or null: that life is over.
TakenEntry *fn_taken_life(void *handle, uint64_t life);
// One more taker of the value's life, entered as a new life with one taker
// when there is none.  Null, the table unchanged, when it finds no memory to
// grow.
TakenEntry *fn_taken_add_taker(void *handle);
// Takes out an entry (a pointer the table answered since its last change):
// its life is over.
void fn_taken_remove(TakenEntry *entry);
// Every entry, in no order; `visit` changes no other entry and takes none out.
void fn_taken_for_each(void (*visit)(TakenEntry &entry, void *context), void *context);

size_t fn_taken_entries();
// The places of the table its searches, insertions and removals have looked
// at.
size_t fn_taken_places_looked_at();

} // namespace zorvik

#endif
