#include "core/taken_table.h"

#include <algorithm>

#include "core/python.h"

namespace zorvik {

namespace {

// Open addressing with linear probing over a power of two of places, at most
// half of them used; a removal shifts the entries after it back, so no
// search meets a left-over mark.  Beside each place, a byte of its value's
// hash (0: free): a search reads those bytes, a small array, and an entry
// only where its byte matches, so that looking up a value no running call
// took costs a byte or two however many entries there are.  It shrinks as
// the entries go, to its fewest places, which it keeps.
constexpr size_t kFewestPlaces = 64;

TakenEntry *g_places = nullptr;
uint8_t *g_bytes = nullptr; // in the same block, after the places
size_t g_mask = 0;          // places - 1, when there are places
size_t g_used = 0;
uint64_t g_last_life = 0;
size_t g_looked_at = 0;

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
    if (g_places == nullptr) {
        return nullptr;
    }
    const size_t hash = hash_of(handle);
    const uint8_t byte = byte_of(hash);
    for (size_t at = hash & g_mask;; at = (at + 1) & g_mask) {
        ++g_looked_at;
        if (g_bytes[at] == 0) {
            return nullptr;
        }
        TakenEntry &entry = g_places[at];
        if (g_bytes[at] == byte && entry.handle == handle && matches(entry)) {
            return &entry;
        }
    }
}

// The free place the value goes in, its byte set.
TakenEntry &free_place_of(void *handle) {
    const size_t hash = hash_of(handle);
    size_t at = hash & g_mask;
    while (g_bytes[at] != 0) {
        at = (at + 1) & g_mask;
    }
    g_bytes[at] = byte_of(hash);
    return g_places[at];
}

// Moves every entry into `places` new ones.  False, nothing changed, without
// the memory.
bool rehash(size_t places) {
    auto *fresh = static_cast<TakenEntry *>(PyMem_RawCalloc(places, sizeof(TakenEntry) + 1));
    if (fresh == nullptr) {
        return false;
    }
    TakenEntry *old = g_places;
    uint8_t *old_bytes = g_bytes;
    const size_t old_places = old == nullptr ? 0 : g_mask + 1;
    g_places = fresh;
    g_bytes = reinterpret_cast<uint8_t *>(fresh + places);
    g_mask = places - 1;
    for (size_t i = 0; i < old_places; ++i) {
        if (old_bytes[i] != 0) {
            free_place_of(old[i].handle) = old[i];
        }
    }
    PyMem_RawFree(old);
    return true;
}

} // namespace

TakenEntry *fn_taken_live(void *handle) {
    return search(handle, [](const TakenEntry &entry) { return entry.state != TakenState::Dead; });
}

TakenEntry *fn_taken_life(void *handle, uint64_t life) {
    return search(handle, [life](const TakenEntry &entry) { return entry.life == life; });
}

TakenEntry *fn_taken_add_taker(void *handle) {
    if (TakenEntry *entry = fn_taken_live(handle)) {
        ++entry->takers;
        return entry;
    }
    const size_t places = g_places == nullptr ? 0 : g_mask + 1;
    if (2 * (g_used + 1) > places && !rehash(places == 0 ? kFewestPlaces : 2 * places)) {
        return nullptr;
    }
    TakenEntry &entry = free_place_of(handle);
    entry = TakenEntry{handle, ++g_last_life, 1, TakenState::Live, 0};
    ++g_used;
    return &entry;
}

void fn_taken_remove(TakenEntry *entry) {
    size_t hole = static_cast<size_t>(entry - g_places);
    for (size_t at = (hole + 1) & g_mask; g_bytes[at] != 0; at = (at + 1) & g_mask) {
        // An entry whose home lies cyclically after the hole, up to its
        // place, stays; any other moves back into the hole.
        const size_t home = hash_of(g_places[at].handle) & g_mask;
        const bool stays = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
        if (!stays) {
            g_places[hole] = g_places[at];
            g_bytes[hole] = g_bytes[at];
            hole = at;
        }
    }
    g_places[hole].handle = nullptr;
    g_bytes[hole] = 0;
    --g_used;
    const size_t places = g_mask + 1;
    if (places > kFewestPlaces && 8 * g_used < places) {
        (void)rehash(std::max(kFewestPlaces, places / 4)); // without the memory it stays as large
    }
}

void fn_taken_for_each(void (*visit)(TakenEntry &entry, void *context), void *context) {
    for (size_t i = 0; g_places != nullptr && i <= g_mask; ++i) {
        if (g_bytes[i] != 0) {
            visit(g_places[i], context);
        }
    }
}

size_t fn_taken_entries() { return g_used; }

size_t fn_taken_places_looked_at() { return g_looked_at; }

} // namespace zorvik
