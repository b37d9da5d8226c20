#include "standin/bridge/bind_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

namespace zstandin {

namespace {

const char *or_empty(const char *text) { return text != nullptr ? text : ""; }

} // namespace

void append_bind_record(const char *log_path, const char *assembly, const char *class_name, const char *method,
                        int32_t status) {
    std::string line;
    try {
        line = std::string(or_empty(assembly)) + '\t' + or_empty(class_name) + '\t' + or_empty(method) + '\t' +
               std::to_string(status) + '\n';
    } catch (const std::bad_alloc &) {
        return; // the log is a test aid: binding goes on without the record
    }
    int fd = ::open(log_path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return; // the log is a test aid: binding goes on without it
    }
    const char *data = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            break;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    ::close(fd);
}

} // namespace zstandin
