#include "standin/runtime/stream_python.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "standin/runtime/managed_fault.h"
#include "standin/runtime/python_sequence_errors.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/runtime_type.h"

namespace zstandin {

namespace {

// The entry at `position` of the raw I/O table the module registered.
template <typename Fn> Fn rawio(int position) {
    void *const *const *tables = registrations().static_tables;
    void *const *table = tables != nullptr ? tables[ZORVIK_STATIC_RAWIO] : nullptr;
    void *function = table != nullptr ? table[position] : nullptr;
    if (function == nullptr) {
        throw StreamFault{"System.InvalidOperationException", "The raw I/O callbacks are not registered."};
    }
    return reinterpret_cast<Fn>(function);
}

// A callback failed with a Python exception pending: the managed side takes
// it (clearing it) and throws it as its own.
[[noreturn]] void throw_python_error() { throw StreamFault{kPythonExceptionType, take_python_failure_text()}; }

} // namespace

std::shared_ptr<RuntimeType> PythonFileStream::runtime_type() const {
    return runtime_type_named("Zorvik.Tiblor.Interop.PythonFileStream", "System.IO.Stream");
}

bool PythonFileStream::capability(int position) {
    const int32_t answer = rawio<py_object_fn>(position)(file_.get());
    if (answer < 0) {
        throw_python_error();
    }
    return answer != 0;
}

bool PythonFileStream::can_read() { return capability(ZORVIK_RAWIO_READABLE); }

bool PythonFileStream::can_seek() { return capability(ZORVIK_RAWIO_SEEKABLE); }

bool PythonFileStream::can_write() { return capability(ZORVIK_RAWIO_WRITABLE); }

int64_t PythonFileStream::length() {
    const int64_t answer = rawio<py_rawio_position_fn>(ZORVIK_RAWIO_LENGTH)(file_.get());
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
    const int64_t answer = rawio<py_rawio_position_fn>(ZORVIK_RAWIO_TELL)(file_.get());
    if (answer < 0) {
        throw_python_error();
    }
    return answer;
}

void PythonFileStream::close() { rawio<py_rawio_close_fn>(ZORVIK_RAWIO_CLOSE)(file_.get()); }

void PythonFileStream::flush() {
    if (rawio<py_object_fn>(ZORVIK_RAWIO_FLUSH)(file_.get()) < 0) {
        throw_python_error();
    }
}

int32_t PythonFileStream::read(uint8_t *destination, int32_t count) {
    const int32_t answer = rawio<py_rawio_read_fn>(ZORVIK_RAWIO_READ)(file_.get(), destination, count);
    if (answer < 0) {
        throw_python_error();
    }
    return answer;
}

int64_t PythonFileStream::seek(int64_t offset, int32_t origin) {
    const int64_t answer = rawio<py_rawio_seek_fn>(ZORVIK_RAWIO_SEEK)(file_.get(), offset, origin);
    if (answer < 0) {
        throw_python_error();
    }
    return answer;
}

// The file object's truncate may not do what it answers: io.BytesIO never
// grows, and a file object may answer a size it did not take.  The length
// says what it did.  A stream shorter than asked is grown by one zero byte
// written at the new end, the gap before it reading as zeros (as a write
// past the end leaves it in io.BytesIO and in a file): nothing here holds a
// buffer of the size, and a file object that cannot hold it fails at once.
// Whatever fails, the position is put back where it was.
int64_t PythonFileStream::set_length(bool at_position, int64_t size) {
    const int64_t before = length(); // cutting needs seeking, as for a managed stream
    const int64_t at = position();
    if (at_position) {
        size = at;
    }
    std::exception_ptr failure;
    try {
        if (rawio<py_rawio_truncate_fn>(ZORVIK_RAWIO_TRUNCATE)(file_.get(), size) < 0) {
            throw_python_error();
        }
        const int64_t cut = length();
        if (cut == size) {
            return size; // the truncate callback moved a position past the end back
        }
        if (before >= size || cut != before) { // it cut what it should keep, or kept what it should cut
            throw_io("The file object did not truncate to the length asked.");
        }
        if (seek(size - 1, 0) != size - 1) {
            throw_io("The file object cannot be positioned past its end.");
        }
        write_byte(0);
        if (length() != size) {
            throw_io("The file object did not grow to the length asked.");
        }
        seek(std::min(at, size), 0);
        return size;
    } catch (...) {
        pass_on_thread_end();
        failure = std::current_exception();
    }
    // The position goes back through the file object's seek outside the
    // handler: a thread ended there unwinds through no handler of another
    // exception, which would end the process, and no handler keeps it.
    try {
        seek(at, 0);
    } catch (...) {
        pass_on_thread_end(); // otherwise the first failure is the one to report
    }
    std::rethrow_exception(failure);
}

void PythonFileStream::write(const uint8_t *source, int32_t count) {
    auto write_some = rawio<py_rawio_write_fn>(ZORVIK_RAWIO_WRITE);
    int32_t written = 0;
    int32_t offer = count;
    // A raw file object may take part of the bytes: offer it the rest, but
    // never more than twice what it took last.  Each offer is copied into
    // the view it is lent through, so offering the whole rest again would
    // copy quadratically; this way the copies come to at most three times
    // the count, and a file object taking whole offers again is soon offered
    // the whole rest.
    do {
        const int32_t answer = write_some(file_.get(), source + written, offer);
        if (answer < 0) {
            throw_python_error();
        }
        if (answer == 0 && written < count) {
            throw_io("The file object accepted no bytes.");
        }
        written += answer;
        offer = static_cast<int32_t>(std::min<int64_t>(count - written, int64_t{answer} * 2));
    } while (written < count);
}

int32_t PythonFileStream::read_byte() {
    const int32_t answer = rawio<py_object_fn>(ZORVIK_RAWIO_READBYTE)(file_.get());
    if (answer == -2) {
        throw_python_error();
    }
    return answer;
}

void PythonFileStream::write_byte(uint8_t value) {
    const int32_t answer = rawio<py_rawio_write_byte_fn>(ZORVIK_RAWIO_WRITE_BYTE)(file_.get(), value);
    if (answer < 0) {
        throw_python_error();
    }
    if (answer == 0) {
        throw_io("The file object accepted no bytes.");
    }
}

} // namespace zstandin
