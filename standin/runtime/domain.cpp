#include "standin/runtime/domain.h"

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

Domain &domain() {
    static Domain &instance = never_destroyed<Domain>();
    return instance;
}

} // namespace zstandin
