// What drives one generic array instance: its class description, its
// element and the positions of its host table's entries, read by the
// array template's sources (wrappers/array_type.h).
#ifndef ZORVIK_WRAPPERS_ARRAY_DESCRIPTION_H
#define ZORVIK_WRAPPERS_ARRAY_DESCRIPTION_H

#include <cstdint>

#include "wrappers/generic_element.h"
#include "wrappers/value_type.h"

namespace zorvik {

// Positions of the entries in an array's host table.
enum ArrayEntry : uint16_t {
    kArraySqLength, kArraySqContains, kArraySqGetItem, kArraySqGetItemNoCheck, kArraySqSetItem,
    kArraySqSetItemNoChek, kArrayMpSetItems, kArrayReverse, kArraySort, kArrayIndexBy, kArrayCountOf,
    kArrayBuiltins, // btp_TypeOf, then the other builtins of a class
};

struct ArrayDescription {
    const WrapperDescription &info; // the type, its table and its validity guard
    const GenericElement &element;
    // Repetition by zero (or less) reads every element first (value arrays)
    // or none (format arrays).
    bool repeat_by_zero_reads;
};

} // namespace zorvik

#endif
