// Platform layer of the runtime host: paths, folder listing, environment,
// the dynamic loader and the standard streams.  Nothing here keeps state or
// reports errors: failures come back as "not found" or an empty text.
#ifndef ZORVIK_HOST_PAL_H
#define ZORVIK_HOST_PAL_H

#include <cstdarg>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pal {

using string_t = std::string;
using folder_list = std::vector<string_t>;

// File names of the platform, chosen when the module is built.
#if defined(__APPLE__)
inline constexpr const char *kLibrarySuffix = ".dylib";
#else
inline constexpr const char *kLibrarySuffix = ".so";
#endif

bool get_major_netcore_path(const string_t &root, const string_t &bridge_file_name, string_t &out);
void get_app_folders(const string_t &root, bool debug, folder_list &folders);

string_t join(const folder_list &folders, char separator);
void path_append(string_t &path, const string_t &part);
template <typename... Parts> string_t build_path(string_t base, const Parts &...parts) {
    (path_append(base, parts), ...);
    return base;
}
string_t path_get_directory(const string_t &path);
bool path_is_relative(const string_t &path);
string_t get_entry_point_exe();
bool is_regular_file(const string_t &path);
bool is_folder(const string_t &path);
bool get_current_folder(string_t &out);
bool getenv(const char *name, string_t &out);
int32_t to_int(const string_t &text);

void *load_library(const char *path);
// The loader's text of the last failure, "" when there is none.
string_t last_load_error();
bool get_module(const char *path, void **handle);
void free_library(void *handle);
void *get_symbol(void *handle, const char *name);

void out_vprintf(const char *format, va_list args);

} // namespace pal

// Runtime folder names "netcore<major>.<minor>".
struct NetcoreVersion {
    int32_t major = 0;
    int32_t minor = 0;
    bool operator<(const NetcoreVersion &other) const {
        return major != other.major ? major < other.major : minor < other.minor;
    }
};

struct NetcoreFolder {
    NetcoreVersion version;
    pal::string_t name;
    bool operator<(const NetcoreFolder &other) const { return version < other.version; }
};

bool try_parse(const pal::string_t &name, NetcoreVersion &out);
bool split(const pal::string_t &text, std::pair<pal::string_t, pal::string_t> &out);
bool cxxaw_isdigitstr(const pal::string_t &text);
pal::string_t cxxaw_substr(const pal::string_t &text, size_t position, size_t count = pal::string_t::npos);

#endif
