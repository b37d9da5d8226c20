// The managed stream class "Zorvik.Tiblor.Interop.SiApiStream": its stream
// entries act on the stream behind the handle (and note themselves in its
// log); its builtin entries answer for System.IO.Stream.
#include <memory>
#include <string>
#include <utility>

#include "host/managed_abi.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/runtime_type.h"
#include "standin/runtime/stream_object.h"

namespace zstandin {

namespace {

constexpr const char *kClass = "Zorvik.Tiblor.Interop.SiApiStream";
constexpr const char *kStreamType = "System.IO.Stream";

void raise_invalid_cast(const ManagedObject &object) {
    raise_managed_exception("System.InvalidCastException", "Unable to cast object of type '" +
                                                                object.runtime_type()->full_name() + "' to type '" +
                                                                kStreamType + "'.");
}

// Notes the operation and runs it on the stream behind `handle`: a bad
// handle, an object that is no stream, a stream fault and memory that ran
// out become the managed exception and the entry answers `failed`.
template <typename R, typename Operation>
R on_stream(const char *method, const void *handle, R failed, std::string noted, Operation operation) {
    ManagedCall call(kClass, method);
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    if (!object) {
        return failed;
    }
    auto *stream = dynamic_cast<StreamObject *>(object.get());
    if (stream == nullptr) {
        raise_invalid_cast(*object);
        return failed;
    }
    try {
        stream->note(std::move(noted));
        return operation(*stream);
    } catch (...) {
        raise_current_fault();
        return failed;
    }
}

std::string with_arguments(const char *method, int64_t first) { return std::string(method) + ' ' + std::to_string(first); }

std::string with_arguments(const char *method, int64_t first, int64_t second) {
    return with_arguments(method, first) + ' ' + std::to_string(second);
}

int32_t CanRead(void *handle) {
    return on_stream<int32_t>(__func__, handle, 0, __func__, [](StreamObject &s) { return s.can_read() ? 1 : 0; });
}

int32_t CanSeek(void *handle) {
    return on_stream<int32_t>(__func__, handle, 0, __func__, [](StreamObject &s) { return s.can_seek() ? 1 : 0; });
}

int32_t CanWrite(void *handle) {
    return on_stream<int32_t>(__func__, handle, 0, __func__, [](StreamObject &s) { return s.can_write() ? 1 : 0; });
}

int64_t Length(void *handle) {
    return on_stream<int64_t>(__func__, handle, 0, __func__, [](StreamObject &s) { return s.length(); });
}

int64_t Position(void *handle) {
    return on_stream<int64_t>(__func__, handle, 0, __func__, [](StreamObject &s) { return s.position(); });
}

void Close(void *handle) {
    on_stream<int>(__func__, handle, 0, __func__, [](StreamObject &s) {
        s.close();
        return 0;
    });
}

void Flush(void *handle) {
    on_stream<int>(__func__, handle, 0, __func__, [](StreamObject &s) {
        s.flush();
        return 0;
    });
}

int32_t Read(void *handle, uint8_t *destination, int32_t count) {
    return on_stream<int32_t>(__func__, handle, 0, with_arguments(__func__, count),
                              [=](StreamObject &s) { return s.read(destination, count); });
}

int64_t Seek(void *handle, int64_t offset, int32_t origin) {
    return on_stream<int64_t>(__func__, handle, 0, with_arguments(__func__, offset, origin),
                              [=](StreamObject &s) { return s.seek(offset, origin); });
}

int64_t SetLength(void *handle, int32_t at_position, int64_t size) {
    return on_stream<int64_t>(__func__, handle, 0, with_arguments(__func__, at_position, size),
                              [=](StreamObject &s) { return s.set_length(at_position != 0, size); });
}

void Write(void *handle, const uint8_t *source, int32_t count) {
    on_stream<int>(__func__, handle, 0, with_arguments(__func__, count), [=](StreamObject &s) {
        s.write(source, count);
        return 0;
    });
}

// ---- builtins of the class group: the object's handle, not a VariantArg ----

bool is_stream(const std::shared_ptr<ManagedObject> &object) {
    return dynamic_cast<StreamObject *>(object.get()) != nullptr;
}

int32_t btp_IsAssignable(void *handle) {
    ManagedCall call(kClass, __func__);
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    return is_stream(object) ? 1 : 0;
}

int32_t btp_TypeOf(void **type_out) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return 0;
    }
    *type_out = handles().add(runtime_type_named(kStreamType));
    return 1;
}

// The object behind a non-null handle as a new handle to the same stream:
// 1 with the handle, or 0 with *handle_out null when it is no stream (the
// managed exception raised when `strict`).
int32_t share_stream(const ManagedCall &call, void *handle, void **handle_out, bool strict) {
    *handle_out = nullptr;
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    if (!object) {
        return 0;
    }
    if (!is_stream(object)) {
        if (strict) {
            raise_invalid_cast(*object);
        }
        return 0;
    }
    *handle_out = handles().add(object);
    return 1;
}

int32_t btp_CastTo(const VariantArg *value, void **handle_out) {
    ManagedCall call(kClass, __func__);
    *handle_out = nullptr;
    if (call.intercepted()) {
        return -1;
    }
    if (value->kind != 0 && value->kind != 1) {
        return 0; // a Python object converts to no managed stream
    }
    if (value->value == nullptr) {
        return 1;
    }
    return share_stream(call, value->value, handle_out, true) ? 1 : -1;
}

int32_t btp_ReInterpretObj(void *handle, void **handle_out) {
    ManagedCall call(kClass, __func__);
    *handle_out = nullptr;
    if (call.intercepted()) {
        return 0;
    }
    return handle == nullptr ? 1 : share_stream(call, handle, handle_out, true);
}

int32_t btp_CastAs(void *handle, void **handle_out) {
    ManagedCall call(kClass, __func__);
    *handle_out = nullptr;
    if (call.intercepted()) {
        return -1;
    }
    share_stream(call, handle, handle_out, false);
    return 1;
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, CanRead),          ZSTANDIN_METHOD(kClass, CanSeek),
    ZSTANDIN_METHOD(kClass, CanWrite),         ZSTANDIN_METHOD(kClass, Length),
    ZSTANDIN_METHOD(kClass, Position),         ZSTANDIN_METHOD(kClass, Close),
    ZSTANDIN_METHOD(kClass, Flush),            ZSTANDIN_METHOD(kClass, Read),
    ZSTANDIN_METHOD(kClass, Seek),             ZSTANDIN_METHOD(kClass, SetLength),
    ZSTANDIN_METHOD(kClass, Write),            ZSTANDIN_METHOD(kClass, btp_IsAssignable),
    ZSTANDIN_METHOD(kClass, btp_TypeOf),       ZSTANDIN_METHOD(kClass, btp_CastTo),
    ZSTANDIN_METHOD(kClass, btp_ReInterpretObj), ZSTANDIN_METHOD(kClass, btp_CastAs),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
