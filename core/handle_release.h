// The kinds of handle a VariantArg carries, and how each is released.
#ifndef ZORVIK_CORE_HANDLE_RELEASE_H
#define ZORVIK_CORE_HANDLE_RELEASE_H

#include "core/python.h"

// Kinds of a VariantArg that matter outside the value converters.
enum VariantKind : uint32_t {
    kVariantRefHandle = 0,    // managed reference object (null: None)
    kVariantStcHandle = 1,    // boxed managed value
    kVariantLentObject = 2,   // coming back: a Python object lent back (towards the managed side: a str)
    kVariantOwnedObject = 6,  // coming back: a Python object whose reference passes to the receiver
};

// Releasing.  A pending exception survives the managed call; a managed
// failure of the release itself is reported as unraisable.  Null does nothing.
void fn_release_clr_handle(void *handle, uint32_t kind);
void PyShWrp_FreeGcHandlePtr(void *handle);
// Kind 6 drops the object's reference, kind 0 releases the handle, others nothing.
void PyShWrp_FreeTwinOriginObj(const VariantArg *arg);

#endif
