#include "standin/runtime/colour_entries.h"

#include <string>

#include "standin/runtime/stream_argument.h"

namespace zstandin {

namespace {

void read_profile(const ManagedCall &call, const VariantArg *profile, const char *parameter) {
    if (profile == nullptr || (profile->kind <= 1 && profile->value == nullptr)) {
        return;
    }
    std::shared_ptr<StreamObject> stream = stream_argument(call, profile, parameter);
    StreamReader reader(*stream);
    uint8_t chunk[StreamReader::kFirstRead];
    int64_t total = 0;
    for (size_t got; (got = reader.read_some(chunk, sizeof chunk)) > 0;) {
        total += static_cast<int64_t>(got);
    }
    if (total == 0) {
        throw ManagedFault{"System.ArgumentException",
                           std::string("The ICC profile is empty. (Parameter '") + parameter + "')"};
    }
}

} // namespace

void read_profiles(const ManagedCall &call, const VariantArg *first, const char *first_name,
                   const VariantArg *second, const char *second_name) {
    read_profile(call, first, first_name);
    read_profile(call, second, second_name);
}

} // namespace zstandin
