// The interrupt monitor each thread has set as its own: a Python
// implementation, kept by a reference of the runtime's own, or a managed
// monitor, kept by its object.  Long operations poll it on the calling
// thread.
#ifndef ZORVIK_STANDIN_RUNTIME_INTERRUPT_MONITOR_H
#define ZORVIK_STANDIN_RUNTIME_INTERRUPT_MONITOR_H

namespace zstandin {

// Throws the ManagedFault OperationInterruptedException when the calling
// thread's monitor says it is interrupted, or the Python error its reading
// raised; nothing without a monitor.
void check_interrupted();

// Drops every thread's monitor, at shutdown.
void release_thread_monitors();

} // namespace zstandin

#endif
