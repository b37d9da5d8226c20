#include "standin/runtime/stream_python.h"

#include "standin/runtime/registrations.h"
#include "standin/runtime/runtime_type.h"

namespace zstandin {

namespace {

// Positions in the raw I/O table.
enum RawIoEntry {
    kWrite,
    kWriteByte,
    kRead,
    kReadByte,
    kSeek,
    kTruncate,
    kFlush,
    kClose,
    kReadable,
    kWritable,
    kSeekable,
    kTell,
    kLength,
};

template <typename Fn> Fn rawio(RawIoEntry entry) {
    void *const *const *tables = registrations().static_tables;
    void *const *table = tables != nullptr ? tables[ZORVIK_STATIC_RAWIO] : nullptr;
    void *function = table != nullptr ? table[entry] : nullptr;
    if (function == nullptr) {
        throw StreamFault{"System.InvalidOperationException", "The raw I/O callbacks are not registered."};
    }
    return reinterpret_cast<Fn>(function);
}

using Flag = int32_t (*)(PyObject *);
using Position = int64_t (*)(PyObject *);

void append_utf8(std::string &out, uint32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

// The text of a str view: code points of 1, 2 or 4 bytes.
std::string view_text(const PyStringArg &view) {
    std::string text;
    const auto *bytes = static_cast<const uint8_t *>(view.data);
    for (int32_t i = 0; i < view.length; ++i) {
        switch (view.bytes_per_char) {
        case 1:
            append_utf8(text, bytes[i]);
            break;
        case 2:
            append_utf8(text, reinterpret_cast<const uint16_t *>(bytes)[i]);
            break;
        default:
            append_utf8(text, reinterpret_cast<const uint32_t *>(bytes)[i]);
        }
    }
    return text;
}

// A callback failed with a Python exception pending: the managed side takes
// it (clearing it) and throws its text.
[[noreturn]] void throw_python_error() {
    const Registrations &r = registrations();
    std::string text = "The Python error could not be read.";
    PyObject *str = nullptr;
    PyStringArg view = {-1, 1, nullptr};
    if (r.catch_and_clear_error != nullptr && r.catch_and_clear_error(&str, &view) == 0) {
        text = view_text(view);
    }
    if (str != nullptr && r.object_api != nullptr) {
        reinterpret_cast<py_xref_fn>(r.object_api[ZORVIK_OBJ_API_XDEC_REF])(str);
    }
    throw_io(text);
}

} // namespace

std::shared_ptr<RuntimeType> PythonFileStream::runtime_type() const {
    return runtime_type_named("Zorvik.Tiblor.Interop.PythonFileStream", "System.IO.Stream");
}

bool PythonFileStream::capability(int index) {
    const int32_t answer = rawio<Flag>(static_cast<RawIoEntry>(index))(file_.get());
    if (answer < 0) {
        throw_python_error();
    }
    return answer != 0;
}

bool PythonFileStream::can_read() { return capability(kReadable); }

bool PythonFileStream::can_seek() { return capability(kSeekable); }

bool PythonFileStream::can_write() { return capability(kWritable); }

int64_t PythonFileStream::length() {
    const int64_t answer = rawio<Position>(kLength)(file_.get());
    switch (answer) {
    case -3:
        throw StreamFault{"System.ObjectDisposedException", "Cannot access a closed file."};
    case -2:
        throw_not_supported("seeking");
    case -1:
        throw_python_error();
    default:
        return answer;
    }
}

int64_t PythonFileStream::position() {
    const int64_t answer = rawio<Position>(kTell)(file_.get());
    if (answer < 0) {
        throw_python_error();
    }
    return answer;
}

void PythonFileStream::close() { rawio<void (*)(PyObject *)>(kClose)(file_.get()); }

void PythonFileStream::flush() {
    if (rawio<int32_t (*)(PyObject *)>(kFlush)(file_.get()) < 0) {
        throw_python_error();
    }
}

int32_t PythonFileStream::read(uint8_t *destination, int32_t count) {
    const int32_t answer = rawio<int32_t (*)(PyObject *, uint8_t *, int32_t)>(kRead)(file_.get(), destination, count);
    if (answer < 0) {
        throw_python_error();
    }
    return answer;
}

int64_t PythonFileStream::seek(int64_t offset, int32_t origin) {
    const int64_t answer = rawio<int64_t (*)(PyObject *, int64_t, int32_t)>(kSeek)(file_.get(), offset, origin);
    if (answer < 0) {
        throw_python_error();
    }
    return answer;
}

int64_t PythonFileStream::set_length(bool at_position, int64_t size) {
    if (at_position) {
        size = position();
    }
    if (rawio<int32_t (*)(PyObject *, int64_t)>(kTruncate)(file_.get(), size) < 0) {
        throw_python_error();
    }
    return size;
}

void PythonFileStream::write(const uint8_t *source, int32_t count) {
    auto write_some = rawio<int32_t (*)(PyObject *, const uint8_t *, int32_t)>(kWrite);
    int32_t written = 0;
    // A raw file object may take part of the bytes: offer it the rest.
    do {
        const int32_t answer = write_some(file_.get(), source + written, count - written);
        if (answer < 0) {
            throw_python_error();
        }
        if (answer == 0 && written < count) {
            throw_io("The file object accepted no bytes.");
        }
        written += answer;
    } while (written < count);
}

int32_t PythonFileStream::read_byte() {
    const int32_t answer = rawio<int32_t (*)(PyObject *)>(kReadByte)(file_.get());
    if (answer == -2) {
        throw_python_error();
    }
    return answer;
}

void PythonFileStream::write_byte(uint8_t value) {
    const int32_t answer = rawio<int32_t (*)(PyObject *, int32_t)>(kWriteByte)(file_.get(), value);
    if (answer < 0) {
        throw_python_error();
    }
    if (answer == 0) {
        throw_io("The file object accepted no bytes.");
    }
}

} // namespace zstandin
