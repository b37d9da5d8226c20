// A model getter of a UInt16 property (a field, or an enumeration value of
// that width) that answers in a whole register whose upper bits are set, as
// a managed UInt16 result may: only a caller reading 16 bits reads it right.
#ifndef ZORVIK_STANDIN_RUNTIME_WORD_GETTER_H
#define ZORVIK_STANDIN_RUNTIME_WORD_GETTER_H

#include "standin/runtime/byte_result.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_entries.h"

namespace zstandin {

template <const EntryName &Name> WordResult word_getter(void *self) {
    return word_result(get_property<uint16_t>(Name, self));
}

// The hand-written table entry of that getter.
template <const EntryName &Name> MethodEntry word_entry() {
    return {Name.class_name, Name.method, reinterpret_cast<void *>(&word_getter<Name>)};
}

} // namespace zstandin

#endif
