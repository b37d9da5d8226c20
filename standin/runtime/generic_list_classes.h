// The lists the stand-in's generic-instance classes of lists, list
// interfaces and collection interfaces serve.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_CLASSES_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_CLASSES_H

#include <memory>
#include <string>

#include "standin/runtime/generic_list.h"

namespace zstandin {

// A new, empty List<T> of a generic code with a list (or, for String and the
// CMX document tree, the list interface and collection interface); null for
// another code.
std::shared_ptr<GenericList> new_generic_list(const std::string &code);

} // namespace zstandin

#endif
