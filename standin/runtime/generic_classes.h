// The generic collections the stand-in's generic-instance classes serve.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_CLASSES_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_CLASSES_H

#include <memory>
#include <string>

#include "standin/runtime/generic_collection.h"

namespace zstandin {

// A new, empty List<T> of the element of a generic code that has a list, or
// a list interface and collection interface (String: one object serves
// both); null for another code.
std::shared_ptr<GenericCollectionBase> new_generic_collection(const std::string &code);

} // namespace zstandin

#endif
