// Control API: managed streams made, inspected and driven by tests.
#include <cstring>
#include <memory>
#include <vector>

#include "standin/control_api.h"
#include "standin/runtime/control_boundary.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/stream_memory.h"
#include "standin/runtime/stream_python.h"
#include "standin/runtime/text_out.h"

namespace {

using zstandin::guarded;
using zstandin::StreamObject;

template <typename T> std::shared_ptr<T> live(const void *handle) {
    zstandin::HandleState state;
    return std::dynamic_pointer_cast<T>(zstandin::handles().find(handle, state));
}

// Runs a managed operation on the stream behind `handle`: a stream fault
// is raised as the managed exception and answers `failed`.  A stream over a
// Python file object runs its Python code, which may let go of the stream's
// last handle: the stream, and its file with it, then goes with `stream`.
template <typename R, typename Operation> R run(const void *handle, R failed, Operation operation) {
    return zstandin::controlled([&]() -> R {
               std::shared_ptr<StreamObject> stream = live<StreamObject>(handle);
               return stream ? operation(*stream) : failed;
           })
        .value_or(failed);
}

} // namespace

void *zstandin_new_memory_stream(const uint8_t *data, int64_t size) {
    return guarded([&] {
               std::vector<uint8_t> contents;
               if (data != nullptr && size > 0) {
                   contents.assign(data, data + size);
               }
               return zstandin::handles().add(std::make_shared<zstandin::MemoryStream>(std::move(contents)));
           })
        .value_or(nullptr);
}

int32_t zstandin_memory_stream_configure(const void *handle, int32_t can_read, int32_t can_seek, int32_t can_write,
                                         int32_t chunk) {
    auto stream = live<zstandin::MemoryStream>(handle);
    if (!stream) {
        return 0;
    }
    stream->configure(can_read != 0, can_seek != 0, can_write != 0, chunk);
    return 1;
}

int64_t zstandin_memory_stream_contents(const void *handle, uint8_t *buffer, int64_t size) {
    auto stream = live<zstandin::MemoryStream>(handle);
    if (!stream) {
        return -1;
    }
    const std::vector<uint8_t> &contents = stream->contents();
    const int64_t length = static_cast<int64_t>(contents.size());
    if (buffer != nullptr && size > 0 && length > 0) {
        std::memcpy(buffer, contents.data(), static_cast<size_t>(length < size ? length : size));
    }
    return length;
}

void *zstandin_stream_from_variant(uint32_t kind, void *value) {
    return guarded([&]() -> void * {
               if (kind == 0) {
                   zstandin::HandleState state;
                   auto object = zstandin::handles().find(value, state);
                   return dynamic_cast<StreamObject *>(object.get()) != nullptr ? zstandin::handles().add(object)
                                                                                 : nullptr;
               }
               if (kind != 2 || value == nullptr) {
                   return nullptr;
               }
               auto file = zstandin::PyRef::take(static_cast<PyObject *>(value));
               return file ? zstandin::handles().add(std::make_shared<zstandin::PythonFileStream>(std::move(*file)))
                           : nullptr;
           })
        .value_or(nullptr);
}

int64_t zstandin_stream_log(const void *handle, char *buffer, int64_t size) {
    return run<int64_t>(handle, -1, [&](StreamObject &stream) {
        return zstandin::copy_text_out(stream.log(), buffer, size);
    });
}

void zstandin_stream_log_clear(const void *handle) {
    if (auto stream = live<StreamObject>(handle)) {
        stream->clear_log();
    }
}

int64_t zstandin_stream_copy(const void *source, const void *destination, int32_t buffer_size) {
    return run<int64_t>(source, -1, [&](StreamObject &from) -> int64_t {
        std::shared_ptr<StreamObject> target = live<StreamObject>(destination);
        if (!target || buffer_size <= 0) {
            return -1;
        }
        std::vector<uint8_t> block(static_cast<size_t>(buffer_size));
        int64_t copied = 0;
        for (;;) {
            from.note("CopyTo read " + std::to_string(buffer_size));
            const int32_t stored = from.read(block.data(), buffer_size);
            if (stored == 0) {
                return copied;
            }
            target->note("CopyTo write " + std::to_string(stored));
            target->write(block.data(), stored);
            copied += stored;
        }
    });
}

int32_t zstandin_stream_read_byte(const void *handle) {
    return run<int32_t>(handle, -2, [](StreamObject &stream) {
        stream.note("ReadByte");
        return stream.read_byte();
    });
}

int32_t zstandin_stream_write_byte(const void *handle, int32_t value) {
    return run<int32_t>(handle, -1, [=](StreamObject &stream) {
        stream.note("WriteByte " + std::to_string(value));
        stream.write_byte(static_cast<uint8_t>(value));
        return 0;
    });
}

int64_t zstandin_stream_length(const void *handle) {
    return run<int64_t>(handle, -1, [](StreamObject &stream) {
        stream.note("Length");
        return stream.length();
    });
}
