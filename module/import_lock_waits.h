// Waits through the import system's module locks.  A start-up waiting for
// another thread's must not wait for one that waits for it: that thread may
// be blocked on the module lock an import on the waiting thread holds (its
// own `import zorvik.imaging`, which called the entry).  The import system
// finds circles among its own locks from which thread is blocked on which
// lock and each lock's owner, and this reads the same records.
#ifndef ZORVIK_MODULE_IMPORT_LOCK_WAITS_H
#define ZORVIK_MODULE_IMPORT_LOCK_WAITS_H

#include "core/python.h"

namespace import_lock_waits {

// Holding the interpreter lock: 1 when thread `from` is blocked on a module
// lock that thread `to` owns, or that a thread so blocked owns, and so on;
// 0 when not; -1 with the exception set (what a signal handler raised while
// the records were read from 3.12, where reading them runs Python code, or
// MemoryError).
int fn_waits_for(unsigned long from, unsigned long to);

} // namespace import_lock_waits

#endif
