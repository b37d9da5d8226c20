// The state of the runtime's one application domain and what it was started
// with.
#ifndef ZORVIK_STANDIN_RUNTIME_DOMAIN_H
#define ZORVIK_STANDIN_RUNTIME_DOMAIN_H

#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zstandin {

struct StartInfo {
    std::string exe_path;
    std::string domain_name;
    std::vector<std::pair<std::string, std::string>> properties; // in the order given
};

struct Domain {
    std::atomic<bool> running{false}; // read by any thread, also while an exit() runs the shutdown
    std::optional<StartInfo> start_info; // the last start, none before the first
};

Domain &domain();

// A process's exit() runs the runtime's shutdown among the C library's exit
// handlers, at once, on whichever thread exits, while other threads may
// still be inside an entry or bind: the shutdown then frees nothing and
// leaves the domain serving until the process ends.  The runtime knows the
// exit by a handler of its own, registered as the domain starts (and asked
// for again as its services start), so after the host's shutdown handler,
// which the host registers before the start, and run before it.  Once per
// process; false when it cannot be registered.
bool watch_process_exit();
bool process_is_exiting();

} // namespace zstandin

#endif
