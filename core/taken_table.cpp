#include "core/taken_table.h"

#include <algorithm>
#include <cstddef>

#include "core/python.h"

namespace zorvik {

namespace {

// Open addressing with linear probing over a power of two of places, at most
// half of them used; a removal shifts the entries after it back, so no
// search meets a left-over mark.  Beside each place, a byte of its value's
// hash (0: free): a search reads those bytes, a small array, and an entry
// only where its byte matches, so that looking up a value no running call
// took costs a byte or two however many entries there are.  A life that is
// over is taken out at once, so the entries are the values running calls
// hold, one each, and a run of places never grows with the lives a value
// had.  It shrinks as the entries go, to its fewest places, which it keeps.
// One block holds the places and their bytes, published by one store once
// whole: a fork() on another thread (libc's, through ctypes, lets the
// interpreter lock go) copies the old table or the new one, each whole.
constexpr size_t kFewestPlaces = 64;

struct Places {
    size_t mask; // places - 1
    uint8_t *bytes;
    TakenEntry entries[1];
};

Places *g_table = nullptr;
size_t g_used = 0;
uint64_t g_last_life = 0;
size_t g_looked_at = 0; // by searches, insertions and removals

size_t hash_of(void *handle) {
    auto bits = reinterpret_cast<uintptr_t>(handle);
    bits ^= bits >> 17;
    bits *= static_cast<uintptr_t>(0x9E3779B97F4A7C15ull);
    return static_cast<size_t>(bits ^ (bits >> 29));
}

// Never 0, and from other bits than the home's.
uint8_t byte_of(size_t hash) { return static_cast<uint8_t>(hash >> 56 | 0x80); }

// The first place from the value's home on that holds an entry `matches`,
// or null at the first free one.
template <typename Matches> TakenEntry *search(void *handle, Matches matches) {
    Places *table = g_table;
    if (table == nullptr) {
        return nullptr;
    }
    const size_t hash = hash_of(handle);
    const uint8_t byte = byte_of(hash);
    for (size_t at = hash & table->mask;; at = (at + 1) & table->mask) {
        ++g_looked_at;
        if (table->bytes[at] == 0) {
            return nullptr;
        }
        TakenEntry &entry = table->entries[at];
        if (table->bytes[at] == byte && entry.handle == handle && matches(entry)) {
            return &entry;
        }
    }
}

// The free place of `table` the value goes in, its byte set; the places it
// looked at are added to `looked_at`.
TakenEntry &free_place_of(Places &table, void *handle, size_t &looked_at) {
    const size_t hash = hash_of(handle);
    size_t at = hash & table.mask;
    for (++looked_at; table.bytes[at] != 0; ++looked_at) {
        at = (at + 1) & table.mask;
    }
    table.bytes[at] = byte_of(hash);
    return table.entries[at];
}

// Moves every entry into `places` new ones.  False, nothing changed, without
// the memory.
bool rehash(size_t places) {
    const size_t size = offsetof(Places, entries) + places * (sizeof(TakenEntry) + 1);
    auto *fresh = static_cast<Places *>(PyMem_RawCalloc(1, size));
    if (fresh == nullptr) {
        return false;
    }
    fresh->mask = places - 1;
    fresh->bytes = reinterpret_cast<uint8_t *>(fresh->entries + places);
    Places *old = g_table;
    size_t moved = 0; // a move counts for no look-up
    for (size_t i = 0; old != nullptr && i <= old->mask; ++i) {
        if (old->bytes[i] != 0) {
            free_place_of(*fresh, old->entries[i].handle, moved) = old->entries[i];
        }
    }
    __atomic_store_n(&g_table, fresh, __ATOMIC_RELEASE);
    PyMem_RawFree(old);
    return true;
}

} // namespace

TakenEntry *fn_taken_live(void *handle) {
    return search(handle, [](const TakenEntry &) { return true; });
}

TakenEntry *fn_taken_life(void *handle, uint64_t life) {
    return search(handle, [life](const TakenEntry &entry) { return entry.life == life; });
}

TakenEntry *fn_taken_add_taker(void *handle) {
    if (TakenEntry *entry = fn_taken_live(handle)) {
        ++entry->takers;
        return entry;
    }
    const size_t places = g_table == nullptr ? 0 : g_table->mask + 1;
    if (2 * (g_used + 1) > places && !rehash(places == 0 ? kFewestPlaces : 2 * places)) {
        return nullptr;
    }
    // The byte goes in first: until the entry is whole, no search takes it.
    TakenEntry &entry = free_place_of(*g_table, handle, g_looked_at);
    entry = TakenEntry{handle, ++g_last_life, 1, TakenState::Live, 0};
    ++g_used;
    return &entry;
}

void fn_taken_remove(TakenEntry *entry) {
    Places &table = *g_table;
    size_t hole = static_cast<size_t>(entry - table.entries);
    for (size_t at = (hole + 1) & table.mask; table.bytes[at] != 0; at = (at + 1) & table.mask) {
        ++g_looked_at;
        // An entry whose home lies cyclically after the hole, up to its
        // place, stays; any other moves back into the hole (copied before
        // its old place is taken, so that it is always there once).
        const size_t home = hash_of(table.entries[at].handle) & table.mask;
        const bool stays = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
        if (!stays) {
            table.entries[hole] = table.entries[at];
            table.bytes[hole] = table.bytes[at];
            hole = at;
        }
    }
    table.bytes[hole] = 0;
    table.entries[hole].handle = nullptr;
    --g_used;
    const size_t places = table.mask + 1;
    if (places > kFewestPlaces && 8 * g_used < places) {
        (void)rehash(std::max(kFewestPlaces, places / 4)); // without the memory it stays as large
    }
}

void fn_taken_for_each(void (*visit)(TakenEntry &entry, void *context), void *context) {
    for (size_t i = 0; g_table != nullptr && i <= g_table->mask; ++i) {
        if (g_table->bytes[i] != 0) {
            visit(g_table->entries[i], context);
        }
    }
}

size_t fn_taken_entries() { return g_used; }

size_t fn_taken_places_looked_at() { return g_looked_at; }

} // namespace zorvik
