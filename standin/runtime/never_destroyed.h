// The runtime's state lives as long as the process: the host shuts the
// runtime down from an exit handler it registers once the runtime started,
// which runs after the destructors of every static made later (a
// function-local one first used in a call), so no state of the runtime is
// ever destroyed.
#ifndef ZORVIK_STANDIN_RUNTIME_NEVER_DESTROYED_H
#define ZORVIK_STANDIN_RUNTIME_NEVER_DESTROYED_H

#include <utility>

namespace zstandin {

template <typename T, typename... Args> T &never_destroyed(Args &&...args) {
    return *new T(std::forward<Args>(args)...);
}

} // namespace zstandin

#endif
