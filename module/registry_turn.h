// The turn to register types.  Registration runs Python code (enumerations
// are made by it), during which the interpreter may switch threads and the
// registering thread may wait on I/O: one thread registers at a time, and
// another waits for its turn on a lock, with the interpreter lock released,
// taking the turn only once it holds the interpreter lock again.  The thread
// holding the turn may come back for more (a conversion inside a
// registration), which its own entries in progress answer.  A thread that the
// interpreter's finalisation ends while it holds the turn gives nothing
// back: the finalising thread takes the turn from it, and what it was
// registering is registered again, as in a forked child.
#ifndef ZORVIK_MODULE_REGISTRY_TURN_H
#define ZORVIK_MODULE_REGISTRY_TURN_H

#include "core/python.h"

class RegistryTurn {
  public:
    RegistryTurn();
    ~RegistryTurn();
    RegistryTurn(const RegistryTurn &) = delete;
    RegistryTurn &operator=(const RegistryTurn &) = delete;

    // False, with MemoryError, when the turn's lock could not be made: the
    // caller registers nothing.
    bool taken() const { return taken_; }

    // Called when the turn was held by a thread that will not give it back
    // (one a forked child does not have, or one the finalisation ended): what
    // that thread was registering is registered again.
    static void set_abandoned_handler(void (*handler)());

  private:
    bool taken_ = false;
};

#endif
