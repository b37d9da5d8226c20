// The state of the runtime's one application domain and what it was started
// with.
#ifndef ZORVIK_STANDIN_RUNTIME_DOMAIN_H
#define ZORVIK_STANDIN_RUNTIME_DOMAIN_H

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
    bool running = false;
    std::optional<StartInfo> start_info; // the last start, none before the first
};

Domain &domain();

} // namespace zstandin

#endif
