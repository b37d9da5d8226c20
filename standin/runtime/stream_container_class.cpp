// The managed wrapper class of StreamContainer: a container over a managed
// stream, or over a Python file object, read and written with the caller's
// buffers, positioned, and turned into a bytearray; the model's `Stream`
// getter hands back the stream it was made over.
#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/stream_argument.h"
#include "standin/runtime/stream_container.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kStreamContainerClass.name;

template <typename Operation> auto on_container(const ManagedCall &call, const void *self, Operation operation) {
    return guarded([&] { return operation(*instance_of<StreamContainer>(call, self, kStreamContainerClass)); });
}

template <typename Operation> auto on_stream(const ManagedCall &call, const void *self, Operation operation) {
    return on_container(call, self, [&](StreamContainer &container) { return operation(*container.stream()); });
}

void *new_container(const ManagedCall &call, const VariantArg *stream, bool disposes_stream) {
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        auto container = std::make_shared<StreamContainer>(stream_argument(call, stream, "stream"), disposes_stream);
        if (!store_object(call, container->fields["Stream"], stream)) {
            throw AlreadyRaised{};
        }
        return container;
    }));
}

// The part of a buffer that offset and count name, checked as the managed
// stream members check them.
struct BufferPart {
    uint8_t *data;
    int32_t count;
};

BufferPart buffer_part(const BytesArg *buffer, int32_t offset, int32_t count) {
    if (buffer == nullptr || buffer->data == nullptr) {
        throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'buffer')"};
    }
    if (offset < 0 || count < 0 || int64_t{buffer->length} - offset < count) {
        throw ManagedFault{"System.ArgumentOutOfRangeException",
                           "Offset and length were out of bounds for the array or count is greater than the number "
                           "of elements from index to the end of the source collection."};
    }
    return {static_cast<uint8_t *>(const_cast<void *>(buffer->data)) + offset, count};
}

int32_t whole(const BytesArg *buffer) { return buffer != nullptr ? buffer->length : 0; }

int32_t read_into(StreamObject &stream, BufferPart part) {
    return static_cast<int32_t>(StreamReader(stream).read_up_to(part.data, static_cast<size_t>(part.count)));
}

PyObject *bytearray_of(const std::vector<uint8_t> &data) {
    py_bytes_builder_fn build = registrations().bytes_builder;
    return build != nullptr ? build(data.data(), static_cast<int32_t>(data.size())) : nullptr;
}

void *ctor_000_StreamContainer(const VariantArg *stream) {
    ManagedCall call(kClass, __func__);
    return new_container(call, stream, false);
}

void *ctor_001_StreamContainer(const VariantArg *stream, int32_t dispose_stream) {
    ManagedCall call(kClass, __func__);
    return new_container(call, stream, dispose_stream != 0);
}

void call_000_Write(void *self, const BytesArg *bytes) {
    ManagedCall call(kClass, __func__);
    on_stream(call, self, [&](StreamObject &s) {
        BufferPart part = buffer_part(bytes, 0, whole(bytes));
        s.write(part.data, part.count);
    });
}

void call_001_Write(void *self, const BytesArg *buffer, int32_t offset, int32_t count) {
    ManagedCall call(kClass, __func__);
    on_stream(call, self, [&](StreamObject &s) {
        BufferPart part = buffer_part(buffer, offset, count);
        s.write(part.data, part.count);
    });
}

int32_t call_000_Read(void *self, const BytesArg *bytes) {
    ManagedCall call(kClass, __func__);
    return or_default(on_stream(call, self, [&](StreamObject &s) { return read_into(s, buffer_part(bytes, 0, whole(bytes))); }));
}

int32_t call_001_Read(void *self, const BytesArg *buffer, int32_t offset, int32_t count) {
    ManagedCall call(kClass, __func__);
    return or_default(on_stream(call, self, [&](StreamObject &s) { return read_into(s, buffer_part(buffer, offset, count)); }));
}

PyObject *call_000_ToBytes(void *self) {
    ManagedCall call(kClass, __func__);
    auto data = on_container(call, self, [](StreamContainer &container) { return container.all_bytes(); });
    return data ? bytearray_of(*data) : nullptr;
}

PyObject *call_001_ToBytes(void *self, int64_t position, int64_t bytes_count) {
    ManagedCall call(kClass, __func__);
    auto data = on_container(call, self, [=](StreamContainer &c) { return c.bytes(position, bytes_count); });
    return data ? bytearray_of(*data) : nullptr;
}

void call_000_Flush(void *self) {
    ManagedCall call(kClass, __func__);
    on_stream(call, self, [](StreamObject &s) { s.flush(); });
}

void call_000_WriteByte(void *self, uint8_t value) {
    ManagedCall call(kClass, __func__);
    on_stream(call, self, [=](StreamObject &s) { s.write_byte(value); });
}

int32_t call_000_ReadByte(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_stream(call, self, [](StreamObject &s) { return s.read_byte(); }));
}

int64_t call_000_Seek(void *self, int64_t offset, int32_t origin) {
    ManagedCall call(kClass, __func__);
    return or_default(on_stream(call, self, [=](StreamObject &s) { return s.seek(offset, origin); }));
}

void call_000_SeekBegin(void *self) {
    ManagedCall call(kClass, __func__);
    on_stream(call, self, [](StreamObject &s) { s.seek(0, 0); });
}

int64_t get_Position(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_stream(call, self, [](StreamObject &s) { return s.position(); }));
}

void set_Position(void *self, int64_t value) {
    ManagedCall call(kClass, __func__);
    on_stream(call, self, [=](StreamObject &s) { s.seek(value, 0); });
}

int64_t get_Length(void *self) {
    ManagedCall call(kClass, __func__);
    return or_default(on_stream(call, self, [](StreamObject &s) { return s.length(); }));
}

void set_Length(void *self, int64_t value) {
    ManagedCall call(kClass, __func__);
    on_stream(call, self, [=](StreamObject &s) { s.set_length(false, value); });
}

int32_t get_IsStreamDisposedOnClose(void *self) {
    ManagedCall call(kClass, __func__);
    return truth(on_container(call, self, [](StreamContainer &c) { return c.disposes_stream(); }));
}

int32_t get_CanRead(void *self) {
    ManagedCall call(kClass, __func__);
    return truth(on_stream(call, self, [](StreamObject &s) { return s.can_read(); }));
}

int32_t get_CanSeek(void *self) {
    ManagedCall call(kClass, __func__);
    return truth(on_stream(call, self, [](StreamObject &s) { return s.can_seek(); }));
}

int32_t get_CanWrite(void *self) {
    ManagedCall call(kClass, __func__);
    return truth(on_stream(call, self, [](StreamObject &s) { return s.can_write(); }));
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_StreamContainer),
    ZSTANDIN_METHOD(kClass, ctor_001_StreamContainer),
    ZSTANDIN_METHOD(kClass, call_000_Write),
    ZSTANDIN_METHOD(kClass, call_001_Write),
    ZSTANDIN_METHOD(kClass, call_000_Read),
    ZSTANDIN_METHOD(kClass, call_001_Read),
    ZSTANDIN_METHOD(kClass, call_000_ToBytes),
    ZSTANDIN_METHOD(kClass, call_001_ToBytes),
    ZSTANDIN_METHOD(kClass, call_000_Flush),
    ZSTANDIN_METHOD(kClass, call_000_WriteByte),
    ZSTANDIN_METHOD(kClass, call_000_ReadByte),
    ZSTANDIN_METHOD(kClass, call_000_Seek),
    ZSTANDIN_METHOD(kClass, call_000_SeekBegin),
    ZSTANDIN_METHOD(kClass, get_Position),
    ZSTANDIN_METHOD(kClass, set_Position),
    ZSTANDIN_METHOD(kClass, get_Length),
    ZSTANDIN_METHOD(kClass, set_Length),
    ZSTANDIN_METHOD(kClass, get_IsStreamDisposedOnClose),
    ZSTANDIN_METHOD(kClass, get_CanRead),
    ZSTANDIN_METHOD(kClass, get_CanSeek),
    ZSTANDIN_METHOD(kClass, get_CanWrite),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
