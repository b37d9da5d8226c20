// The runtime's state lives as long as the process: the host shuts the
// runtime down from its own static destructor at exit, which may run after
// ours would have, so no state of the runtime is ever destroyed.
#ifndef ZORVIK_STANDIN_RUNTIME_NEVER_DESTROYED_H
#define ZORVIK_STANDIN_RUNTIME_NEVER_DESTROYED_H

#include <utility>

namespace zstandin {

template <typename T, typename... Args> T &never_destroyed(Args &&...args) {
    return *new T(std::forward<Args>(args)...);
}

} // namespace zstandin

#endif
