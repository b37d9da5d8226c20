/*
 * Gives streams single-byte defaults built on their own read and write, and reads them in paced
 * steps: read_up_to repeats read_some, whose ask_ carries over between calls.
 */
#include "standin/runtime/stream_object.h"

#include <algorithm>
#include <utility>

#include "standin/runtime/managed_exception.h"
#include "standin/runtime/text_out.h"

namespace zstandin {

int32_t StreamObject::read_byte() {
    uint8_t byte = 0;
    return read(&byte, 1) == 1 ? byte : -1;
}

void StreamObject::write_byte(uint8_t value) { write(&value, 1); }

std::string StreamObject::log() const { return lines_text(log_); }

void StreamObject::dispose() {
    // Set before close(), so a stream whose close throws still counts as disposed.
    disposed_ = true;
    try {
        close();
    } catch (...) {
        raise_current_fault();
    }
}

size_t StreamReader::read_some(uint8_t *destination, size_t count) {
    // The cast loses nothing: asking() never exceeds kMostRead.
    const int32_t stored = stream_.read(destination, static_cast<int32_t>(asking(count)));
    if (stored > 0) {
        // Storing 100 bytes makes the next limit 200; full reads go 4096, 8192 and so on up to
        // 81920.
        ask_ = std::min(static_cast<size_t>(stored) * 2, kMostRead);
    }
    return static_cast<size_t>(stored);
}

size_t StreamReader::read_up_to(uint8_t *destination, size_t count) {
    size_t stored = 0;
    while (stored < count) {
        const size_t read = read_some(destination + stored, count - stored);
        // A short read is not the end; only 0 is.
        if (read == 0) {
            break;
        }
        stored += read;
    }
    return stored;
}

void throw_not_supported(const char *what) {
    throw StreamFault{"System.NotSupportedException", std::string("Stream does not support ") + what + "."};
}

void throw_closed() { throw StreamFault{"System.ObjectDisposedException", "Cannot access a closed Stream."}; }

void throw_io(const std::string &message) { throw StreamFault{"System.IO.IOException", message}; }

} // namespace zstandin
