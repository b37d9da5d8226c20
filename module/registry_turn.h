// The turn to register types.  Registration runs Python code (enumerations
// are made by it), during which the interpreter may switch threads and the
// registering thread may wait on I/O: one thread registers at a time, and
// another waits for its turn on a lock, with the interpreter lock released.
// The thread holding the turn may come back for more (a conversion inside a
// registration), which its own entries in progress answer.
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

    // Called in a forked child when the turn was held by a thread the child
    // does not have: what that thread was registering is registered again.
    static void set_abandoned_handler(void (*handler)());

  private:
    bool taken_ = false;
};

#endif
