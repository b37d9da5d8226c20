// The managed wrapper classes of DisposableObject and DataStreamSupporter.
// A new DisposableObject is a plain one; the data-stream entries act on the
// stand-in's raster images, and answer as the model's for any other object.
#include "standin/runtime/image_entries.h"

namespace zstandin {

namespace {

constexpr const char *kDisposableClass = kDisposableObjectClass.name;
constexpr const char *kDataStreamClass = kDataStreamSupporterClass.name;
using DataStreamEntries = SharedImageEntries<kDataStreamSupporterClass>;

void *ctor_000_DisposableObject() {
    ManagedCall call(kDisposableClass, __func__);
    return call.intercepted() ? nullptr
                              : handles().add(std::make_shared<DisposableObject>(class_type(kDisposableObjectClass)));
}

// A DisposableObject, or an object of a type derived from it that another
// class of the stand-in keeps (a masking result is a generic collection).
bool disposed(const ManagedCall &call, const void *self) {
    std::shared_ptr<ManagedObject> object = instance_of<ManagedObject>(call, self, kDisposableObjectClass, true);
    if (!std::dynamic_pointer_cast<DisposableObject>(object) &&
        !accepts(kDisposableObjectClass, *object->runtime_type())) {
        raise_invalid_cast(object->runtime_type()->full_name(), kDisposableObjectClass.type_name);
        throw AlreadyRaised{};
    }
    return object->is_disposed();
}

int32_t get_Disposed(void *self) {
    ManagedCall call(kDisposableClass, __func__);
    return truth(guarded([&] { return disposed(call, self); }));
}

void call_001_Save(void *self, const VariantArg *stream) {
    ManagedCall call(kDataStreamClass, __func__);
    save_to_stream(call, self, kDataStreamSupporterClass, stream);
}

void call_002_Save(void *self, const PyStringArg *file_path) {
    ManagedCall call(kDataStreamClass, __func__);
    save_to_path(call, self, kDataStreamSupporterClass, file_path, true);
}

void call_003_Save(void *self, const PyStringArg *file_path, int32_t over_write) {
    ManagedCall call(kDataStreamClass, __func__);
    save_to_path(call, self, kDataStreamSupporterClass, file_path, over_write != 0);
}

void call_000_SaveToStream(void *self, const VariantArg *stream) {
    ManagedCall call(kDataStreamClass, __func__);
    save_to_stream(call, self, kDataStreamSupporterClass, stream);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kDisposableClass, ctor_000_DisposableObject),
    ZSTANDIN_METHOD(kDisposableClass, get_Disposed),
    ZSTANDIN_IMAGE_ENTRY_OF(DataStreamEntries, call_000_Save),
    ZSTANDIN_IMAGE_METHOD(kDataStreamSupporterClass, call_001_Save),
    ZSTANDIN_IMAGE_METHOD(kDataStreamSupporterClass, call_002_Save),
    ZSTANDIN_IMAGE_METHOD(kDataStreamSupporterClass, call_003_Save),
    ZSTANDIN_IMAGE_ENTRY_OF(DataStreamEntries, call_000_CacheData),
    ZSTANDIN_IMAGE_METHOD(kDataStreamSupporterClass, call_000_SaveToStream),
    ZSTANDIN_IMAGE_ENTRY_OF(DataStreamEntries, get_IsCached),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
