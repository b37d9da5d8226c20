#include "standin/runtime/registrations.h"

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

Registrations &registrations() {
    static Registrations &instance = never_destroyed<Registrations>();
    return instance;
}

} // namespace zstandin
