#include "standin/runtime/stream_object.h"

#include "standin/runtime/managed_exception.h"

namespace zstandin {

int32_t StreamObject::read_byte() {
    uint8_t byte = 0;
    return read(&byte, 1) == 1 ? byte : -1;
}

void StreamObject::write_byte(uint8_t value) { write(&value, 1); }

void StreamObject::dispose() {
    disposed_ = true;
    try {
        close();
    } catch (...) {
        raise_current_fault();
    }
}

void throw_not_supported(const char *what) {
    throw StreamFault{"System.NotSupportedException", std::string("Stream does not support ") + what + "."};
}

void throw_closed() { throw StreamFault{"System.ObjectDisposedException", "Cannot access a closed Stream."}; }

void throw_io(const std::string &message) { throw StreamFault{"System.IO.IOException", message}; }

} // namespace zstandin
