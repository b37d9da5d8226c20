// The registration sequence of every wrapper, enumeration, interface and
// generic-instance type, in an order that puts bases, base interfaces and
// outer types first.  Emitted from the API catalogue.
#ifndef ZORVIK_MODULE_TYPE_SEQUENCE_H
#define ZORVIK_MODULE_TYPE_SEQUENCE_H

#include "module/registration.h"

extern const TypeRegistration *const kTypeSequence;
extern const size_t kTypeSequenceCount;

#endif
