#include "host/pal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace {

// Room for the longest path the platform allows, and its terminator.
constexpr size_t kExePathBuffer = PATH_MAX + 1;

// Folders and links qualify; an entry whose kind the listing does not report
// (some file systems never do) is asked of the file system itself.
bool is_folder_or_link(const pal::string_t &root, const struct dirent *entry) {
#ifdef DT_UNKNOWN
    if (entry->d_type == DT_DIR || entry->d_type == DT_LNK) {
        return true;
    }
    if (entry->d_type != DT_UNKNOWN) {
        return false;
    }
#endif
    struct stat st;
    pal::string_t path = root;
    pal::path_append(path, entry->d_name);
    if (lstat(path.c_str(), &st) != 0) {
        return false;
    }
    return S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode);
}

template <typename Visit> bool for_each_subfolder(const pal::string_t &root, Visit visit) {
    DIR *dir = opendir(root.c_str());
    if (dir == nullptr) {
        return false;
    }
    while (const struct dirent *entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        if (is_folder_or_link(root, entry)) {
            visit(pal::string_t(entry->d_name));
        }
    }
    closedir(dir);
    return true;
}

pal::string_t child_path(const pal::string_t &root, const pal::string_t &name) {
    if (!root.empty() && root.back() == '/') {
        return root + name;
    }
    return root + '/' + name;
}

// Decimal digits only; a number past the i32 range makes the name no runtime folder.
bool parse_i32(const pal::string_t &digits, int32_t &out) {
    int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) {
            return false;
        }
    }
    out = static_cast<int32_t>(value);
    return true;
}

} // namespace

bool cxxaw_isdigitstr(const pal::string_t &text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

pal::string_t cxxaw_substr(const pal::string_t &text, size_t position, size_t count) {
    pal::string_t out;
    for (size_t i = position; i < text.size() && out.size() < count && text[i] != '\0'; ++i) {
        out.push_back(text[i]);
    }
    return out;
}

bool split(const pal::string_t &text, std::pair<pal::string_t, pal::string_t> &out) {
    size_t dot = text.find('.');
    if (dot == pal::string_t::npos) {
        return false;
    }
    out.first = cxxaw_substr(text, 0, dot);
    if (text.find('.', dot + 1) != pal::string_t::npos) {
        return false;
    }
    out.second = cxxaw_substr(text, dot + 1);
    return true;
}

bool try_parse(const pal::string_t &name, NetcoreVersion &out) {
    constexpr const char prefix[] = "netcore";
    constexpr size_t prefix_size = sizeof(prefix) - 1;
    if (name.compare(0, prefix_size, prefix) != 0) {
        return false;
    }
    std::pair<pal::string_t, pal::string_t> parts;
    if (!split(cxxaw_substr(name, prefix_size), parts)) {
        return false;
    }
    if (!cxxaw_isdigitstr(parts.first) || !cxxaw_isdigitstr(parts.second)) {
        return false;
    }
    NetcoreVersion version;
    if (!parse_i32(parts.first, version.major) || !parse_i32(parts.second, version.minor)) {
        return false;
    }
    out = version;
    return true;
}

namespace pal {

bool get_major_netcore_path(const string_t &root, const string_t &bridge_file_name, string_t &out) {
    std::vector<NetcoreFolder> found;
    bool listed = for_each_subfolder(root, [&](const string_t &name) {
        NetcoreVersion version;
        if (try_parse(name, version)) {
            found.push_back(NetcoreFolder{version, name});
        }
    });
    if (!listed) {
        return false;
    }
    std::sort(found.begin(), found.end());
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        string_t candidate = child_path(root, it->name);
        if (is_regular_file(candidate + '/' + bridge_file_name)) {
            out = candidate;
            return true;
        }
    }
    return false;
}

void get_app_folders(const string_t &root, bool debug, folder_list &folders) {
    folder_list kept_last;
    for_each_subfolder(root, [&](const string_t &name) {
        string_t path = child_path(root, name);
        if (debug) {
            path += "/debug";
            if (!is_folder(path)) {
                return;
            }
        }
        if (name == "parvelle") {
            kept_last.push_back(path);
        } else {
            folders.insert(folders.begin(), path);
        }
    });
    folders.insert(folders.end(), kept_last.begin(), kept_last.end());
}

string_t join(const folder_list &folders, char separator) {
    string_t out;
    for (size_t i = 0; i < folders.size(); ++i) {
        if (i > 0) {
            out.push_back(separator);
        }
        out += folders[i];
    }
    return out;
}

void path_append(string_t &path, const string_t &part) {
    if (path.empty()) {
        path = part;
    } else {
        path += '/';
        path += part;
    }
}

string_t path_get_directory(const string_t &path) {
    size_t slash = path.rfind('/');
    if (slash == string_t::npos || slash == 0) {
        return string_t();
    }
    return path.substr(0, slash);
}

bool path_is_relative(const string_t &path) { return path.empty() || path[0] != '/'; }

string_t get_entry_point_exe() {
    char buffer[kExePathBuffer];
#if defined(__APPLE__)
    uint32_t size = sizeof(buffer);
    if (_NSGetExecutablePath(buffer, &size) != 0) {
        return string_t();
    }
#else
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
    if (length < 0 || static_cast<size_t>(length) >= sizeof(buffer)) {
        return string_t();
    }
    buffer[length] = '\0';
#endif
    string_t path(buffer);
    if (char *resolved = realpath(buffer, nullptr)) {
        path = resolved;
        std::free(resolved);
    }
    return path;
}

// Asked of the file system without opening anything: opening a FIFO would
// block, and a folder opens as well as a file does.
bool is_regular_file(const string_t &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_folder(const string_t &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool get_current_folder(string_t &out) {
    char *folder = getcwd(nullptr, 0);
    if (folder == nullptr) {
        return false;
    }
    out = folder;
    std::free(folder);
    return true;
}

bool getenv(const char *name, string_t &out) {
    const char *value = std::getenv(name);
    out = value != nullptr ? value : "";
    return !out.empty();
}

int32_t to_int(const string_t &text) {
    errno = 0;
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

void *load_library(const char *path) { return dlopen(path, RTLD_NOW | RTLD_GLOBAL); }

string_t last_load_error() {
    const char *text = dlerror();
    return text != nullptr ? text : "";
}

bool get_module(const char *path, void **handle) {
    void *found = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (found == nullptr) {
        return false;
    }
    *handle = found;
    return true;
}

void free_library(void *handle) { dlclose(handle); }

void *get_symbol(void *handle, const char *name) { return dlsym(handle, name); }

void out_vprintf(const char *format, va_list args) {
    std::vfprintf(stdout, format, args);
    std::fputs("\r\n", stdout);
}


} // namespace pal
